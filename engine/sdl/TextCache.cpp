#include "engine/sdl/TextCache.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace engine::sdl {
namespace {

// Scripts written without spaces (Han, kana) may break between any two characters, except before
// closing and after opening punctuation.
bool WrittenWithoutSpaces(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}
bool MayBreakBetween(char32_t before, char32_t after) {
    static constexpr std::u32string_view kNoLineStart = U"、。，．！？：；）」』】〉》ー…・)!?,.:;%";
    static constexpr std::u32string_view kNoLineEnd = U"（「『【〈《(";
    return (WrittenWithoutSpaces(before) || WrittenWithoutSpaces(after)) &&
           kNoLineStart.find(after) == std::u32string_view::npos && kNoLineEnd.find(before) == std::u32string_view::npos;
}

struct Word {
    std::string_view text;
    bool afterSpace = false;  // joined to the word before by a space, else directly
};

std::vector<Word> Words(std::string_view paragraph) {
    std::vector<Word> words;
    std::size_t start = 0;
    bool afterSpace = false;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < paragraph.size();) {
        const std::size_t at = pos;
        const char32_t cp = NextCodePoint(paragraph, pos);
        if (cp == U' ') {
            if (at > start)
                words.push_back({paragraph.substr(start, at - start), afterSpace});
            afterSpace = true;
            start = pos;
        } else if (at > start && MayBreakBetween(previous, cp)) {
            words.push_back({paragraph.substr(start, at - start), afterSpace});
            afterSpace = false;
            start = at;
        }
        previous = cp;
    }
    if (paragraph.size() > start)
        words.push_back({paragraph.substr(start), afterSpace});
    return words;
}

// Greedy word wrap; a word wider than the box stands alone and makes the block shrink.
template <class WidthOf>
std::vector<std::string> GreedyWrap(std::string_view paragraph, int boxWidth, const WidthOf& widthOf) {
    std::vector<std::string> lines;
    std::string line;
    for (const Word& word : Words(paragraph)) {
        std::string candidate =
            line.empty() ? std::string(word.text) : line + (word.afterSpace ? " " : "") + std::string(word.text);
        if (line.empty() || widthOf(candidate) <= boxWidth) {
            line = std::move(candidate);
        } else {
            lines.push_back(std::move(line));
            line = std::string(word.text);
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

// The greedy wrap, narrowed while that keeps the number of lines, so that the last line does not
// hold one word alone.
template <class WidthOf>
std::vector<std::string> BalancedWrap(std::string_view paragraph, int boxWidth, const WidthOf& widthOf) {
    std::vector<std::string> lines = GreedyWrap(paragraph, boxWidth, widthOf);
    const auto orphan = [](const std::vector<std::string>& ls) {
        return ls.size() >= 2 && ls.back().find(' ') == std::string::npos;
    };
    if (!orphan(lines))
        return lines;
    for (int width = boxWidth * 24 / 25; width >= boxWidth * 3 / 5; width = width * 24 / 25) {
        std::vector<std::string> narrower = GreedyWrap(paragraph, width, widthOf);
        if (narrower.size() != lines.size())
            break;
        if (!orphan(narrower))
            return narrower;
    }
    return lines;
}

// Runs of one font each: a character takes the first font that has it; a space stays with the run
// it follows, so that words of one script keep one font.
std::vector<std::pair<int, std::string>> SplitRuns(std::string_view text, const std::vector<TTF_Font*>& fonts) {
    std::vector<std::pair<int, std::string>> runs;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t cp = NextCodePoint(text, pos);
        const int font = (cp == U' ' && !runs.empty()) ? runs.back().first : FontStack::FontFor(fonts, cp);
        if (runs.empty() || runs.back().first != font)
            runs.emplace_back(font, std::string());
        runs.back().second.append(text.substr(start, pos - start));
    }
    return runs;
}

int RunsWidth(const std::vector<std::pair<int, std::string>>& runs, const std::vector<TTF_Font*>& fonts) {
    int total = 0;
    for (const auto& [font, text] : runs) {
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(fonts[static_cast<std::size_t>(font)], text.c_str(), &w, &h) == 0)
            total += w;
    }
    return total;
}

// The height of one line: the tallest ascent and descent of the fonts, whatever the text.
std::pair<int, int> LineExtent(const std::vector<TTF_Font*>& fonts) {
    int ascent = 0;
    int descent = 0;
    for (TTF_Font* f : fonts) {
        ascent = std::max(ascent, TTF_FontAscent(f));
        descent = std::max(descent, -TTF_FontDescent(f));
    }
    return {ascent, descent};
}

}  // namespace

TextCache::~TextCache() { Trim(UINT64_MAX); }

TextCache::Layout TextCache::Arrange(std::string_view text, const std::vector<TTF_Font*>& fonts, int boxWidth) const {
    Layout layout;
    const auto [ascent, descent] = LineExtent(fonts);
    layout.ascent = ascent;
    layout.lineSkip = std::max(TTF_FontLineSkip(fonts.front()), layout.ascent + descent);

    const auto finish = [&](std::string_view lineText) {
        Line line;
        for (auto& [font, runText] : SplitRuns(lineText, fonts))
            line.runs.push_back({font, std::move(runText)});
        std::vector<std::pair<int, std::string>> measure;
        for (const Run& r : line.runs)
            measure.emplace_back(r.font, r.text);
        line.width = RunsWidth(measure, fonts);
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    };
    const auto widthOf = [&](std::string_view s) { return RunsWidth(SplitRuns(s, fonts), fonts); };

    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        if (boxWidth <= 0 || widthOf(paragraph) <= boxWidth) {
            finish(paragraph);
        } else {
            const std::vector<std::string> lines = BalancedWrap(paragraph, boxWidth, widthOf);
            for (const std::string& line : lines)
                finish(line);
        }
        start = end + 1;
    }
    const int n = static_cast<int>(layout.lines.size());
    layout.height = n > 0 ? (n - 1) * layout.lineSkip + layout.ascent + descent : 0;
    return layout;
}

