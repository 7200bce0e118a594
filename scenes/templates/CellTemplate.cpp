/*
 * Describes one board cell: the closed picture and collider on the root, a child for the mark, and
 * the Cell component that is wired to the mark's renderer and to the effect templates. The parts
 * are made before Cell so that they can be handed to it.
 */
#include "scenes/templates/CellTemplate.h"

#include "board/Cell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/BoxCollider2D.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/CellOpenEffectTemplate.h"
#include "scenes/templates/EffectClip.h"
#include "scenes/templates/GemFindEffectTemplate.h"
#include "scenes/templates/MineBoomEffectTemplate.h"
#include "scenes/templates/MineFindEffectTemplate.h"
#include "scenes/templates/SafeOpenEffectTemplate.h"
#include "scenes/templates/SwitchEffectTemplate.h"

const engine::Template& CellTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        root.transform().SetLocalScale({kScale, kScale, 1});
        EffectClip::Picture(root, SpriteNames::kCellClosed, EffectClip::kOrderCell);
        root.AddComponent<engine::BoxCollider2D>();  // the whole slot, 1 x 1 before the scale

        engine::GameObject* mark = engine::GameObject::Create("ItemSprite", &root);
        auto* markRenderer = EffectClip::Picture(*mark, "", EffectClip::kOrderCellMark);
        // The mark's object starts inactive, so a new cell shows only its cover.
        mark->SetActive(false);

        auto* cell = root.AddComponent<Cell>();
        cell->SetItemSprite(markRenderer);
        // The templates are told apart only by position: open, gem find, mine boom, mine find,
        // switch, safe open. Keep this order in step with Cell's parameters.
        cell->SetEffectTemplates(&CellOpenEffectTemplate::Get(), &GemFindEffectTemplate::Get(),
                                 &MineBoomEffectTemplate::Get(), &MineFindEffectTemplate::Get(),
                                 &SwitchEffectTemplate::Get(), &SafeOpenEffectTemplate::Get());
    });
    return tpl;
}
