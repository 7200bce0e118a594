// Which scene is loaded: its index among the registered builders and its name.
#pragma once
#include <string>

namespace engine {

struct Scene {
    int buildIndex = -1;  // -1 before the first load
    std::string name;

    bool IsValid() const { return buildIndex >= 0; }
};

}  // namespace engine
