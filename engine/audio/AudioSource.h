// Plays clips on its object: one main sound (Play) plus any number of overlapping shots (PlayOneShot),
// routed to a mixer group. Everything it plays stops when it is disabled or destroyed.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
public:
    // Plays `clip` from its start, replacing the main sound; nothing without a clip.
    void Play();
    // Plays the clip once over whatever plays, at volume × volumeScale.
    void PlayOneShot(const AudioClip* shot, float volumeScale = 1);
    // Stops the main sound and every shot.
    void Stop();
    // The main sound or a shot still plays.
    bool isPlaying() const;

    const AudioClip* clip = nullptr;
    float volume = 1;  // 0 … 1; changes reach the sounds playing at the next frame
    bool loop = false;
    std::string outputGroup = "Effect";

protected:
    void Update() override;
    bool UpdateIdle() const override { return volume == sentVolume_; }
    void OnDisable() override { Stop(); }

private:
    AudioBackend::Voice Start(const AudioClip* c, float scale, bool looping, bool oneShot);

    AudioBackend::Voice main_ = 0;
    std::vector<std::pair<AudioBackend::Voice, float>> shots_;  // voice, volume scale
    float sentVolume_ = 1;  // the volume the voices were last given
};

}  // namespace engine
