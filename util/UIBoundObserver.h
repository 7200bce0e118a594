// Reports where an interface element lies (bottom-left and top-right world corners) whenever its
// placement or size changes, for things that follow it (a highlight, a world effect).
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

class UIBoundObserver : public engine::Component {
public:
    std::vector<std::function<void(engine::Vector3, engine::Vector3)>> OnChange;

protected:
    void Update() override;

private:
    struct Bounds {
        engine::Vector3 min, max;
        bool operator==(const Bounds&) const = default;
    };
    std::optional<Bounds> Read() const;

    std::optional<Bounds> last_;  // none until the first report
};
