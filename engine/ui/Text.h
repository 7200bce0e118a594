// A line or block of text on a canvas. Texts let the pointer through unless told otherwise.
#pragma once
#include <string>

#include "engine/ui/Color.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Text : public UiElement {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetAlpha(float a) { color_.a = a; }

    int fontSize = 32;

private:
    std::string text_;
    Color color_;
};

}  // namespace engine
