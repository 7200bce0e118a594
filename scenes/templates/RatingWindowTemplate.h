// The rating prompt of the result screen and the map.
#pragma once

namespace engine {
class GameObject;
}
class RatingWindow;

class RatingWindowTemplate {
public:
    static constexpr const char* kName = "RatingWindow";
    static RatingWindow* Build(engine::GameObject* canvasObj);
};
