#include "scenes/templates/SaveNoticeTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/SaveRefusedNotice.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "util/PointerClickHandler.h"

namespace {

constexpr engine::Vector2 kPanel{640, 200};

}  // namespace

SaveRefusedNotice* SaveNoticeTemplate::Build() {
    engine::GameObject* root = engine::GameObject::Create(kCanvasName);
    root->DontDestroyOnLoad();
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    // Near the top, clear of the board and the map's buttons' middle.
    engine::GameObject* banner = UiBuild::Node("SaveNotice", root, 0, 430);
    UiBuild::Picture(*banner, SpriteNames::kWindowPanel, kPanel, true);
    // Its text is put in the player's language when it shows: the text table is not read yet.
    engine::Text* sentence = UiBuild::Label(*UiBuild::Node("Sentence", banner), "", {kPanel.x - 60, kPanel.y - 40}, 32);
    sentence->bold = true;
    auto* notice = root->AddComponent<SaveRefusedNotice>();
    notice->SetBanner(banner, sentence);
    const engine::WeakRef<SaveRefusedNotice> weak(notice);
    banner->AddComponent<PointerClickHandler>()->onClick.push_back([weak] {
        if (SaveRefusedNotice* n = weak.Get())
            n->Dismiss();
    });
    return notice;
}
