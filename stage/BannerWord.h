// A banner's word in the player's language, drawn over the banner's plaque and lettered like the
// pictures once were: the same text in layers, a drop shadow and an outline under the face. Each
// layer is a translated text, so the word changes with the language like the screen's other texts.
// Alpha does not pass from an object to its children, so the word takes its plaque's as that fades.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BannerWord : public engine::Component {
public:
    // What a banner says: the text key and the colour of the face.
    struct Look {
        std::string key;
        engine::Color face;
    };

    // Every layer is a text with a UiTranslator on its object; the face is the last, drawn over the others.
    void SetLayers(std::vector<engine::Text*> layers);
    // The picture whose alpha the word follows.
    void SetPlaque(const engine::Image* plaque) { plaque_ = plaque; }
    void Show(const Look& look);

protected:
    void Update() override;
    bool UpdateIdle() const override;

private:
    float PlaqueAlpha() const;

    std::vector<engine::Text*> layers_;
    std::vector<float> ownAlpha_;  // each layer's alpha at full plaque
    const engine::Image* plaque_ = nullptr;
};
