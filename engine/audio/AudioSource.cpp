/*
 * Turns play, stop and volume calls into backend voices, looking the backend up through
 * AudioOutput::Current() on each call. Play and PlayOneShot both start their sound through Start;
 * the main voice sits in main_, and shots are kept with their scale so that Update can pass a
 * changed volume on to them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {
namespace {

AudioBackend* Backend() {
    AudioOutput* out = AudioOutput::Current();
    return out ? &out->backend() : nullptr;
}

}  // namespace

// Returns 0, the value for no voice, without a clip or a backend, or while the source is not
// enabled and active.
AudioBackend::Voice AudioSource::Start(const AudioClip* c, float scale, bool looping, bool oneShot) {
    AudioBackend* backend = Backend();
    if (!c || !backend || !isActiveAndEnabled())
        return 0;
    sentVolume_ = volume;
    return backend->Play({c, volume * scale, looping, oneShot, outputGroup, this});
}

void AudioSource::Play() {
    if (AudioBackend* backend = Backend(); backend && main_)
        backend->Stop(main_);
    // A refused start stores 0 here, so the voice stopped above is forgotten either way.
    main_ = Start(clip, 1, loop, false);
}

void AudioSource::PlayOneShot(const AudioClip* shot, float volumeScale) {
    AudioBackend* backend = Backend();
    if (!backend)
        return;
    // Shots that have ended are forgotten here, so the list stays as long as what plays.
    std::erase_if(shots_, [&](const auto& s) { return !backend->IsPlaying(s.first); });
    if (const AudioBackend::Voice v = Start(shot, volumeScale, false, true))
        shots_.emplace_back(v, volumeScale);
}

void AudioSource::Stop() {
    AudioBackend* backend = Backend();
    if (backend) {
        if (main_)
            backend->Stop(main_);
        for (const auto& s : shots_)
            backend->Stop(s.first);
    }
    main_ = 0;
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioBackend* backend = Backend();
    if (!backend)
        return false;
    return (main_ && backend->IsPlaying(main_)) ||
           std::any_of(shots_.begin(), shots_.end(), [&](const auto& s) { return backend->IsPlaying(s.first); });
}

void AudioSource::Update() {
    if (volume == sentVolume_)
        return;
    sentVolume_ = volume;
    if (AudioBackend* backend = Backend()) {
        if (main_)
            backend->SetVolume(main_, volume);
        // Each shot keeps its own scale: a volume of 0.5 and a scale of 0.8 give 0.4.
        for (const auto& s : shots_)
            backend->SetVolume(s.first, volume * s.second);
    }
}

}  // namespace engine
