/*
 * Builds the options window with its language and rating windows on one canvas and joins them. The
 * controls are made first, then each gets a listener that calls the OptionWindow component, and
 * then that component receives the icons, groups and windows it works with. A language change
 * comes back to it through a callback, and the caller gets pointers to all three windows.
 */
#include "scenes/templates/OptionsWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/LanguageSelectWindow.h"
#include "game/OptionWindow.h"
#include "game/ToggleButton.h"
#include "scenes/SceneAudio.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/EffectClip.h"
#include "scenes/templates/RatingWindowTemplate.h"
#include "scenes/templates/WindowFrame.h"

namespace {

using engine::GameObject;

// The controls below have fixed offsets from the centre, so a new size moves none of them; only
// the frame and the waiting sign's dim follow it.
constexpr engine::Vector2 kPanel{620, 1000};
// Tall enough for the twelve languages of the table, two a row.
constexpr engine::Vector2 kLanguagePanel{600, 640};
// One size for the toggle's picture, its press area, the grid cell and the row step. The box and
// label inside have fixed offsets and do not follow it.
constexpr engine::Vector2 kToggle{250, 70};

const engine::Sprite* Sprite(std::string_view name) { return engine::SpriteLibrary::Get(name); }

// One language: the check box and the language's own name.
const engine::Template& LanguageToggle() {
    // Being static, the template outlives the windows, so its address can be handed to SetContent
    // below.
    static const engine::Template tpl("LanguageToggle", [](GameObject& root) {
        UiBuild::Picture(root, SpriteNames::kHudGoalBack, kToggle)->SetType(engine::Image::Type::Sliced);
        auto* button = root.AddComponent<engine::Button>();
        button->size = kToggle;
        SceneAudio::AddButtonSound(*button);
        // The box spans -118 to -62 and the label -55 to 115, so both fit the toggle's half width
        // of 125 with 7 units between them.
        engine::Image* box = UiBuild::Picture(*UiBuild::Node("Box", &root, -90, 0), SpriteNames::kToggleOff, {56, 40});
        engine::Text* label = UiBuild::Label(*UiBuild::Node("Label", &root, 30, 0), "", {170, 50}, 30);
        label->bold = true;
        root.AddComponent<ToggleButton>()->SetParts(button, box, label, Sprite(SpriteNames::kToggleOn),
                                                    Sprite(SpriteNames::kToggleOff));
    });
    return tpl;
}

LanguageSelectWindow* Language(GameObject* canvasObj) {
    const WindowFrame::Parts w = WindowFrame::Build(canvasObj, OptionsWindowTemplate::kLanguageName, "language.title",
                                                    kLanguagePanel);
    // 130 below the panel's top edge, which is 640 / 2 - 130 = 190 above its centre, leaving room
    // for the title.
    GameObject* anchor = UiBuild::Node("ToggleAnchor", w.panel, 0, kLanguagePanel.y / 2 - 130);
    GameObject* gridObj = UiBuild::Node("Toggles", anchor);
    auto* grid = gridObj->AddComponent<engine::GridLayout>();
    grid->cellSize = {kToggle.x, kToggle.y};
    grid->spacing = {20, 10};
    grid->constraintCount = 2;
    // Two columns and one gap: 2 * 250 + 20 = 520, which leaves 40 on each side of the 600 wide
    // panel.
    grid->size = {2 * kToggle.x + 20, 0};
    auto* language = w.root->AddComponent<LanguageSelectWindow>();
    // The step from one row to the next, 70 + 10 = 80. The 10 repeats the vertical spacing of the
    // grid above, so the two must change together.
    language->languageToggleHeight_ = kToggle.y + 10;
    language->SetPanel(w.panel);
    language->SetContent(grid, &LanguageToggle());
    w.close->AddListener([language] { language->WindowShowHide(false); });
    // Back and the close button make the same call, so the window hides in one way only.
    WindowFrame::OnBack(*w.panel, [language] { language->WindowShowHide(false); });
    return language;
}

// The waiting sign of a cloud transfer: the cloud, beating, over the window.
GameObject* Waiting(GameObject* panel) {
    GameObject* wait = UiBuild::Node("Waiting", panel);
    UiBuild::Picture(*wait, SpriteNames::kWindowDim, {kPanel.x, kPanel.y}, true);
    GameObject* icon = UiBuild::Node("Icon", wait);
    UiBuild::Picture(*icon, SpriteNames::kIconCloudSave, {140, 140});
    engine::AnimationClip beat;
    beat.name = "Wait";
    beat.length = 0.8f;
    beat.loop = true;
    // Both axes share one curve that starts and ends at 0.9, so the loop repeats without a jump.
    beat.scaleX = beat.scaleY = EffectClip::Curve({{0, 0.9f}, {0.4f, 1.1f}, {0.8f, 0.9f}});
    // The animator goes on the icon and not on `wait`, so the cloud beats while the dim behind it
    // stays still.
    EffectClip::PlayOnWake(*icon, std::move(beat));
    // Hidden until a transfer needs it; the clip plays on waking, so showing the sign is enough to
    // start the beat.
    wait->SetActive(false);
    return wait;
}

}  // namespace

