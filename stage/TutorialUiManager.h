// The stage tutorial's overlay: it runs the stage's steps one by one, dims the screen around a
// highlighted hole, points at a cell, shows the step's caption and lets through only the input the
// step waits for.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Vector2.h"
#include "tables/ItemData.h"
#include "tables/TutorialData.h"

namespace engine {
class Button;
class Image;
struct Sprite;
class Text;
}  // namespace engine
class GameStageCanvas;
class MainBoard;
class StageTutorials;
class TutorialInputClickCell;
class TutorialInputDragCell;
class TutorialInputNextButton;
class TutorialInputUseItem;
class UiTranslator;

class TutorialUiManager : public engine::Component {
public:
    // The overlay's pieces, made by the stage scene. Everything but the overlay sits under it.
    struct Parts {
        engine::GameObject* overlay = nullptr;
        engine::Image* top = nullptr;  // the four dimming panels around the hole
        engine::Image* bottom = nullptr;
        engine::Image* left = nullptr;
        engine::Image* right = nullptr;
        engine::Image* mask = nullptr;  // the frame around the hole
        const engine::Sprite* roundMask = nullptr;
        const engine::Sprite* quadMask = nullptr;  // drawn as a stretchable frame
        engine::GameObject* finger = nullptr;
        engine::GameObject* subMarker = nullptr;
        // The caption: the text on its panel, the next and the skip button, moved together.
        engine::GameObject* caption = nullptr;
        engine::Image* textBack = nullptr;
        engine::Text* text = nullptr;
        UiTranslator* textTranslator = nullptr;  // on the text's object, so the caption follows the language
        engine::Button* nextButton = nullptr;
        engine::Text* countdown = nullptr;  // the seconds left, on the next button
        engine::Button* skipButton = nullptr;
    };
    // Seconds a step stays fully dimmed before it shows, and before the next button presses itself.
    static constexpr double kCoverSeconds = 0.3;
    static constexpr int kNextButtonSeconds = 10;

    // Wires the pieces and the buttons' handlers; once, by the scene.
    void SetParts(const Parts& parts);
    // The caption keeps between the board (its cells and a frame that wide) and the inner edges of
    // the HUD's bands above and below it (canvas units), where it can.
    void SetCaptionBounds(float hudTop, float hudBottom, float boardFrame) {
        hudTop_ = hudTop;
        hudBottom_ = hudBottom;
        boardFrame_ = boardFrame;
    }

    // Called by the stage screen's set-up once the stage record exists.
    void Init(MainBoard* mb, GameStageCanvas* canvas);
    // Called by the board's Tutorial state every turn.
    void OnTutorialStateBegin() { EnterStep(); }

    // True lets the input through.
    bool InputEvent(const TutorialInputClickCell& tic);
    bool InputEvent(const TutorialInputDragCell& tid);
    bool InputEvent(const TutorialInputUseItem& tiu);
    bool InputEvent(const TutorialInputNextButton& tin);

    void OnClickNextButton();
    void OnClickSkipButton();

    bool IsActive() const { return active_; }
    // A step is on the screen now.
    bool IsShown() const;
    // The step on the screen now, or null.
    const TutorialData* CurrentStep() const { return IsShown() ? curTutorialData_ : nullptr; }
    int StepsEntered() const { return stepCount_; }
    // Ran to its last step (false when skipped or still running).
    bool Finished() const { return finished_; }
    void Show();
    void Hide();
    // Stops the tutorial for the rest of the stage.
    void Final();

    // Where the hole is now (canvas units), and half the screen in canvas units.
    engine::Vector2 HoleCentre() const { return holeCentre_; }
    engine::Vector2 HoleSize() const { return holeSize_; }
    engine::Vector2 HalfScreen() const { return {halfUiWidth_, halfUiHeight_}; }

private:
    // Units of the item the player lacks for the steps (1 for a free skill not owned).
    static int Shortfall(const ItemData& need);
    void GiveRequiredItems();
    void EnterStep();
    void SetupStep();
    engine::Routine ShowStep(const TutorialData& td);
    engine::Routine NextButtonCountdown(int tutorialId);
    // Inputs are filtered while a step is current.
    bool Filtering() const { return active_ && curTutorialData_; }

    void Clear();
    void LayoutHighlight(TutorialData::HighLightType type, TutorialData::HighLightMaskType mask);
    void PlaceHole(engine::Vector2 centre, engine::Vector2 size, TutorialData::HighLightMaskType mask);
    void PlaceFinger(const TutorialData& td);
    void ShowText(const TutorialData& td);
    void SetupNextButton(const TutorialData& td);
    void FocusItem(const TutorialData& td);
    void PlaceSubMarker(const TutorialData& td);
    // The caption and the next button go to the side of the screen away from what the step shows.
    void ArrangeCaption(const TutorialData& td);

    MainBoard* mainBoard_ = nullptr;
    GameStageCanvas* uiCanvas_ = nullptr;
    const StageTutorials* tutorials_ = nullptr;      // the stage's steps, or null; owned by the tables
    const TutorialData* curTutorialData_ = nullptr;  // an entry of tutorials_, or null
    int stepCount_ = 0;                              // the next step to show; only grows
    bool active_ = false;
    bool finished_ = false;
    Parts parts_;
    engine::RoutineHandle stepRoutine_;  // the running cover-then-show of the current step
    engine::RoutineHandle countdown_;    // the running next-button countdown
    float hudTop_ = 0;
    float hudBottom_ = 0;
    float boardFrame_ = 0;
    engine::Vector2 holeCentre_;
    engine::Vector2 holeSize_;
    float halfUiHeight_ = 756;
    float halfUiWidth_ = 480;
};
