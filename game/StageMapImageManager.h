// The stage map's pictures and number colours, held by the resource manager for the whole run.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {
struct Sprite;
}

class StageMapImageManager : public engine::Component {
public:
    enum class ArrowDirection : int { AD_Up = 0, AD_Right = 1, AD_Left = 2 };

    const engine::Sprite* GetShortcutBase(bool cleared) const { return shortcutBase_[cleared ? 1 : 0]; }
    // None outside 0 … 3.
    const engine::Sprite* GetStarCountImage(int starCount) const;
    const engine::Sprite* GetSmallStar(bool on) const { return on ? smallStarOn_ : smallStarOff_; }
    // None for a value outside the enumeration.
    const engine::Sprite* GetArrowImage(ArrowDirection ad) const;
    engine::Color GetStageShortcutTextColor(bool clear) const {
        return clear ? stageNumColorCleared_ : stageNumColorNotClear_;
    }
    engine::Color StageNumColorCurrent() const { return stageNumColorCurrent_; }

    // Set by the scene that builds the holders.
    std::array<const engine::Sprite*, 2> shortcutBase_{};  // 0 not cleared, 1 cleared
    std::array<const engine::Sprite*, 4> starSprArr_{};    // by star count
    const engine::Sprite* smallStarOn_ = nullptr;
    const engine::Sprite* smallStarOff_ = nullptr;
    std::array<const engine::Sprite*, 3> arrowSprArr_{};  // by ArrowDirection
    const engine::Sprite* stageLock_ = nullptr;
    engine::Color stageNumColorCurrent_ = {1, 0.85f, 0.2f, 1};
    engine::Color stageNumColorCleared_ = engine::Color::White();
    engine::Color stageNumColorNotClear_ = {0.6f, 0.64f, 0.72f, 1};
};
