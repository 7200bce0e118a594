#include "scenes/EntrySceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/AdsManager.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "game/LoadingCanvas.h"
#include "scenes/HouseAdsSdk.h"
#include "scenes/ResourceHolders.h"
#include "scenes/SceneCamera.h"
#include "scenes/SpriteNames.h"
#include "scenes/StageMapSceneBuilder.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/SaveNoticeTemplate.h"
#include "services/extensions/AudioManager.h"
#include "tables/UiTranslator.h"

namespace {

// The texts start in English: the text table is read only when the manager starts.
engine::Text* Static(engine::GameObject& go, std::string key, std::string english, engine::Vector2 size,
                     int fontSize) {
    engine::Text* text = UiBuild::Label(go, std::move(english), size, fontSize);
    go.AddComponent<UiTranslator>()->SetKeyString(std::move(key));
    return text;
}

}  // namespace

void EntrySceneBuilder::Build() {
    SceneCamera::Create();
    // The manager finds its controllers on its own object.
    engine::GameObject* go = engine::GameObject::Create(std::string(GameManager::singletonObjectName));
    go->AddComponent<GameManager>();
    go->AddComponent<LoadSave>();
    go->AddComponent<AdsManager>()->UseSdk(std::make_unique<HouseAdsSdk>(*go));
    ResourceHolders::Ensure();
    // Up from the start, so the stored mute state holds before the first sound.
    larkspur::fennel::extensions::AudioManager::Instance();

    // After the manager, so that its start (which reads the texts) runs first.
    engine::GameObject* canvas = engine::GameObject::Create(kCanvasName);
    canvas->AddComponent<engine::Canvas>();
    // The map's background, never shown here: the renderer rasterises a scene's hidden pictures
    // ahead, so the map's largest picture is drawn during the loading wait, not in its first frame.
    engine::GameObject* ahead = UiBuild::Node("MapBackgroundAhead", canvas);
    UiBuild::Picture(*ahead, SpriteNames::kMapBackground, {engine::Canvas::referenceWidth, StageMapSceneBuilder::CanvasHeight()});
    ahead->SetActive(false);
    // The logo is the title: it carries the game's name.
    UiBuild::Picture(*UiBuild::Node("Title", canvas, 0, 80), SpriteNames::kLoadingLogo, {480, 480});
    Static(*UiBuild::Node("Loading", canvas, 0, -400), "entry.loading", "Loading…", {500, 60}, 36);
    canvas->AddComponent<LoadingCanvas>();
    SaveNoticeTemplate::Build();
}