TextCache::Block TextCache::Draw(const Layout& layout, const std::vector<TTF_Font*>& fonts,
                                 Text::Alignment alignment) const {
    Block block;
    block.width = layout.width;
    block.height = layout.height;
    if (layout.width <= 0 || layout.height <= 0)
        return block;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return block;
    // Transparent white, so that blending glyphs in keeps their edges white and only adds alpha.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    int top = 0;
    for (const Line& line : layout.lines) {
        int x = alignment == Text::Alignment::Left     ? 0
                : alignment == Text::Alignment::Right ? layout.width - line.width
                                                      : (layout.width - line.width) / 2;
        for (const Run& run : line.runs) {
            TTF_Font* font = fonts[static_cast<std::size_t>(run.font)];
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs)
                continue;
            // Baselines line up across fonts.
            SDL_Rect at{x, top + layout.ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(glyphs, nullptr, surface, &at);
            x += glyphs->w;
            SDL_FreeSurface(glyphs);
        }
        top += layout.lineSkip;
    }
    block.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (block.texture) {
        SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(block.texture, SDL_ScaleModeLinear);
    }
    return block;
}

const TextCache::Block& TextCache::Get(const std::string& text, int pixelSize, bool bold, Text::Alignment alignment,
                                       int boxWidth, int boxHeight, std::uint64_t frame) {
    Key key{text, pixelSize, bold, static_cast<int>(alignment), boxWidth, boxHeight};
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastUsed = frame;
        return it->second;
    }
    Block& block = blocks_[std::move(key)];
    block.lastUsed = frame;
    const auto fits = [&](const Layout& l) {
        return (boxWidth <= 0 || l.width <= boxWidth) && (boxHeight <= 0 || l.height <= boxHeight);
    };
    if (pixelSize <= 0 || text.empty())
        return block;
    // The largest size from the full one down to half of it at which the block fits.
    int size = pixelSize;
    const std::vector<TTF_Font*>* fonts = &fonts_.At(size, bold, frame);
    if (fonts->empty())
        return block;
    const int smallest = std::max(1, (pixelSize + 1) / 2);
    // A block is at least one line high, whatever its text: the sizes whose line is taller than
    // the box are ruled out from the fonts' metrics, without laying the text out at them.
    const auto lineFits = [&](int s) {
        const std::vector<TTF_Font*>& f = fonts_.At(s, bold, frame);
        const auto [ascent, descent] = LineExtent(f);
        return !f.empty() && ascent + descent <= boxHeight;
    };
    int tallest = pixelSize;  // the largest size whose line fits
    if (boxHeight > 0 && !lineFits(pixelSize)) {
        tallest = smallest - 1;
        for (int a = smallest, b = pixelSize - 1; a <= b;) {
            const int mid = (a + b) / 2;
            if (lineFits(mid)) {
                tallest = mid;
                a = mid + 1;
            } else {
                b = mid - 1;
            }
        }
    }
    std::optional<Layout> full;
    if (tallest == pixelSize)
        full = Arrange(text, fonts_.At(pixelSize, bold, frame), boxWidth);
    Layout layout;
    if (full && fits(*full)) {
        layout = std::move(*full);
    } else {
        int lo = smallest;
        int hi = std::min(tallest, pixelSize - 1);
        int best = smallest;
        // Each size tried lays the glyphs out anew at it. A block grows about in proportion to its
        // font, so the first sizes tried are the one that proportion gives (else the tallest the
        // box allows) and its neighbour; the search halves the rest.
        double shrink = 1;
        if (full && boxWidth > 0 && full->width > boxWidth)
            shrink = static_cast<double>(boxWidth) / full->width;
        if (full && boxHeight > 0 && full->height > boxHeight)
            shrink = std::min(shrink, static_cast<double>(boxHeight) / full->height);
        int tried = full ? static_cast<int>(pixelSize * shrink) : hi;
        std::optional<Layout> bestLayout;
        for (int guided = 2; lo <= hi; --guided) {
            tried = std::clamp(tried, lo, hi);
            const std::vector<TTF_Font*>& f = fonts_.At(tried, bold, frame);
            Layout l = f.empty() ? Layout{} : Arrange(text, f, boxWidth);
            const bool fit = !f.empty() && fits(l);
            if (fit) {
                best = tried;
                bestLayout = std::move(l);
                lo = tried + 1;
            } else {
                hi = tried - 1;
            }
            tried = guided > 1 ? (fit ? tried + 1 : tried - 1) : (lo + hi) / 2;
        }
        size = best;
        fonts = &fonts_.At(size, bold, frame);
        if (fonts->empty())
            return block;
        layout = bestLayout ? std::move(*bestLayout) : Arrange(text, *fonts, boxWidth);
    }
    const std::uint64_t used = block.lastUsed;
    block = Draw(layout, *fonts, alignment);
    block.lastUsed = used;
    block.pixelSize = size;
    block.overflows = !fits(layout);
    const int boxW = boxWidth > 0 ? boxWidth : layout.width;
    const int boxH = boxHeight > 0 ? boxHeight : layout.height;
    block.x = alignment == Text::Alignment::Left     ? 0
              : alignment == Text::Alignment::Right ? boxW - layout.width
                                                    : (boxW - layout.width) / 2;
    block.y = (boxH - layout.height) / 2;
    return block;
}

void TextCache::Trim(std::uint64_t keepSince) {
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (keepSince == UINT64_MAX || it->second.lastUsed < keepSince) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
