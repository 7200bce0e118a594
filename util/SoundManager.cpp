/*
 * Plays effect sounds through audio sources that Setup adds to this object. Setup has to run
 * first: until then the source pointers are null and play calls do nothing. PlaySfx maps a type to
 * its named method, and those methods share PlayIfQuiet, which drops a sound whose source is busy.
 * Cell-open sounds choose among several clips on one source, so PlayCellOpen makes that check
 * itself.
 */
#include "util/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FoundObject.h"

namespace {

// Per engine: a sound is asked for many times a turn.
struct CurrentSoundManager {
    engine::FoundObject<SoundManager> found;
};

}  // namespace

SoundManager* SoundManager::Current() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->Service<CurrentSoundManager>().found.Get() : nullptr;
}

engine::AudioSource* SoundManager::AddSource(const engine::AudioClip* clip) {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->outputGroup = "Effect";
    return source;
}

// Meant to run once per object: each call adds six new sources and leaves earlier ones in place.
void SoundManager::Setup(const Clips& clips) {
    asButtonClick_ = AddSource(clips.buttonClick);
    asGemFound_ = AddSource(clips.gemFound);
    asBombExplode_ = AddSource(clips.bombExplode);
    asFlagCheck_ = AddSource(clips.flagCheck);
    asItemUse_ = AddSource(clips.itemUse);
    // No fixed clip, because PlayCellOpen passes one with each sound.
    asCellOpen_ = AddSource(nullptr);
    acCellOpen_ = clips.cellOpen;
}

void SoundManager::PlayIfQuiet(engine::AudioSource* source) {
    if (source && !source->isPlaying())
        source->Play();
}

void SoundManager::PlayButtonClick() { PlayIfQuiet(asButtonClick_); }
void SoundManager::PlayGemFound() { PlayIfQuiet(asGemFound_); }
void SoundManager::PlayBombExplode() { PlayIfQuiet(asBombExplode_); }
void SoundManager::PlayFlagCheck() { PlayIfQuiet(asFlagCheck_); }
void SoundManager::PlayItemUse() { PlayIfQuiet(asItemUse_); }

void SoundManager::PlaySfx(SfxType type) {
    switch (type) {
    case SfxType::ButtonClick: PlayButtonClick(); break;
    case SfxType::GemFound: PlayGemFound(); break;
    case SfxType::BombExplode: PlayBombExplode(); break;
    case SfxType::FlagCheck: PlayFlagCheck(); break;
    case SfxType::ItemUse: PlayItemUse(); break;
    case SfxType::None: break;
    }
}

void SoundManager::PlayCellOpen(int index) {
    // The empty list must be ruled out here: last would be -1, and std::clamp requires its lower
    // bound not to exceed the upper.
    if (!asCellOpen_ || asCellOpen_->isPlaying() || acCellOpen_.empty())
        return;
    const int last = static_cast<int>(acCellOpen_.size()) - 1;
    // With five clips, index 7 plays clip 4 and index -1 plays clip 0.
    asCellOpen_->PlayOneShot(acCellOpen_[static_cast<std::size_t>(std::clamp(index, 0, last))]);
}
