// Small helpers the scene builders and templates use to put interface elements together: an object
// at a canvas position with an image, a text or a button on it.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "stage/BannerWord.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UiBuild {
public:
    // The faces of the banners' words, in the colours of the pictures' lettering.
    struct Lettering {
        static constexpr engine::Color kGold{1.0f, 0.773f, 0.239f, 1};
        static constexpr engine::Color kCoral{1.0f, 0.416f, 0.302f, 1};
        static constexpr engine::Color kCyan{0.353f, 0.941f, 0.871f, 1};
        static constexpr engine::Color kViolet{0.706f, 0.549f, 1.0f, 1};
        static constexpr engine::Color kPale{1.0f, 0.91f, 0.62f, 1};  // pale gold, for a red band
    };

    // A child of parent at (x, y) canvas units from it.
    static engine::GameObject* Node(std::string name, engine::GameObject* parent, float x = 0, float y = 0);
    // A picture; decorations let the pointer through (raycast false), panels that must stop it set it.
    static engine::Image* Picture(engine::GameObject& go, std::string_view sprite, engine::Vector2 size,
                                  bool raycast = false);
    // Canvas units that cover any screen, however tall or wide, around the canvas's centre.
    static constexpr engine::Vector2 kWholeScreen{8192, 4096};
    // The dark veil behind a window over the whole screen (a wide window's sides too): a plain fill,
    // which costs nothing for its size. It stops the pointer reaching what lies behind.
    static engine::Image* Dim(engine::GameObject& go);
    static engine::Text* Label(engine::GameObject& go, std::string text, engine::Vector2 size, int fontSize,
                               engine::Color color = engine::Color::White());
    // A static text of that key: shown in the player's language now and again whenever it shows.
    static engine::Text* Translated(engine::GameObject& go, std::string key, engine::Vector2 size, int fontSize,
                                    engine::Color color = engine::Color::White());
    // A banner's word over its plaque, an object "Word" at (0, y) under banner: a drop shadow, a dark
    // outline (the word repeated around it, one texture for all) and the face "Word/Face", fitted
    // into box. It shows look until BannerWord::Show says otherwise, and fades with plaque when one
    // is given.
    static BannerWord* PlaqueWord(engine::GameObject& banner, float y, engine::Vector2 box, int fontSize,
                                  const BannerWord::Look& look, const engine::Image* plaque = nullptr);
    // A button with its picture and a label child "Label".
    static engine::Button* Press(engine::GameObject& go, std::string_view sprite, engine::Vector2 size,
                                 std::string label);
};
