// A button that shows one cross-promotion picture chosen at random from the remote configuration's
// "PromotionButton" list (a still, or a GIF played in an endless loop) and opens its link when
// pressed. It stays hidden while there is nothing to show: no list, no network, a bad picture.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "services/api/PromotionTool.h"

namespace engine {
class Image;
}

namespace larkspur::fennel::extensions {

class PromotionButton : public engine::Component {
public:
    struct Entry {
        std::string name;
        std::string url;    // the link to open
        std::string image;  // the picture's address, {0} standing for `type`
        bool operator==(const Entry&) const = default;
    };

    // The entries of a list text, in order: an array of objects with the texts "name", "url" and
    // "image". Anything else is an empty list; an object without those texts is left out (one line).
    static std::vector<Entry> ParseEntries(std::string_view json);
    // The address ends in "gif", in any case.
    static bool IsGif(std::string_view address);

    engine::Image* image = nullptr;  // shows the picture
    std::string type;                // put into the picture's address as {0}

    const std::optional<Entry>& selected() const { return selected_; }
    const std::vector<api::PromotionTool::GifFrame>& gifTexList() const { return gifTexList_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowStill(const engine::Sprite& texture);
    void ShowGif(const std::vector<api::PromotionTool::GifFrame>& frames);
    engine::Routine Loop();

    std::optional<Entry> selected_;
    std::vector<api::PromotionTool::GifFrame> gifTexList_;
};

}  // namespace larkspur::fennel::extensions
