// Text laid out and drawn into white textures (tinted when drawn), kept while they are used so that
// a frame that changes no text draws no glyphs. Layout: "\n" breaks lines, words wrap at the box's
// width (Han and kana between any two characters), the font shrinks (down to half its size) while
// the block overflows the box, and the block is centred vertically; lines align left, centred or
// right.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "engine/sdl/FontStack.h"
#include "engine/ui/Text.h"

namespace engine::sdl {

class TextCache {
public:
    struct Block {
        SDL_Texture* texture = nullptr;  // null for a text with nothing to draw
        int x = 0;                       // top-left inside the box, pixels
        int y = 0;
        int width = 0;
        int height = 0;
        int pixelSize = 0;               // the font size after shrinking
        bool overflows = false;          // wider or taller than the box even at the smallest size
        std::uint64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, FontStack& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The block for the text in a box of boxWidth x boxHeight pixels (0 or less: unbounded).
    const Block& Get(const std::string& text, int pixelSize, bool bold, Text::Alignment alignment, int boxWidth,
                     int boxHeight, std::uint64_t frame);
    // Frees the blocks not used since frame keepSince.
    void Trim(std::uint64_t keepSince);
    std::size_t size() const { return blocks_.size(); }

private:
    using Key = std::tuple<std::string, int, bool, int, int, int>;
    struct Run {
        int font = 0;
        std::string text;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
        int ascent = 0;
        int lineSkip = 0;
    };

    Layout Arrange(std::string_view text, const std::vector<TTF_Font*>& fonts, int boxWidth) const;
    Block Draw(const Layout& layout, const std::vector<TTF_Font*>& fonts, Text::Alignment alignment) const;

    SDL_Renderer* renderer_;
    FontStack& fonts_;
    std::map<Key, Block> blocks_;
};

}  // namespace engine::sdl
