/*
 * Puts one translated word on a stack of text layers and keeps it in step with the chosen language
 * and the plaque's fade. SetLayers must come before Show, which needs a face layer. Update then
 * rescales each layer from its remembered alpha, so the fade does not compound over calls.
 */
#include "tables/BannerWord.h"

#include <cassert>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "tables/UiTranslator.h"

void BannerWord::SetLayers(std::vector<engine::Text*> layers) {
    assert(!layers.empty() && "a word has its face");
    layers_ = std::move(layers);
    ownAlpha_.clear();
    for (const engine::Text* layer : layers_)
        ownAlpha_.push_back(layer->color().a);
}

void BannerWord::Show(Look look) {
    look_ = std::move(look);
    engine::Text* face = layers_.back();
    face->SetColor({look_.face.r, look_.face.g, look_.face.b, face->color().a});
    // The last layer is the face. Its live alpha stays as it was until Update, which multiplies
    // this stored value by the plaque's: 0.5 under a plaque at 0.4 gives 0.2.
    ownAlpha_.back() = look_.face.a;
    Translate();
    Update();
}

const engine::Text& BannerWord::Face() const { return *layers_.back(); }

int BannerWord::ChosenLanguage() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->settings.language_ : 0;
}

void BannerWord::Translate() {
    language_ = ChosenLanguage();
    const std::string word = UiTranslator::GetString(look_.key);
    for (engine::Text* layer : layers_)
        layer->SetText(word);
}

float BannerWord::PlaqueAlpha() const { return plaque_ ? plaque_->color().a : 1.0f; }

void BannerWord::Update() {
    if (!look_.key.empty() && language_ != ChosenLanguage())
        Translate();
    const float a = PlaqueAlpha();
    for (size_t i = 0; i < layers_.size(); ++i)
        layers_[i]->SetAlpha(ownAlpha_[i] * a);
}

bool BannerWord::UpdateIdle() const {
    return (look_.key.empty() || language_ == ChosenLanguage()) &&
           layers_.back()->color().a == ownAlpha_.back() * PlaqueAlpha();
}
