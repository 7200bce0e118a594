// The game's fonts in fall-back order, found by family name through fontconfig and opened with
// SDL2_ttf once, from the font files mapped into memory, and set to each pixel size asked for. A
// character is drawn with the first font that has it.
// Finding them and opening both weights runs on a worker from the start, while the first frame is
// prepared; every call waits for the part it needs.
// A family may be tagged with languages ("Noto Sans CJK JP: Japanese"): while the texts are in
// one of them it moves ahead of the other tagged families, so that a script shared by several
// languages (Han characters) takes the forms its readers expect.
#pragma once
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

namespace engine::sdl {

class FontStack {
public:
    // Families that fontconfig does not know are left out, one error line each.
    explicit FontStack(const std::vector<std::string>& families);
    ~FontStack();
    FontStack(const FontStack&) = delete;
    FontStack& operator=(const FontStack&) = delete;

    bool empty() const;
    // The font files in use, in fall-back order (regular faces).
    std::vector<std::string> Files() const;

    // Puts the families tagged with that language first (untagged ones keep their place); true
    // when the order changed, which closes every size opened, as font indices now mean others.
    bool SetLanguage(const std::string& language);

    // The fonts at that pixel size, in fall-back order; empty when none opens. Kept open until Trim.
    // The fonts are those of every size, set to this one: good until the next call.
    const std::vector<TTF_Font*>& At(int pixelSize, bool bold, std::uint64_t frame);
    // The index of the first font that has the character, or 0 when none has it.
    static int FontFor(const std::vector<TTF_Font*>& fonts, char32_t codePoint);
    // Closes the fonts not asked for since frame keepSince.
    void Trim(std::uint64_t keepSince);

private:
    struct FontFile {
        std::string file;
        long index = 0;
        bool operator==(const FontFile&) const = default;
    };
    struct Face {
        FontFile regular;
        FontFile bold;          // the regular face when the family has no bold one
        bool syntheticBold = false;
        std::vector<std::string> languages;  // none: used for every language in its place
    };
    struct Sized {
        std::vector<TTF_Font*> fonts;
        int pixelSize = 0;  // the size the fonts are set to
        std::uint64_t lastUsed = 0;
    };
    // A font file mapped into memory once: every size opens from it without reading the file again.
    struct MappedFile {
        void* data = nullptr;
        std::size_t size = 0;
        MappedFile() = default;
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        ~MappedFile();
    };
    // The bytes of the file, or null (logged once) when it cannot be mapped.
    const MappedFile* Mapped(const std::string& file);
    // What the worker does: finds the families, then opens the regular and the bold fonts.
    void Prepare(const std::vector<std::string>& families, bool openAhead);
    void Find(const std::vector<std::string>& families);
    void Open(Sized& sized, int pixelSize, bool bold);
    // Wait for the worker to have found the fonts, to have opened that weight, or to be done; the
    // lines it logged are logged on the caller's thread, where the engine's log is.
    void AwaitFound() const;
    void Await(bool bold);
    void AwaitAll();

    std::vector<Face> faces_;  // in the file's order
    std::vector<std::size_t> order_;  // faces_ for the current language
    std::string language_;
    std::map<std::string, MappedFile> mapped_;  // outlives the fonts opened from it (sized_)
    Sized sized_[2];  // regular and bold

    // The worker writes faces_ and order_ until found_, sized_[0] until regularOpened_, and mapped_,
    // sized_[1] and openLog_ until preparing_ ends; the caller's thread reads them after those only.
    std::promise<void> foundDone_;
    std::promise<void> regularDone_;
    std::shared_future<void> found_;
    std::shared_future<void> regularOpened_;
    std::future<void> preparing_;
    std::vector<std::string> findLog_;
    std::vector<std::string> openLog_;
    mutable bool foundTaken_ = false;
    bool prepared_ = false;
};

// The next code point of UTF-8 text from pos (moved past it); a broken sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace engine::sdl
