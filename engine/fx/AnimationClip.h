// An animation clip: a length, curves for position, scale and alpha, and events at given times that
// call a named operation on the animated object.
#pragma once
#include <string>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
};

// Straight lines between keys, flat before the first and after the last.
struct AnimationCurve {
    std::vector<Keyframe> keys;  // by time

    float Evaluate(float t) const;
    bool empty() const { return keys.empty(); }
};

struct AnimationEvent {
    float time = 0;
    std::string function;  // the message sent to the animated object
    int intParameter = 0;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    // Empty curves leave their value alone; position and scale are local.
    AnimationCurve positionX, positionY, scaleX, scaleY, alpha;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
