// A renderer's material: named float parameters that its shader reads ("_Min", "_Size").
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Material {
public:
    void SetFloat(const std::string& name, float value);
    // The value set under that name, or none.
    std::optional<float> GetFloat(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return GetFloat(name).has_value(); }

private:
    std::vector<std::pair<std::string, float>> floats_;  // a handful per material; a list beats a map
};

}  // namespace engine
