/*
 * Turns a list of font families into open SDL_ttf fonts in fall-back order. A worker thread finds
 * the files through fontconfig and, when SDL_ttf is already running, opens the regular set and
 * then the bold one. faces_ keeps the order of the list, order_ holds indices into it in fall-back
 * order, and sized_ holds one set of open fonts for regular and one for bold. Worker and callers
 * share these without a lock of their own: a method waits for the stage it needs before it touches
 * them.
 */
#include "engine/sdl/FontStack.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include <algorithm>
#include <mutex>
#include <cctype>
#include <optional>
#include <sstream>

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
    int index = 0;  // the face inside a collection (.ttc), whose faces are often whole families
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
    // A font can carry several family names, such as translated ones; a match on any of them will
    // do.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        sameFamily = sameFamily || SameName(reinterpret_cast<const char*>(name), family);
    FcChar8* file = nullptr;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The path is copied here because FcPatternDestroy frees the string it points to. Index
        // and weight keep their defaults if the pattern has none.
        found = Match{reinterpret_cast<const char*>(file)};
        FcPatternGetInteger(match, FC_INDEX, 0, &found->index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &found->weight);
    }
    FcPatternDestroy(match);
    return found;
}

// fontconfig, which is started and ended, and FreeType, whose one library opens and closes faces
// one at a time, serve one stack at a time.
std::mutex& FontLibraries() {
    static std::mutex m;
    return m;
}

std::string Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

}  // namespace

// Decodes one UTF-8 sequence and moves pos past it; pos must be below text.size(), since the lead
// byte is read unchecked. For E2 82 AC the lead gives 2, the next byte makes 0x82 and the last
// 0x20AC. Malformed input gives U+FFFD, and pos still moves by at least one, so a loop over the
// text ends.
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
        // pos stays on the byte that broke the sequence, so it is decoded afresh: E2 41 gives
        // U+FFFD and then 'A'.
        if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (byte(pos++) & 0x3F);
    }
    // Indexed by the number of continuation bytes, this rejects overlong forms: C0 80 decodes to
    // 0, below the 0x80 a two-byte sequence must reach.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFD;
    return cp;
}

FontStack::FontStack(const std::vector<std::string>& families) {
    found_ = foundDone_.get_future().share();
    regularOpened_ = regularDone_.get_future().share();
    // Opened ahead only once SDL_ttf has started (a renderer's stack); else on first use.
    const bool openAhead = TTF_WasInit() > 0;
    // families is copied because the caller's list may be gone before the worker reads it. The
    // worker also uses this object, so the object must outlive it. An exception ends the program
    // through noexcept; otherwise a promise could stay unset and its waiters hang.
    preparing_ = std::async(std::launch::async, [this, families, openAhead]() noexcept { Prepare(families, openAhead); });
}

// Each promise is set as soon as its stage is over, so regular text need not wait for the bold
// fonts. Both are set even when nothing was found or opened, which keeps waiters from hanging.
void FontStack::Prepare(const std::vector<std::string>& families, bool openAhead) {
    // A size the game uses; every other one is set on the same fonts.
    constexpr int kFirstSize = 36;
    Find(families);
    foundDone_.set_value();
    if (openAhead)
        Open(sized_[0], kFirstSize, false);
    regularDone_.set_value();
    if (openAhead)
        Open(sized_[1], kFirstSize, true);
}

