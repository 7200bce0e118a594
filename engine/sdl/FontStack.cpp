#include "engine/sdl/FontStack.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/Debug.h"

namespace engine::sdl {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

struct Match {
    std::string file;
    int weight = FC_WEIGHT_REGULAR;
};

// fontconfig always answers with some font; only one of the family asked for counts.
std::optional<Match> FindFont(const std::string& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    std::optional<Match> found;
    bool sameFamily = false;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        sameFamily = sameFamily || SameName(reinterpret_cast<const char*>(name), family);
    FcChar8* file = nullptr;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        found = Match{reinterpret_cast<const char*>(file)};
        FcPatternGetInteger(match, FC_WEIGHT, 0, &found->weight);
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos++);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (byte(pos++) & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFD;
    return cp;
}

FontStack::FontStack(const std::vector<std::string>& families) {
    if (!FcInit()) {
        Debug::LogError("Fonts: fontconfig cannot start");
        return;
    }
    for (const std::string& family : families) {
        const std::optional<Match> regular = FindFont(family, false);
        if (!regular) {
            Debug::LogError("Fonts: no font of the family '" + family + "' is installed");
            continue;
        }
        Face face{regular->file, regular->file, true};
        if (const std::optional<Match> bold = FindFont(family, true); bold && bold->weight >= FC_WEIGHT_BOLD)
            face = {regular->file, bold->file, false};
        const bool known = std::ranges::any_of(faces_, [&](const Face& f) { return f.regular == face.regular; });
        if (!known)
            faces_.push_back(face);
    }
    // Only file names are kept, so fontconfig's cache can go (else it stays for the whole run).
    FcFini();
}

FontStack::~FontStack() { Trim(UINT64_MAX); }

std::vector<std::string> FontStack::Files() const {
    std::vector<std::string> files;
    for (const Face& f : faces_)
        files.push_back(f.regular);
    return files;
}

const std::vector<TTF_Font*>& FontStack::At(int pixelSize, bool bold, std::uint64_t frame) {
    Sized& sized = sized_[{pixelSize, bold}];
    sized.lastUsed = frame;
    if (!sized.fonts.empty() || faces_.empty())
        return sized.fonts;
    for (const Face& face : faces_) {
        const std::string& file = bold ? face.bold : face.regular;
        TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
        if (!font) {
            Debug::LogError("Fonts: cannot open '" + file + "': " + TTF_GetError());
            continue;
        }
        if (bold && face.syntheticBold)
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        sized.fonts.push_back(font);
    }
    return sized.fonts;
}

int FontStack::FontFor(const std::vector<TTF_Font*>& fonts, char32_t codePoint) {
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (TTF_GlyphIsProvided32(fonts[i], codePoint))
            return static_cast<int>(i);
    return 0;
}

void FontStack::Trim(std::uint64_t keepSince) {
    for (auto it = sized_.begin(); it != sized_.end();) {
        if (it->second.lastUsed < keepSince || keepSince == UINT64_MAX) {
            for (TTF_Font* f : it->second.fonts)
                TTF_CloseFont(f);
            it = sized_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
