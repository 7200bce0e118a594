// The monsters' pictures, by kind (the BlockerTbl id): each kind's own picture and its hurt frame,
// and the two pictures of a life pip.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
}

class MonsterImageManager : public engine::Component {
public:
    // Kind `id`'s picture (hurt: its hurt frame); the resource holder's error picture for a kind
    // without one.
    const engine::Sprite* GetBlockerImage(int id, bool hurt) const;
    // A pip's picture: lit for a life left, dark for one spent.
    const engine::Sprite* GetLifeCell(bool enabled) const;

    // Set by the scene that builds the holders.
    std::vector<const engine::Sprite*> monsterImageList_;     // [id - 1]: kinds 1 … N
    std::vector<const engine::Sprite*> monsterHitImageList_;  // [id - 1], as monsterImageList_
    std::array<const engine::Sprite*, 2> monsterLifeCells_{};  // off, on
};
