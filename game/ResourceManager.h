// The shared picture holders (cells, effects, icons, tutorial, map, monsters) and the sound manager,
// alive for the whole run beside the game manager.
#pragma once
#include <string_view>

#include "tables/GameTypes.h"
#include "util/SingletonComponent.h"

namespace engine {
struct Sprite;
}
class CellSpriteManager;
class EffectManager;
class SoundManager;
class IconImageManager;
class MonsterImageManager;
class StageMapImageManager;
class TutorialImageManager;

class ResourceManager : public SingletonComponent<ResourceManager> {
public:
    static constexpr std::string_view singletonObjectName = "Resource Manager";

    // Set by the scene that builds the holders; null until then.
    CellSpriteManager* cellSpriteManager = nullptr;
    EffectManager* effectManager_ = nullptr;
    SoundManager* soundManager_ = nullptr;
    const engine::Sprite* sprResourceError = nullptr;  // shown when a lookup fails
    IconImageManager* iconManager = nullptr;
    StageMapImageManager* stageMapImageManager_ = nullptr;
    TutorialImageManager* tutorialImageManager_ = nullptr;
    MonsterImageManager* monsterImageManager_ = nullptr;

    // The goods icon of (gt, id); sprResourceError when there is none.
    const engine::Sprite* GetIconSprite(GoodsType gt, int id) const;
    const engine::Sprite* GetShopGoodsIcon(int iconId) const;
    // The item bar's picture of item `id` in button state `state`; sprResourceError when there is none.
    const engine::Sprite* GetItemButtonSprite(ItemID id, int state) const;
    // The tutorial picture of that name; sprResourceError when there is none.
    const engine::Sprite* GetTutorialSprite(std::string_view imgName) const;
};
