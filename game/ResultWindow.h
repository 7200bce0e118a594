// The result window: stage number, success or failure banner, big stars, the counting score, the
// reward icons and the buttons that leave the screen through the fade.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/GameManager.h"
#include "game/StageResultInfo.h"
#include "stage/BannerWord.h"
#include "tables/RewardData.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Template;
class Text;
struct Sprite;
}  // namespace engine
class BigStarManager;
class RewardIcon;

class ResultWindow : public engine::Component {
public:
    // Set in the scene.
    int scoreUpStepsPerSec = 30;
    int scoreUpSec = 1;
    float rewardDelay = 0.4f;  // seconds between two reward icons
    float iconPosY_ = -40;     // the reward icons' row, in the window

    // The window's parent panel (WindowShowHide, and the reward icons go under it); this
    // component's own object when none is set.
    void SetPanel(engine::GameObject* panel) { panel_ = panel; }
    // The banner and its pictures, and its word over the plaque: index 0 failure, 1 success.
    void SetBanner(engine::Image* successNfailure, const engine::Sprite* failure, const engine::Sprite* success,
                   BannerWord* word, BannerWord::Look failureWord, BannerWord::Look successWord);
    void SetStageText(engine::Text* txtStage) { txtStage_ = txtStage; }
    void SetStars(BigStarManager* stars) { resultStars_ = stars; }
    // The score, its effect copy and the copy's animation state.
    void SetScoreTexts(engine::Text* score, engine::Text* scoreFx, engine::Animator* scoreFxAni, std::string state);
    // Hooks the buttons to their handlers.
    void SetButtons(engine::Button* information, engine::Button* map, engine::Button* replay, engine::Button* next);
    void SetClearInfoWindow(engine::GameObject* clearInfoWindow) { clearInfoWindow_ = clearInfoWindow; }
    // The fade object with a FadeInOut and its "FadeOut" clip.
    void SetFadeOut(engine::GameObject* fadeout) { fadeout_ = fadeout; }
    void SetIconTemplate(const engine::Template* iconPref) { iconPref_ = iconPref; }

    void Init();
    void ShowClearResult(const StageResultInfo& pr, bool success);
    void ShowReward(const std::vector<RewardData>& rdList);

    void OnInformationButtonClick();
    void OnStageMapButtonClick() { ChangeScene(SceneState::SS_StageMap); }
    void OnReplayButtonClick() { ChangeScene(SceneState::SS_GameStage); }
    void OnNextButtonClick();
    // Through the fade; a second change while the fade runs is ignored.
    void ChangeScene(SceneState ssNext);
    void WindowShowHide(bool show);

    const std::vector<RewardIcon*>& RewardIcons() const { return rewardIcons_; }

private:
    engine::Routine ScoreUp(int score, bool success);
    engine::Routine ReceiveReward(std::vector<RewardData> rdList);
    engine::GameObject* Panel() const;
    void ShowScore(int score);
    void SetNextClickable(bool on);

    engine::GameObject* panel_ = nullptr;
    engine::Image* successNfailure_ = nullptr;
    const engine::Sprite* sucsNfail_[2] = {nullptr, nullptr};
    BannerWord* bannerWord_ = nullptr;
    BannerWord::Look bannerLooks_[2];
    engine::Text* txtStage_ = nullptr;
    BigStarManager* resultStars_ = nullptr;
    engine::Text* score_ = nullptr;
    engine::Text* scoreFx_ = nullptr;
    engine::Animator* scoreFxAni_ = nullptr;
    std::string scoreFxState_;
    engine::Button* information_ = nullptr;
    engine::Button* btnReplay_ = nullptr;
    engine::Button* btnNext_ = nullptr;
    engine::Button* btnMap_ = nullptr;
    engine::GameObject* clearInfoWindow_ = nullptr;
    engine::GameObject* fadeout_ = nullptr;
    const engine::Template* iconPref_ = nullptr;
    engine::RoutineHandle scoreUp_;
    engine::RoutineHandle receiving_;
    std::vector<RewardIcon*> rewardIcons_;
};
