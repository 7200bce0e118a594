// The window of the achievements and leaderboards the computer's services hold (the map).
#pragma once

namespace engine {
class GameObject;
}
class ServiceBoardWindow;

class BoardWindowTemplate {
public:
    static constexpr int kRows = 10;
    static ServiceBoardWindow* Build(engine::GameObject* canvasObj);
};