OptionsWindowTemplate::Windows OptionsWindowTemplate::Build(engine::GameObject* canvasObj,
                                                            std::function<std::vector<UiTranslator*>()> translators) {
    const WindowFrame::Parts w = WindowFrame::Build(canvasObj, kName, "option.title", kPanel);
    auto* options = w.root->AddComponent<OptionWindow>();
    GameObject* p = w.panel;

    engine::Button* sound = WindowFrame::IconButton(p, "SoundButton", -110, 300, 96, SpriteNames::kIconSoundOn,
                                                    "option.sound");
    engine::Button* music = WindowFrame::IconButton(p, "MusicButton", 110, 300, 96, SpriteNames::kIconMusicOn,
                                                    "option.music");
    engine::Button* language = WindowFrame::TextButton(p, "LanguageButton", 0, 160, {440, 84}, "option.language");
    UiBuild::Picture(*UiBuild::Node("Icon", &language->gameObject(), -170, 0), SpriteNames::kIconLanguage, {56, 56});
    // Centres at -130 and 130 with a width of 250 leave a gap of 10 units between the two buttons.
    engine::Button* save = WindowFrame::TextButton(p, "CloudSaveButton", -130, 50, {250, 84}, "option.cloudsave", 26);
    engine::Button* load = WindowFrame::TextButton(p, "CloudLoadButton", 130, 50, {250, 84}, "option.cloudload", 26);
    engine::Text* savedTime = UiBuild::Label(*UiBuild::Node("SavedTime", p, 0, -15), "", {520, 36}, 24,
                                             {0.75f, 0.85f, 0.95f, 1});
    // Never shown with the saved games' buttons, so it takes their place.
    GameObject* mirror = UiBuild::Node("CloudMirror", p, 0, 20);
    engine::Button* iCloud = UiBuild::Press(*mirror, SpriteNames::kHudGoalBack, {440, 70}, "");
    engine::Image* iCloudBox = UiBuild::Picture(*UiBuild::Node("Box", mirror, -160, 0), SpriteNames::kToggleOn, {56, 40});
    UiBuild::Translated(*UiBuild::Node("Caption", mirror, 30, 0), "option.icloud", {320, 44}, 28)->bold = true;
    engine::Button* achieve = WindowFrame::IconButton(p, "AchieveButton", -110, -150, 96, SpriteNames::kIconAchievement,
                                                      "option.achieve");
    engine::Button* rank = WindowFrame::IconButton(p, "RankButton", 110, -150, 96, SpriteNames::kIconRanking,
                                                   "option.rank");
    engine::Button* rating = WindowFrame::TextButton(p, "RatingButton", 0, -290, {300, 76}, "option.rating", 26);
    // The lowest control ends 385 + 38 = 423 below the centre, inside the panel's 500.
    engine::Button* more = WindowFrame::TextButton(p, "MoreGamesButton", 0, -385, {300, 76}, "option.moregames", 26);

    // The listeners copy the `options` pointer; a captured reference to this local would dangle
    // once Build returns.
    sound->AddListener([options] { options->OnSoundFxButtonClick(); });
    music->AddListener([options] { options->OnMusicButtonClick(); });
    language->AddListener([options] { options->OnLanguageButtonClick(); });
    save->AddListener([options] { options->OnCloudSaveButtonClick(); });
    load->AddListener([options] { options->OnCloudLoadButtonClick(); });
    iCloud->AddListener([options] { options->OnICloudButtonClick(); });
    achieve->AddListener([options] { options->OnAchieveButtonClick(); });
    rank->AddListener([options] { options->OnRankButtonClick(); });
    rating->AddListener([options] { options->OnRatingButtonClick(); });
    more->AddListener([options] { options->OnMoreGamesButtonClick(); });
    // The buttons click with their own sound; the handlers' sound would be a second click.
    auto icon = [](engine::Button* b) { return b->gameObject().FindChild("Icon")->GetComponent<engine::Image>(); };
    options->SetPanel(p);
    // `icon` finds the picture by the child name "Icon" and uses it unchecked, so a button passed
    // to it must have that child. Each picture goes with its on sprite first and its off sprite
    // second.
    options->SetIcons({icon(sound), Sprite(SpriteNames::kIconSoundOn), Sprite(SpriteNames::kIconSoundOff)},
                      {icon(music), Sprite(SpriteNames::kIconMusicOn), Sprite(SpriteNames::kIconMusicOff)},
                      {iCloudBox, Sprite(SpriteNames::kToggleOn), Sprite(SpriteNames::kToggleOff)});
    options->SetSavedTimeText(savedTime);
    options->SetPromotionButtons({&more->gameObject()});
    // The two groups lie on the same area: the mirror at 20 overlaps the buttons at 50 and the
    // time at -15, so only one group may be shown at once.
    options->SetPlatformObjects({&save->gameObject(), &load->gameObject(), &savedTime->gameObject()}, {mirror});
    options->SetWaitAnimation(Waiting(p));
    w.close->AddListener([options] { options->WindowShowHide(false); });
    WindowFrame::OnBack(*p, [options] { options->WindowShowHide(false); });

    Windows out;
    out.options = options;
    out.language = Language(canvasObj);
    // Passed on as a function and not as a list, so the translators can be collected when they are
    // needed and not fixed at build time.
    out.language->SetTranslatorSource(std::move(translators));
    // The saved time is a plain label, not one made by Translated, so a new language has to
    // refresh it through this callback.
    out.language->languageChanged.push_back([options] { options->UpdateSavedTime(); });
    options->SetLanguageWindow(out.language);
    out.rating = RatingWindowTemplate::Build(canvasObj);
    options->SetRatingWindow(out.rating);
    return out;
}
