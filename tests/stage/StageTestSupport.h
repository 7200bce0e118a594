// Helpers for the stage and layout tests: the game's logger lines captured, interface objects made
// in one call.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "util/LogWrapper.h"

namespace stagetest {

// Every message the game's logger writes while it lives (the whole line, stamp and tag included).
class GameLog {
public:
    GameLog() {
        LogWrapper::Instance().SetExtLogFunc([this](const std::string& l) { lines_.push_back(l); });
    }
    ~GameLog() { LogWrapper::Instance().SetExtLogFunc(nullptr); }
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // Lines with that tag ("Err!", "Info", "Warn") ending in exactly that message.
    int Count(std::string_view tag, std::string_view msg) const {
        const std::string tail = "[" + std::string(tag) + "] " + std::string(msg) + "\n";
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
            return l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
        }));
    }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

inline engine::Text* MakeText(std::string name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create(std::move(name), parent)->AddComponent<engine::Text>();
}

inline engine::Image* MakeImage(std::string name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create(std::move(name), parent)->AddComponent<engine::Image>();
}

}  // namespace stagetest
