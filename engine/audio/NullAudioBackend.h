// The silent backend: a sound "plays" for its clip's length of unscaled engine time (a looping one
// until stopped). Asked to, it records every sound played, so that a test can check what was heard;
// it does not by default, so that a long headless run does not pile them up.
#pragma once
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct Played {
        std::string clip;
        const AudioSource* source = nullptr;  // for comparison only; it may be gone
        std::string object;                   // the source's object name
        double time = 0;                      // unscaled engine time when it started
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
        std::string group;
    };

    // The installed backend when it is a NullAudioBackend; null otherwise or with no engine.
    static NullAudioBackend* Installed();

    Voice Play(const PlayRequest& request) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;

    // Records the sounds played from now on.
    void Record() { recording_ = true; }
    // What was recorded, oldest first.
    const std::vector<Played>& played() const { return played_; }
    // How many times a clip of that name was started.
    int PlayCount(std::string_view clip) const;
    void ClearPlayed() { played_.clear(); }
    // Voices playing now.
    int PlayingCount() const;
    // The volumes of the voices of that source playing now, oldest first.
    std::vector<float> VolumesOf(const AudioSource* source) const;

private:
    struct Live {
        double end;  // unscaled time; infinity while looping
        float volume;
        const AudioSource* source;
    };

    bool recording_ = false;
    std::vector<Played> played_;
    std::map<Voice, Live> voices_;  // by age; stopped voices are dropped
    Voice next_ = 1;
};

}  // namespace engine
