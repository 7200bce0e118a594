// A sound from the asset pack: its name and length.
#pragma once
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.5f;  // seconds
};

}  // namespace engine
