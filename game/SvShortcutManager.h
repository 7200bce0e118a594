// The stage map's scrolling list: 24 shortcut objects (3 across, 8 down) on a path that snakes up
// three stages per row, re-labelled one stage at a time as they scroll out of view, so any number
// of stages needs no more objects.
#pragma once
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/ScrollRect.h"

class StageMapCanvas;
class StageShortcut;

class SvShortcutManager : public engine::Component {
public:
    static constexpr int shortcutXCount_ = 3;
    static constexpr int shortcutYCount_ = 8;

    // Scene set-up. The content's origin is the bottom edge of the scroll view; its local y is the
    // scroll position (0 shows stage 1 at the bottom, lower values show higher stages).
    void SetCanvas(StageMapCanvas* canvas) { canvas_ = canvas; }
    void SetShortcutTemplate(const engine::Template* pref, engine::Vector2 size) {
        shortcutPref_ = pref;
        templateSize_ = size;
    }
    // The scroll view's rect (its height and local y) and the content it moves (the scroll view's
    // own content, or a child of an anchor at its bottom edge).
    void SetScrollView(engine::ScrollRect* view, engine::GameObject* content) {
        scrollView_ = view;
        content_ = content;
    }
    // Canvas units of the screen's full height (taller than 1280 on a tall screen).
    void SetCanvasHeight(float h) { canvasHeight_ = h; }
    void SetLayout(float shortcutOrgPosY, engine::Vector2 shortcutMargin) {
        shortcutOrgPosY_ = shortcutOrgPosY;
        shortcutMargin_ = shortcutMargin;
    }

    void Init(int maxStage, int currentStage);
    void MoveToCurrentStage(int stage);
    engine::Vector3 GetShortcutPos(int stage) const;
    void CheckTopLine(float contentY);
    void CheckBottomLine(float contentY);
    // The scroll view's value-changed listener.
    void OnValueChangedFromScrollRect();
    void OnShortcutClick(int stageNum);

    // Lowest stage first.
    const std::deque<StageShortcut*>& Shortcuts() const { return shortcutList_; }
    engine::GameObject* Content() const { return content_; }
    float ContentHeight() const { return contentHeight_; }
    float DistContentToUiTop() const { return distContentToUiTop_; }
    float DistContentToUiBottom() const { return distContentToUiBottom_; }
    engine::Vector2 ShortcutMargin() const { return shortcutMargin_; }
    // The content's lowest y the scroll view lets it reach.
    float MinContentY() const;

private:
    float ContentY() const;
    void PlaceShortcut(StageShortcut* sc, int stage);

    StageMapCanvas* canvas_ = nullptr;
    const engine::Template* shortcutPref_ = nullptr;
    engine::Vector2 templateSize_{100, 100};
    engine::ScrollRect* scrollView_ = nullptr;
    engine::GameObject* content_ = nullptr;
    float canvasHeight_ = 1280;
    float shortcutOrgPosY_ = 0;  // the first row's y inside the content
    engine::Vector2 shortcutMargin_;  // gaps between shortcuts
    float distContentToUiTop_ = 0;  // the screen's top and bottom edges from the content's origin
    float distContentToUiBottom_ = 0;
    float contentHeight_ = 0;
    int maxStage_ = 0;
    std::deque<StageShortcut*> shortcutList_;  // consecutive stages, lowest first
    engine::Vector2 scHV_;  // one shortcut's width and height
    float prevPosY_ = 0;
};
