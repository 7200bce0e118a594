// The services' player of music and interface sounds: one music source with a fade between pieces,
// one interface source for overlapping shots, and a mute switch per group kept in the preference store.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "services/util/SingletonComponent.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace larkspur::fennel::extensions {

class AudioManager : public util::SingletonComponent<AudioManager> {
public:
    enum class Group : int { Music = 0, Sound = 1 };

    static constexpr float kMutedDb = -80;

    // The mixer's output groups and their volume parameters (the parameters are also the keys of
    // the stored volumes).
    std::string groupMusic = "Music";
    std::string groupSound = "Sound";
    std::string paramVolumeMusic = "VolumeMusic";
    std::string paramVolumeSound = "VolumeSound";

    // Fades the current piece out over fadeOutTime seconds of unscaled time, then loops `clip`;
    // nothing when that clip is on the music source already.
    void PlayMusic(const engine::AudioClip* clip, float volume = 1, float fadeOutTime = 1);
    void StopMusic();
    // Once, over whatever the interface source plays.
    void PlayUISound(const engine::AudioClip* clip, float volume = 1);

    void SetMute(Group group, bool mute);
    bool GetMute(Group group) const;
    bool MuteMusic() const;
    void SetMuteMusic(bool mute);
    bool MuteSound() const;
    void SetMuteSound(bool mute);

    engine::AudioSource* SourceMusic() const { return sourceMusic; }
    engine::AudioSource* SourceUI() const { return sourceUI; }
    bool IsFading() const { return musicRoutine.Running(); }

protected:
    void OnAwake() override;

private:
    engine::Routine FadeTo(const engine::AudioClip* clip, float volume, float fadeOutTime);
    bool Muted(const std::string& param) const;
    static void SetParam(const std::string& param, bool mute);

    engine::AudioSource* sourceMusic = nullptr;
    engine::AudioSource* sourceUI = nullptr;
    engine::RoutineHandle musicRoutine;
};

}  // namespace larkspur::fennel::extensions
