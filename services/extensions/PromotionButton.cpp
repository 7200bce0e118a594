/*
 * Picks a random entry from a JSON list in the remote configuration, downloads its picture and
 * reveals the button once the picture arrives. Awake hides the object, then parses, chooses, fills
 * in the address and starts the download; an early return on the way leaves it hidden. The
 * download's callback ends in ShowStill or ShowGif, and the latter runs Loop over the kept frames.
 * The choice stays in selected_, where the click listener added by Start finds the link.
 */
#include "services/extensions/PromotionButton.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/WeakRef.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/api/FirebaseTool.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::extensions {

std::vector<PromotionButton::Entry> PromotionButton::ParseEntries(std::string_view json) {
    std::vector<Entry> entries;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // array and so gives an empty list.
    const auto list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array())
        return entries;
    for (const auto& item : list) {
        const auto text = [&](const char* key) -> const std::string* {
            if (!item.is_object())
                return nullptr;
            const auto it = item.find(key);
            // The pointer leads into `list`, which outlives the loop. A value that is not a
            // string, such as "url": 5, counts as missing.
            return it != item.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
        };
        const std::string *name = text("name"), *url = text("url"), *picture = text("image");
        if (!name || !url || !picture) {
            engine::Debug::LogWarning("PromotionButton: an entry without the texts name, url and image, left out");
            continue;
        }
        entries.push_back({*name, *url, *picture});
    }
    return entries;
}

bool PromotionButton::IsGif(std::string_view address) {
    // The length test keeps the subtraction from wrapping on short texts. "a.GIF" matches, but
    // "a.gif?x=1" ends in "x=1" and is loaded as a still.
    return address.size() >= 3 && std::ranges::equal(address.substr(address.size() - 3), std::string_view("gif"),
                                                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

void PromotionButton::Awake() {
    gameObject().SetActive(false);
    const std::string config = api::FirebaseTool::GetRemoteConfigString("PromotionButton");
    if (config.empty())
        return;
    const std::vector<Entry> entries = ParseEntries(config);
    if (entries.empty())
        return;
    engine::Random random;
    selected_ = entries[static_cast<std::size_t>(random.Next(static_cast<int>(entries.size())))];

    // With type "wide", "pic_{0}.png" becomes "pic_wide.png".
    const std::optional<std::string> address = TextFormat::TryFormat(selected_->image, std::vector<FormatArg>{type});
    if (!address) {
        engine::Debug::LogWarning("PromotionButton: the picture address \"" + selected_->image + "\" does not format");
        return;
    }
    api::PromotionTool* tool = api::PromotionTool::Instance();
    // The download may finish after this component is gone; the weak reference then turns its
    // callback into a no-op.
    const engine::WeakRef<PromotionButton> self(this);
    if (IsGif(*address))
        tool->DownloadGif(*address, [self](const auto& frames) {
            if (PromotionButton* b = self.Get())
                b->ShowGif(frames);
        }, &gameObject());
    else
        tool->DownloadImage(*address, [self](const engine::Sprite& t) {
            if (PromotionButton* b = self.Get())
                b->ShowStill(t);
        }, &gameObject());
}

void PromotionButton::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->AddListener([self = engine::WeakRef<PromotionButton>(this)] {
            if (PromotionButton* b = self.Get(); b && b->selected_)
                engine::Application::OpenURL(b->selected_->url);
        });
}

void PromotionButton::ShowStill(const engine::Sprite& texture) {
    gameObject().SetActive(true);
    if (image)
        image->SetSprite(&texture);
}

void PromotionButton::ShowGif(const std::vector<api::PromotionTool::GifFrame>& frames) {
    gameObject().SetActive(true);
    // Copied, because Loop goes on reading the frames after this call has returned.
    gifTexList_ = frames;
    // Loop needs at least one frame: it reads index 0 at once and takes a remainder by the list's
    // size.
    if (!gifTexList_.empty())
        StartRoutine(Loop());
}

engine::Routine PromotionButton::Loop() {
    // Three frames are shown as 0, 1, 2, 0 and so on, each for its own delay.
    for (std::size_t i = 0;; i = (i + 1) % gifTexList_.size()) {
        if (image)
            image->SetSprite(gifTexList_[i].texture);
        co_await engine::WaitForSeconds(gifTexList_[i].delay);
    }
}

}  // namespace larkspur::fennel::extensions
