// The window that lists what the computer's services hold: the achievements with their progress,
// or the best score of each leaderboard. The services send the list as a named message to the
// window's object (see desktop::GameCenterClient); the window fills its rows and shows itself.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

class ServiceBoardWindow : public engine::Component {
public:

    struct Row {
        engine::GameObject* row = nullptr;  // shown only with an entry
        engine::Text* name = nullptr;
        engine::Text* value = nullptr;
    };

    void SetPanel(engine::GameObject* panel) { panel_ = panel; }
    void SetTitle(engine::Text* title) { title_ = title; }
    void SetRows(std::vector<Row> rows, engine::Text* empty) {
        rows_ = std::move(rows);
        empty_ = empty;
    }

    // A JSON array of {"name", "value"} under the title of that key; a bad text shows no rows.
    void ShowList(const std::string& titleKey, const std::string& listJson);
    void WindowShowHide(bool show);
    bool IsActive() const;
    // How many rows show an entry.
    int Shown() const { return shown_; }

protected:
    void Awake() override;

private:
    engine::GameObject* panel_ = nullptr;
    engine::Text* title_ = nullptr;
    std::vector<Row> rows_;
    engine::Text* empty_ = nullptr;
    int shown_ = 0;
};
