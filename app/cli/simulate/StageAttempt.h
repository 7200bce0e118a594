// One bot attempt at a stage in this process, started and played exactly as
// `deepfold-cli play --stage N --bot --seed S` plays it, boiled down to what a balance report counts.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/cli/play/PlayBot.h"
#include "engine/ui/SpriteSizes.h"

class TableManager;

namespace cli {

class StageAttempt {
public:
    // What an attempt came to.
    struct Outcome {
        bool success = false;
        int stars = 0;  // 0 to 3
        int score = 0;
        int clicksLeft = 0;
        int turns = 0;
        int findGem = 0;
        int findMine = 0;
        int explodeMine = 0;
        double gameSeconds = 0;  // game time from entering the stage to its end
        double wallSeconds = 0;  // the whole attempt, start-up and end included
        std::string problem;     // why the stage could not be played to its end; empty when it was
    };

    // What every attempt's engine shares read-only, read once from the data folder and asset pack.
    struct Shared {
        std::shared_ptr<const engine::SpriteSizes> sprites;
        std::shared_ptr<const TableManager> tables;
    };

    // The data folder (none: the game's own), the bot's style, and what was read of it once.
    StageAttempt(std::optional<std::string> data, PlayBot::Style style, Shared shared)
        : data_(std::move(data)), style_(style), shared_(std::move(shared)) {}

    Outcome Play(int stage, std::uint64_t seed) const;

private:
    std::optional<std::string> data_;
    PlayBot::Style style_;
    Shared shared_;
};

}  // namespace cli
