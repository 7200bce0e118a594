/*
 * Keeps named volume settings in dB and turns them into the linear gain of a sound group. The
 * settings live in a MixerState held by the running engine, which the static methods other than
 * DecibelToGain look up through State(). Groups refer to parameters by name only, so a group may
 * be bound before its parameter is exposed; until then GroupGain leaves that parameter out.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr float kSilentDb = -80;

// One engine's mixer settings; a fresh engine starts with full volume everywhere.
struct MixerState {
    std::vector<std::pair<std::string, float>> params{{"MasterVolume", 0}, {"EffectVolume", 0}, {"MusicVolume", 0}};
    // One group can appear in several pairs, one for each parameter it follows.
    std::vector<std::pair<std::string, std::string>> groups{{"Effect", "EffectVolume"}, {"Music", "MusicVolume"}};

    float* Find(std::string_view param) {
        for (auto& [name, dB] : params)
            if (name == param)
                return &dB;
        return nullptr;
    }
};

// Null when no engine runs; callers then change nothing or return a fallback.
MixerState* State() {
    Engine* e = Engine::Current();
    return e ? &e->Service<MixerState>() : nullptr;
}

}  // namespace

bool AudioMixer::SetFloat(const std::string& param, float dB) {
    MixerState* s = State();
    float* value = s ? s->Find(param) : nullptr;
    if (!value) {
        Debug::LogWarning("AudioMixer.SetFloat: \"" + param + "\" is not an exposed parameter");
        return false;
    }
    *value = dB;
    return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& param) {
    MixerState* s = State();
    const float* value = s ? s->Find(param) : nullptr;
    if (!value)
        return std::nullopt;
    return *value;
}

void AudioMixer::Expose(const std::string& param, float dB) {
    if (MixerState* s = State(); s && !s->Find(param))
        s->params.emplace_back(param, dB);
}

void AudioMixer::BindGroup(const std::string& group, const std::string& param) {
    MixerState* s = State();
    if (!s)
        return;
    // Binding replaces every parameter the group followed.
    std::erase_if(s->groups, [&](const auto& g) { return g.first == group; });
    s->groups.emplace_back(group, param);
}

void AudioMixer::AddGroupParameter(const std::string& group, const std::string& param) {
    MixerState* s = State();
    if (!s)
        return;
    // A repeated pair would apply the same parameter twice and square its gain.
    for (const auto& [name, bound] : s->groups)
        if (name == group && bound == param)
            return;
    s->groups.emplace_back(group, param);
}

float AudioMixer::DecibelToGain(float dB) {
    // The negated comparison also sends NaN to 0; above the limit, -20 dB gives 0.1.
    if (!(dB > kSilentDb))
        return 0;
    return std::pow(10.0f, dB / 20);
}

float AudioMixer::GroupGain(std::string_view group) {
    MixerState* s = State();
    if (!s)
        return 1;
    const float* master = s->Find("MasterVolume");
    // A group with no binding plays at the master gain alone; with master and group parameter both
    // at -20 dB the result is 0.1 × 0.1 = 0.01.
    float gain = master ? DecibelToGain(*master) : 1;
    for (const auto& [name, param] : s->groups)
        if (name == group)
            if (const float* dB = s->Find(param))
                gain *= DecibelToGain(*dB);
    return gain;
}

}  // namespace engine
