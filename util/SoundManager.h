// The game's effect sounds, one audio source per kind. A sound asked for while its source still
// plays is dropped, so a burst of finds in one turn is heard once.
#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

class SoundManager : public engine::Component {
public:
    enum class SfxType : int { None = 0, ButtonClick = 1, GemFound = 2, BombExplode = 3, FlagCheck = 4, ItemUse = 5 };

    struct Clips {
        const engine::AudioClip* buttonClick = nullptr;
        const engine::AudioClip* gemFound = nullptr;
        const engine::AudioClip* bombExplode = nullptr;
        const engine::AudioClip* flagCheck = nullptr;
        const engine::AudioClip* itemUse = nullptr;
        std::vector<const engine::AudioClip*> cellOpen;
    };

    // The one the resource holder carries, or null when none lives.
    static SoundManager* Current();

    // Adds one source per kind on this object, routed to the "Effect" group.
    void Setup(const Clips& clips);

    void PlaySfx(SfxType type);
    void PlayButtonClick();
    void PlayGemFound();
    void PlayBombExplode();
    void PlayFlagCheck();
    void PlayItemUse();
    // The cell-open clip of that index, clamped to the clips there are.
    void PlayCellOpen(int index);

    engine::AudioSource* asButtonClick_ = nullptr;
    engine::AudioSource* asGemFound_ = nullptr;
    engine::AudioSource* asBombExplode_ = nullptr;
    engine::AudioSource* asFlagCheck_ = nullptr;
    engine::AudioSource* asItemUse_ = nullptr;
    engine::AudioSource* asCellOpen_ = nullptr;
    std::vector<const engine::AudioClip*> acCellOpen_;

private:
    engine::AudioSource* AddSource(const engine::AudioClip* clip);
    static void PlayIfQuiet(engine::AudioSource* source);
};
