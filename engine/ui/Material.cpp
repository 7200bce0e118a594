/*
 * Stores a material's floats in an unsorted list searched from the front. Setting a known name
 * overwrites its value, so a name occurs once and the first match is the only one.
 */
#include "engine/ui/Material.h"

#include <algorithm>

namespace engine {

void Material::SetFloat(const std::string& name, float value) {
    auto it = std::find_if(floats_.begin(), floats_.end(), [&](const auto& f) { return f.first == name; });
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace_back(name, value);
}

std::optional<float> Material::GetFloat(const std::string& name) const {
    auto it = std::find_if(floats_.begin(), floats_.end(), [&](const auto& f) { return f.first == name; });
    if (it == floats_.end())
        return std::nullopt;
    return it->second;
}

}  // namespace engine
