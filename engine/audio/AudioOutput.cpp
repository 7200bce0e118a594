/*
 * The constructor and SetBackend both fall back to a NullAudioBackend, so backend() has an object
 * to dereference.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {

AudioOutput::AudioOutput() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioOutput::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

}  // namespace engine
