// One stage's button on the stage map: its number, lock, stars, the arrow to the next stage and
// the current-stage frame. The map re-labels it (Init) as it scrolls out of view.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SvShortcutManager;

class StageShortcut : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float arrowDistanceX_ = 73;  // the arrow's offset from the centre
    static constexpr float arrowDistanceY_ = 75;

    // The scene elements, set by the template.
    struct Parts {
        engine::Image* base = nullptr;  // the button picture, hit by the pointer
        engine::GameObject* curStageBox = nullptr;
        engine::Text* stageText = nullptr;
        engine::GameObject* stageLock = nullptr;
        engine::Image* starCount = nullptr;
        engine::Image* arrow = nullptr;
        engine::AudioSource* buttonClickSound = nullptr;
    };
    void SetParts(const Parts& parts) { parts_ = parts; }
    const Parts& Elements() const { return parts_; }

    SvShortcutManager* Manager() const { return manager_; }
    void SetManager(SvShortcutManager* manager) { manager_ = manager; }
    int StageNumber() const { return stageNumber_; }
    void SetStageNumber(int stage) { stageNumber_ = stage; }
    // The stage lies below the player's level.
    bool IsClear() const { return isClear_; }
    void SetIsClear(bool clear) { isClear_ = clear; }
    bool IsCurrentStage() const;

    // Labels the shortcut for a stage; a stage beyond the last one of the level table hides it.
    void Init(int stageNum);
    void InitStageNumber();
    void InitStarCount();
    void InitArrowDirection();
    void SetCurrentStage(bool curStage);

    // Open stages (up to the player's level) select themselves; locked ones do nothing.
    void OnPointerClick(const engine::PointerEventData&) override;

private:
    Parts parts_;
    SvShortcutManager* manager_ = nullptr;
    int stageNumber_ = 0;
    bool isClear_ = false;
};
