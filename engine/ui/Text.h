// A line or block of text on a canvas. Texts let the pointer through unless told otherwise.
// The renderer breaks lines at "\n", wraps words at size.x, shrinks the font (down to half of
// fontSize) while the block does not fit the rect, and centres the block vertically.
#pragma once
#include <string>

#include "engine/ui/Color.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Text : public UiElement {
public:
    enum class Alignment : int { Left, Center, Right };

    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetAlpha(float a) { color_.a = a; }

    int fontSize = 32;  // canvas units
    Alignment alignment = Alignment::Center;
    bool bold = false;

private:
    std::string text_;
    Color color_;
};

}  // namespace engine
