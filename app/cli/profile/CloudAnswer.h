// Sits beside the game manager and keeps the saved-games service's last answer, which the game
// itself reads only as "done": a tool needs to tell a failure from a success.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace cli {

class CloudAnswer : public engine::Component {
public:
    // The answer's "error", or none when it reported none; empty until an answer came.
    const std::optional<std::string>& Answer() const { return answer_; }
    std::optional<std::string> Error() const;
    bool HasData() const;
    // What makes the answer's data no whole save of this game ("it is empty", ...), or none.
    std::optional<std::string> SaveProblem() const;

protected:
    void Awake() override;

private:
    std::optional<std::string> answer_;
};

}  // namespace cli
