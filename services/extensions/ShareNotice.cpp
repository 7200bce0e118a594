/*
 * Builds a small notice in code and removes it after a fixed time. Show creates the canvas, the
 * dark panel and the localized label, then attaches the ShareNotice component to the root. Its
 * Start launches HideLater, which waits in real time and destroys that root.
 */
#include "services/extensions/ShareNotice.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/util/Localize.h"

namespace larkspur::fennel::extensions {

ShareNotice* ShareNotice::Show(const std::string& path) {
    engine::GameObject* root = engine::GameObject::Create(kName);
    root->AddComponent<engine::Canvas>()->sortingOrder = std::numeric_limits<int>::max();
    engine::GameObject* panel = engine::GameObject::Create("Panel", root);
    panel->transform().SetLocalPosition({0, -480, 0});
    auto* back = panel->AddComponent<engine::Image>();
    back->size = {660, 130};
    back->SetColor({0, 0, 0, 0.75f});
    // The panel takes no raycasts, so it does not block taps meant for the screen beneath.
    back->raycastTarget = false;
    engine::GameObject* label = engine::GameObject::Create("Text", panel);
    auto* text = label->AddComponent<engine::Text>();
    text->size = {620, 110};
    text->fontSize = 28;
    label->AddComponent<util::Localize>()->Arg("path", path).NamedFormat("ScreenshotSaved");
    return root->AddComponent<ShareNotice>();
}

void ShareNotice::Start() { StartRoutine(HideLater()); }

engine::Routine ShareNotice::HideLater() {
    co_await engine::WaitForSecondsRealtime(kShownSeconds);
    // This object is the root made by Show, the parent of the panel and its label.
    gameObject().Destroy();
}

}  // namespace larkspur::fennel::extensions