// Messages are collected in findLog_ because this runs on the worker; AwaitFound logs them on the
// thread that waits.
void FontStack::Find(const std::vector<std::string>& families) {
    const std::lock_guard lock(FontLibraries());
    if (!FcInit()) {
        findLog_.push_back("Fonts: fontconfig cannot start");
        return;
    }
    for (const std::string& line : families) {
        // "Family: Language Language"
        const std::size_t colon = line.find(':');
        // Without a colon, npos makes this the whole line. "Some Sans: ja ko" gives the family
        // "Some Sans" and the languages "ja" and "ko".
        const std::string family = Trimmed(line.substr(0, colon));
        std::vector<std::string> languages;
        for (std::istringstream tags(colon == std::string::npos ? "" : line.substr(colon + 1)); tags;) {
            std::string tag;
            if (tags >> tag)
                languages.push_back(tag);
        }
        const std::optional<Match> regular = FindFont(family, false);
        if (!regular) {
            findLog_.push_back("Fonts: no font of the family '" + family + "' is installed");
            continue;
        }
        Face face{{regular->file, regular->index}, {regular->file, regular->index}, true, std::move(languages)};
        // A family without a bold face still answers with its nearest weight, so the weight is
        // checked. Below bold, the regular file stays in both places and the style is synthesized
        // when it is opened.
        if (const std::optional<Match> bold = FindFont(family, true); bold && bold->weight >= FC_WEIGHT_BOLD)
            face = {face.regular, {bold->file, bold->index}, false, std::move(face.languages)};
        // Two lines can lead to the same file and face; the first is kept, along with its
        // languages.
        const bool known = std::ranges::any_of(faces_, [&](const Face& f) { return f.regular == face.regular; });
        if (!known)
            faces_.push_back(face);
    }
    // Only file names are kept, so fontconfig's cache can go (else it stays for the whole run).
    FcFini();
    for (std::size_t i = 0; i < faces_.size(); ++i)
        order_.push_back(i);
}

void FontStack::AwaitFound() const {
    if (foundTaken_)
        return;
    found_.wait();
    foundTaken_ = true;
    for (const std::string& line : findLog_)
        Debug::LogError(line);
}

void FontStack::Await(bool bold) {
    AwaitFound();
    if (bold)
        AwaitAll();
    else
        regularOpened_.wait();
}

// Once prepared_ is set, later calls return before get() and the log is printed just once. It also
// switches Open from collecting its errors to logging them directly.
void FontStack::AwaitAll() {
    if (prepared_)
        return;
    AwaitFound();
    preparing_.get();
    prepared_ = true;
    for (const std::string& line : openLog_)
        Debug::LogError(line);
}

bool FontStack::empty() const {
    AwaitFound();
    return faces_.empty();
}

// Returns true when the fall-back order changed; all fonts have then been closed, so pointers and
// font indices obtained earlier are stale and At must be called again.
bool FontStack::SetLanguage(const std::string& language) {
    if (language == language_)
        return false;
    AwaitFound();
    language_ = language;
    // Tagged families for this language take the places of the tagged ones, in file order; the
    // untagged stay where the file puts them.
    std::vector<std::size_t> tagged;
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (std::ranges::find(faces_[i].languages, language) != faces_[i].languages.end())
            tagged.push_back(i);
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (!faces_[i].languages.empty() && std::ranges::find(tagged, i) == tagged.end())
            tagged.push_back(i);
    std::vector<std::size_t> order;
    // tagged now holds every face with languages exactly once, so next can't run past its end.
    // With A untagged, B "ja", C "ko" and D untagged, "ko" makes tagged {2, 1} and the order 0, 2,
    // 1, 3.
    auto next = tagged.begin();
    for (std::size_t i = 0; i < faces_.size(); ++i)
        order.push_back(faces_[i].languages.empty() ? i : *next++);
    if (order == order_)
        return false;
    AwaitAll();  // it opens the fonts in the order it found
    order_ = std::move(order);
    Trim(UINT64_MAX);
    return true;
}

FontStack::~FontStack() {
    // The worker must be done before the members go, and the fonts are closed before the mapped
    // files they read from are released.
    AwaitAll();
    Trim(UINT64_MAX);
}

FontStack::MappedFile::~MappedFile() {
    if (data)
        ::munmap(data, size);
}

