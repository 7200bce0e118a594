/*
 * Turns a folder of SVG pictures into sprite sizes by scanning just the root element's start tag
 * in the head of each file. ReadFolder collects the paths and passes each head to Parse, which
 * gathers the tag's attributes and converts the width, height and optional border. A failure is
 * explained in `why`, which ReadFolder logs before going on to the next file, so one bad picture
 * does not stop the rest. LoadFolder feeds the same result to the current engine's SpriteLibrary.
 */
#include "engine/ui/SpriteCatalog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {
namespace {

// The root element sits in the first bytes; a picture's body is never needed here.
constexpr std::size_t kHeadBytes = 64 * 1024;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The attributes of the first <svg ...> start tag, or false when there is none.
bool RootAttributes(std::string_view text, std::map<std::string, std::string, std::less<>>& attrs,
                    std::string& why, std::size_t& tagEnd) {
    // Index into the whole text, not into `rest`, so that tagEnd comes out as an offset the caller
    // can use directly.
    std::size_t i = 0;
    while (true) {
        i = text.find('<', i);
        if (i == std::string_view::npos) {
            why = "no svg element";
            return false;
        }
        const std::string_view rest = text.substr(i);
        // Declarations, comments and processing instructions come before the root.
        if (rest.starts_with("<!--")) {
            // Handled before the general "<!" case, because a comment may hold '>' characters and
            // ends only at "-->".
            const std::size_t end = text.find("-->", i + 4);
            if (end == std::string_view::npos)
                break;
            i = end + 3;
            continue;
        }
        if (rest.starts_with("<?") || rest.starts_with("<!")) {
            const std::size_t end = text.find('>', i + 2);
            if (end == std::string_view::npos)
                break;
            i = end + 1;
            continue;
        }
        // The character after "<svg" must end the name, so an element such as <svgfoo> is not
        // taken for the root.
        if (!rest.starts_with("<svg") || rest.size() < 5 || !(IsSpace(rest[4]) || rest[4] == '>' || rest[4] == '/')) {
            why = "the root element is not svg";
            return false;
        }
        i += 4;
        // name="value" pairs up to the end of the tag.
        while (i < text.size()) {
            while (i < text.size() && IsSpace(text[i]))
                ++i;
            if (i >= text.size())
                break;
            // A '/' or '>' counts as the tag's end only here, between attributes; inside a quoted
            // value it is plain text.
            if (text[i] == '>' || text[i] == '/') {
                tagEnd = i;
                return true;
            }
            const std::size_t nameStart = i;
            while (i < text.size() && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/')
                ++i;
            const std::string name(text.substr(nameStart, i - nameStart));
            while (i < text.size() && IsSpace(text[i]))
                ++i;
            if (name.empty() || i >= text.size() || text[i] != '=') {
                why = "a malformed attribute in the svg element";
                return false;
            }
            ++i;
            while (i < text.size() && IsSpace(text[i]))
                ++i;
            if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) {
                why = "an unquoted attribute in the svg element";
                return false;
            }
            const char quote = text[i++];
            // The value runs to the same kind of quote that opened it, so the other kind may
            // appear inside.
            const std::size_t end = text.find(quote, i);
            if (end == std::string_view::npos)
                break;
            // emplace keeps the first value when an attribute is repeated.
            attrs.emplace(name, std::string(text.substr(i, end - i)));
            i = end + 1;
        }
        break;
    }
    // Reached by each break above: a comment, declaration, quoted value or tag that runs off the
    // end of the text.
    why = "the svg element is not closed";
    return false;
}

// A length in pixels ("128" or "128px"), rounded; nothing for other units or non-positive sizes.
std::optional<int> PixelLength(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    // Only a suffix touching the number works: "128px" leaves "128", while "128 px" leaves a
    // trailing space that the full-length check below refuses.
    if (s.ends_with("px"))
        s.remove_suffix(2);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must use up the whole text, which turns away "50%" and "10em". from_chars also
    // accepts "inf" and "nan", hence the isfinite test. The lower bound of 0.5 makes the rounded
    // size at least 1.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 0.5 || v > 1e6)
        return std::nullopt;
    return static_cast<int>(std::lround(v));
}

// Four whole, non-negative numbers separated by spaces (or commas).
bool ParseBorder(std::string_view s, int (&border)[4]) {
    int n = 0;
    std::size_t i = 0;
    while (true) {
        while (i < s.size() && (IsSpace(s[i]) || s[i] == ','))
            ++i;
        if (i >= s.size())
            break;
        // A fifth value is an error, and this also keeps the write below inside the array.
        if (n == 4)
            return false;
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
        if (ec != std::errc() || v < 0)
            return false;
        i = static_cast<std::size_t>(end - s.data());
        // A number must be followed by a separator or the end, so "4px" and "1.5" fail instead of
        // being cut short.
        if (i < s.size() && !IsSpace(s[i]) && s[i] != ',')
            return false;
        border[n++] = v;
    }
    return n == 4;
}

}  // namespace

