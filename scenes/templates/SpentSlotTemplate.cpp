/*
 * Keeps one shared template that holds just the spent-cell picture, drawn at the cells' own order,
 * with no clip or script.
 */
#include "scenes/templates/SpentSlotTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "scenes/SpriteNames.h"
#include "scenes/templates/EffectClip.h"

const engine::Template& SpentSlotTemplate::Get() {
    static const engine::Template tpl(kName, [](engine::GameObject& root) {
        EffectClip::Picture(root, SpriteNames::kCellSpent, EffectClip::kOrderCell);
    });
    return tpl;
}
