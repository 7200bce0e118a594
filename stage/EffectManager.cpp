/*
 * Finds the pictures for score, multiplier and click effects by number, and those for dropped
 * goods by index. InitDictionaries reads the numbers from the sprite names and must run before
 * Lookup can find anything. Bad names are logged and left out, and a failed search falls back to
 * the shared error sprite. The dictionaries hold plain pointers, so the sprites must outlive them.
 */
#include "stage/EffectManager.h"

#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "game/ResourceManager.h"
#include "util/TextFormat.h"

namespace {

// The value of a picture name up to its marker, or the reason it has none (as the loader reports it).
struct Parsed {
    int value = 0;
    std::string error;  // empty when value holds
};

// Accepts a whole number with nothing after it: "12" gives 12, while "12a" and an empty text give
// an error.
Parsed ParseInt(std::string_view s) {
    Parsed p;
    if (s.empty()) {
        p.error = "Input string was not in a correct format.";
        return p;
    }
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Parsed as long long first, so 3000000000 is read in full and then rejected for not fitting
    // an int.
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()))) {
        p.error = "Value was either too large or too small for an Int32.";
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        p.error = "Input string was not in a correct format.";
    } else {
        p.value = static_cast<int>(v);
    }
    return p;
}

// What a name without the marker means: Optional parses the whole name, Logged skips the sprite
// with a log line, Required makes it an error.
enum class Marker { Optional, Logged, Required };

void Build(const EffectManager::SpriteList& list, char marker, Marker rule,
           std::unordered_map<int, const engine::Sprite*>& dic) {
    dic.clear();
    for (const engine::Sprite* sprite : list) {
        if (!sprite)
            continue;
        const std::string& name = sprite->name;
        // The number is what stands before the first marker: with 'x', "2x" gives 2, while "x2"
        // leaves an empty prefix and fails.
        const std::size_t at = name.find(marker);
        std::string_view prefix = name;
        std::string error;
        if (at != std::string::npos) {
            prefix = std::string_view(name).substr(0, at);
        } else if (rule == Marker::Logged) {
            engine::Debug::LogError("EffectManager.InitDictionaries() IndexOf('x') is -1");
            continue;
        } else if (rule == Marker::Required) {
            error = "Length cannot be less than zero.";
        }
        if (error.empty()) {
            const Parsed p = ParseInt(prefix);
            error = p.error;
            // emplace never replaces an entry, so the first sprite with a number stays and a later
            // duplicate is only logged.
            if (error.empty() && !dic.emplace(p.value, sprite).second)
                error = TextFormat::Format("An item with the same key has already been added. Key: {0}", p.value);
        }
        if (!error.empty())
            engine::Debug::LogError(TextFormat::Format("EffectManager.InitDictionaries() {0}, Exception {1}", name, error));
    }
}

}  // namespace

// Each dictionary is cleared before filling, so calling this again rebuilds them from the current
// lists.
void EffectManager::InitDictionaries() {
    Build(scoreAddList_, 'f', Marker::Optional, scoreAddDic_);
    Build(scoreMultiplierList_, 'x', Marker::Logged, scoreMultiDic_);
    Build(clickCountAddList_, 'm', Marker::Required, clickCountAddDic_);
}

const engine::Sprite* EffectManager::ErrorSprite() {
    ResourceManager* rm = ResourceManager::Instance();
    // Null when there is no resource manager, so callers of the lookups may get no sprite at all.
    return rm ? rm->sprResourceError : nullptr;
}

const engine::Sprite* EffectManager::Lookup(const std::unordered_map<int, const engine::Sprite*>& dic, int v) {
    const auto it = dic.find(v);
    return it != dic.end() ? it->second : ErrorSprite();
}

const engine::Sprite* EffectManager::GetCellOpenDropIcon(GoodsType gt, int id) const {
    const SpriteList* list = nullptr;
    switch (gt) {
    case GoodsType::GT_Money: list = &sprDropGoodsMoneyList; break;
    case GoodsType::GT_Utility: list = &sprDropGoodsUtilityList; break;
    case GoodsType::GT_Item: list = &sprDropGoodsItemList; break;
    default: return ErrorSprite();
    }
    // The id is the position in the list, so the order of the sprites there has to match the goods
    // ids.
    if (id < 0 || id >= static_cast<int>(list->size()))
        return ErrorSprite();
    return (*list)[static_cast<std::size_t>(id)];
}