// Works on text alone and touches no file or engine, so the caller fills in the name.
std::optional<Sprite> SpriteCatalog::Parse(std::string_view svg, std::string& why, std::size_t* rootEnd,
                                           std::string* viewBox) {
    std::map<std::string, std::string, std::less<>> attrs;
    std::size_t end = 0;
    if (!RootAttributes(svg, attrs, why, end))
        return std::nullopt;
    // Both optional outputs are filled before the size is checked, so a caller has them even when
    // the picture gives no usable size.
    if (rootEnd)
        *rootEnd = end;
    if (viewBox) {
        const auto box = attrs.find("viewBox");
        *viewBox = box == attrs.end() ? std::string() : box->second;
    }
    const auto w = attrs.find("width");
    const auto h = attrs.find("height");
    if (w == attrs.end() || h == attrs.end()) {
        why = "no width or height";
        return std::nullopt;
    }
    const std::optional<int> width = PixelLength(w->second);
    const std::optional<int> height = PixelLength(h->second);
    if (!width || !height) {
        why = "width '" + w->second + "' or height '" + h->second + "' is not a pixel size";
        return std::nullopt;
    }
    Sprite sprite;
    sprite.width = *width;
    sprite.height = *height;
    // The border is optional, and without it the sprite keeps its zeros; one that is present but
    // malformed rejects the whole picture.
    if (const auto b = attrs.find("data-border"); b != attrs.end()) {
        int border[4] = {0, 0, 0, 0};
        if (!ParseBorder(b->second, border) || border[0] + border[2] > sprite.width ||
            border[1] + border[3] > sprite.height) {
            why = "data-border '" + b->second + "' does not fit the picture";
            return std::nullopt;
        }
        std::copy(std::begin(border), std::end(border), std::begin(sprite.border));
    }
    return sprite;
}

SpriteSizes SpriteCatalog::ReadFolder(const std::filesystem::path& spritesDir) {
    SpriteSizes sizes;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code overloads report failures in ec instead of throwing. The extension is
    // compared exactly, so "A.SVG" is passed over.
    for (std::filesystem::directory_iterator it(spritesDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".svg")
            files.push_back(it->path());
    // An error part-way through the listing also ends here, giving an empty result and not a
    // partial one.
    if (ec) {
        Debug::LogError("Sprites: cannot read the folder '" + spritesDir.string() + "': " + ec.message());
        return sizes;
    }
    // Sorted, so the log reads the same on every machine.
    std::sort(files.begin(), files.end());
    // One buffer for every file: made afresh, its zeroing was most of a tool's start.
    std::string buffer(kHeadBytes, '\0');
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The buffer still holds the previous file's bytes past what this read delivered, so the
        // view is cut to gcount. A short file sets the stream's fail state, which is why the count
        // is tested and not the stream.
        const std::string_view head(buffer.data(), static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        // Stands when the file did not open or gave no bytes; Parse or the empty-file case
        // replaces it.
        std::string why = "cannot be read";
        std::optional<Sprite> sprite;
        if (!head.empty())
            sprite = Parse(head, why);
        else if (in.is_open())
            why = "empty file";
        if (!sprite) {
            Debug::LogError("Sprites: skipped '" + file.string() + "': " + why);
            continue;
        }
        sprite->name = file.stem().string();
        // Copied first, because the sprite that holds the name is itself moved into the map.
        std::string name = sprite->name;
        sizes.insert_or_assign(std::move(name), std::move(*sprite));
    }
    return sizes;
}

// Sprites are moved out of the temporary map. Register refuses names already in the engine's
// shared sizes, so the count can be lower than the number of pictures read.
int SpriteCatalog::LoadFolder(const std::filesystem::path& spritesDir) {
    int count = 0;
    for (auto& [name, sprite] : ReadFolder(spritesDir))
        if (SpriteLibrary::Register(std::move(sprite)))
            ++count;
    return count;
}

}  // namespace engine
