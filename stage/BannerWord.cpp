/*
 * Letters a banner's word in layers and ties their alpha to the plaque's. SetLayers must come
 * before Show or any update, because both use the last layer as the face.
 */
#include "stage/BannerWord.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/UiTranslator.h"

void BannerWord::SetLayers(std::vector<engine::Text*> layers) {
    assert(!layers.empty() && "a word has its face");
    layers_ = std::move(layers);
    ownAlpha_.clear();
    for (const engine::Text* layer : layers_) {
        assert(layer->GetComponent<UiTranslator>() && "every layer follows the language");
        ownAlpha_.push_back(layer->color().a);
    }
}

void BannerWord::Show(const Look& look) {
    engine::Text* face = layers_.back();
    // The face keeps its current alpha for now; the look's alpha goes to ownAlpha_ and reaches the
    // text through Update.
    face->SetColor({look.face.r, look.face.g, look.face.b, face->color().a});
    ownAlpha_.back() = look.face.a;
    for (engine::Text* layer : layers_) {
        auto* translator = layer->GetComponent<UiTranslator>();
        translator->SetKeyString(look.key);
        translator->Translate();
    }
    Update();
}

float BannerWord::PlaqueAlpha() const { return plaque_ ? plaque_->color().a : 1.0f; }

void BannerWord::Update() {
    const float a = PlaqueAlpha();
    // Starts from the stored alpha, so repeated updates don't compound: own 0.8 under plaque 0.5
    // gives 0.4 each time.
    for (size_t i = 0; i < layers_.size(); ++i)
        layers_[i]->SetAlpha(ownAlpha_[i] * a);
}

bool BannerWord::UpdateIdle() const { return layers_.back()->color().a == ownAlpha_.back() * PlaqueAlpha(); }
