// The language the interface's texts are in now, by the name the font list tags its families
// with; the renderer draws with that language's fonts first. Empty keeps the list's own order.
#pragma once
#include <string>

namespace engine {

struct TextLanguage {
    std::string name;
};

}  // namespace engine
