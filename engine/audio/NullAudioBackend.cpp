/*
 * Simulates playback with timestamps: Play gives each voice an end time and IsPlaying compares it
 * with the unscaled clock, so nothing has to run when a sound ends. An ended voice stays in
 * voices_ until Stop erases it or the next Play sweeps it out, which is why PlayingCount and
 * VolumesOf ask IsPlaying about each entry.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"

namespace engine {

NullAudioBackend* NullAudioBackend::Installed() {
    AudioOutput* out = AudioOutput::Current();
    return out ? dynamic_cast<NullAudioBackend*>(&out->backend()) : nullptr;
}

AudioBackend::Voice NullAudioBackend::Play(const PlayRequest& r) {
    const double now = Time::unscaledTime();
    // Ended voices go here, so a long run does not pile them up.
    std::erase_if(voices_, [&](const auto& v) { return now >= v.second.end - kWaitTolerance; });
    // A clip of 2 s started at 10 ends at 12. A negative length counts as 0, and infinity keeps a
    // looping voice out of the sweep above.
    const double end = r.loop ? std::numeric_limits<double>::infinity() : now + std::max(0.0f, r.clip->length);
    if (recording_)
        played_.push_back({r.clip->name, r.source, r.source ? r.source->name() : std::string(), now, r.volume,
                           r.loop, r.oneShot, r.group});
    const Voice v = next_++;
    voices_.emplace(v, Live{end, r.volume, r.source});
    return v;
}

void NullAudioBackend::Stop(Voice voice) { voices_.erase(voice); }

bool NullAudioBackend::IsPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Time::unscaledTime() < it->second.end - kWaitTolerance;
}

void NullAudioBackend::SetVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = volume;
}

// Counts only what was recorded since the last ClearPlayed, so it stays 0 until Record is called.
int NullAudioBackend::PlayCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(), [&](const Played& p) { return p.clip == clip; }));
}

int NullAudioBackend::PlayingCount() const {
    int n = 0;
    for (const auto& [voice, live] : voices_)
        n += IsPlaying(voice) ? 1 : 0;
    return n;
}

}  // namespace engine

namespace engine {

std::vector<float> NullAudioBackend::VolumesOf(const AudioSource* source) const {
    std::vector<float> volumes;
    // The map is ordered by voice number and numbers are handed out rising, so the volumes come
    // out oldest first.
    for (const auto& [voice, live] : voices_)
        if (live.source == source && IsPlaying(voice))
            volumes.push_back(live.volume);
    return volumes;
}

}  // namespace engine
