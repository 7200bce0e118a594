/*
 * Plays music and interface sounds through two sources, each sent to its own mixer group. OnAwake
 * has to run first, since it creates the sources and restores the stored volumes. PlayMusic runs
 * FadeTo as a routine, and the handle in musicRoutine lets a newer request or StopMusic cancel it.
 * Mute changes go through SetParam to both the mixer and the preference store, while Muted reads
 * the mixer alone.
 */
#include "services/extensions/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

namespace larkspur::fennel::extensions {

void AudioManager::OnAwake() {
    engine::AudioMixer::Expose(paramVolumeMusic);
    engine::AudioMixer::Expose(paramVolumeSound);
    // The game's "Music" group is already bound to its music setting; the services' mute is added on
    // top, and interface sounds also obey the game's effect setting.
    engine::AudioMixer::AddGroupParameter(groupMusic, paramVolumeMusic);
    engine::AudioMixer::BindGroup(groupSound, paramVolumeSound);
    engine::AudioMixer::AddGroupParameter(groupSound, "EffectVolume");
    // The game's own effects (the board, the windows' clicks) go quiet with the sound switch too.
    engine::AudioMixer::AddGroupParameter("Effect", paramVolumeSound);

    sourceMusic = gameObject().AddComponent<engine::AudioSource>();
    sourceMusic->outputGroup = groupMusic;
    sourceUI = gameObject().AddComponent<engine::AudioSource>();
    sourceUI->outputGroup = groupSound;

    // With nothing stored the level is 0 dB, which counts as not muted.
    for (const std::string* param : {&paramVolumeMusic, &paramVolumeSound})
        engine::AudioMixer::SetFloat(*param, engine::PlayerPrefs::GetFloat(*param, 0));
}

void AudioManager::PlayMusic(const engine::AudioClip* clip, float volume, float fadeOutTime) {
    if (!sourceMusic || sourceMusic->clip == clip)
        return;
    // Only one fade may drive the source's volume, so a running one is stopped before the next
    // starts.
    StopRoutine(musicRoutine);
    musicRoutine = StartRoutine(FadeTo(clip, volume, fadeOutTime));
}

engine::Routine AudioManager::FadeTo(const engine::AudioClip* clip, float volume, float fadeOutTime) {
    const float startVolume = sourceMusic->volume;
    double elapsed = 0;
    // The volume falls in a straight line from where it stood: from 0.8 with a fade of 2 seconds,
    // it is 0.8 * (1 - 0.25) = 0.6 after half a second. A fade time of 0 skips the loop, and with
    // it the division.
    while (elapsed < fadeOutTime) {
        sourceMusic->volume = startVolume * static_cast<float>(1 - elapsed / fadeOutTime);
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
    }
    sourceMusic->clip = clip;
    sourceMusic->volume = volume;
    sourceMusic->loop = true;
    sourceMusic->Play();
    musicRoutine = {};
}

void AudioManager::StopMusic() {
    StopRoutine(musicRoutine);
    musicRoutine = {};
    if (sourceMusic) {
        sourceMusic->Stop();
        // Were the clip left on the source, PlayMusic would take the same piece as already there
        // and return without starting it.
        sourceMusic->clip = nullptr;
    }
}

void AudioManager::PlayUISound(const engine::AudioClip* clip, float volume) {
    if (sourceUI)
        sourceUI->PlayOneShot(clip, volume);
}

void AudioManager::SetParam(const std::string& param, bool mute) {
    const float dB = mute ? kMutedDb : 0;
    engine::AudioMixer::SetFloat(param, dB);
    engine::PlayerPrefs::SetFloat(param, dB);
    engine::PlayerPrefs::Save();
}

bool AudioManager::Muted(const std::string& param) const {
    const auto dB = engine::AudioMixer::GetFloat(param);
    // A level other than 0 dB counts as muted, so -80 does and -10 would too. A parameter for
    // which the mixer gives no value counts as not muted.
    return dB && *dB != 0;
}

bool AudioManager::MuteMusic() const { return Muted(paramVolumeMusic); }
void AudioManager::SetMuteMusic(bool mute) { SetParam(paramVolumeMusic, mute); }
bool AudioManager::MuteSound() const { return Muted(paramVolumeSound); }
void AudioManager::SetMuteSound(bool mute) { SetParam(paramVolumeSound, mute); }

void AudioManager::SetMute(Group group, bool mute) {
    switch (group) {
    case Group::Music: SetMuteMusic(mute); break;
    case Group::Sound: SetMuteSound(mute); break;
    }
}

bool AudioManager::GetMute(Group group) const {
    switch (group) {
    case Group::Music: return MuteMusic();
    case Group::Sound: return MuteSound();
    }
    // Reached only by a number cast to Group that is neither 0 nor 1.
    return false;
}

}  // namespace larkspur::fennel::extensions