// Returns the file's mapping, made on first request and shared by the faces and weights that live
// in it. A failure is remembered as an entry without data, so the file is neither tried nor
// reported again.
const FontStack::MappedFile* FontStack::Mapped(const std::string& file) {
    if (auto it = mapped_.find(file); it != mapped_.end())
        return it->second.data ? &it->second : nullptr;
    MappedFile& m = mapped_[file];
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st{};
    // An empty file can't be mapped, and SDL_RWFromConstMem takes the size as an int, hence the
    // upper bound.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
        void* data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            m.data = data;
            m.size = static_cast<std::size_t>(st.st_size);
        }
    }
    // The mapping stays valid after its descriptor is closed.
    if (fd >= 0)
        ::close(fd);
    if (!m.data)
        Debug::LogError("Fonts: cannot read '" + file + "'");
    return m.data ? &m : nullptr;
}

std::vector<std::string> FontStack::Files() const {
    AwaitFound();
    std::vector<std::string> files;
    for (std::size_t i : order_)
        files.push_back(faces_[i].regular.file);
    return files;
}

// The returned fonts are shared by all sizes of that weight: after a request for 36 and then one
// for 20, the pointers from the first are at 20 too. Call it again before using another size. The
// frame number is what Trim compares.
const std::vector<TTF_Font*>& FontStack::At(int pixelSize, bool bold, std::uint64_t frame) {
    Await(bold);
    Sized& sized = sized_[bold ? 1 : 0];
    sized.lastUsed = frame;
    // The set is also empty on first use if SDL_ttf had not started when the stack was made.
    if (sized.fonts.empty()) {
        // Opened here only after a trim or a change of language: the worker is done by then.
        AwaitAll();
        Open(sized, pixelSize, bold);
    }
    // A face opened once serves every size: opening one again reads and parses it anew.
    if (sized.pixelSize != pixelSize)
        for (TTF_Font* f : sized.fonts)
            TTF_SetFontSize(f, pixelSize);
    sized.pixelSize = pixelSize;
    return sized.fonts;
}

// A face that fails to open is skipped, so positions in the result can differ from those in
// order_: if the second of three fails, index 1 is the third face.
void FontStack::Open(Sized& sized, int pixelSize, bool bold) {
    for (std::size_t i : order_) {
        const Face& face = faces_[i];
        const FontFile& file = bold ? face.bold : face.regular;
        const MappedFile* bytes = Mapped(file.file);
        SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data, static_cast<int>(bytes->size)) : nullptr;
        TTF_Font* font = nullptr;
        if (rw) {
            const std::lock_guard lock(FontLibraries());
            // The argument 1 hands rw to SDL_ttf, which closes it even when opening fails.
            font = TTF_OpenFontIndexRW(rw, 1, pixelSize, file.index);
        }
        if (!font) {
            const std::string line = "Fonts: cannot open '" + file.file + "': " + TTF_GetError();
            if (prepared_)
                Debug::LogError(line);
            else
                openLog_.push_back(line);
            continue;
        }
        if (bold && face.syntheticBold)
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        sized.fonts.push_back(font);
    }
    sized.pixelSize = pixelSize;
}

// Returns 0 both when the first font has the glyph and when none has it, so a missing character
// falls to the first font. An empty list gives 0 as well; check for that before indexing.
int FontStack::FontFor(const std::vector<TTF_Font*>& fonts, char32_t codePoint) {
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (TTF_GlyphIsProvided32(fonts[i], codePoint))
            return static_cast<int>(i);
    return 0;
}

// Closes the sets last used before keepSince: with 100, one used in frame 99 goes and one used in
// frame 100 stays. UINT64_MAX closes both whatever their frame. The files stay mapped, so
// reopening needn't map them again.
void FontStack::Trim(std::uint64_t keepSince) {
    AwaitAll();
    for (Sized& sized : sized_)
        if (sized.lastUsed < keepSince || keepSince == UINT64_MAX) {
            const std::lock_guard lock(FontLibraries());
            for (TTF_Font* f : sized.fonts)
                TTF_CloseFont(f);
            sized = Sized{};
        }
}

}  // namespace engine::sdl
