// The detail panel of the result screen: taps, time, gems, mines and explosions of the attempt.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/StageResultInfo.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class DetailResultWindow : public engine::Component {
public:
    void SetTexts(engine::Text* tap, engine::Text* time, engine::Text* jewel, engine::Text* mine,
                  engine::Text* explosion) {
        tapValue_ = tap;
        timeValue_ = time;
        jewelValue_ = jewel;
        mineValue_ = mine;
        explosionValue_ = explosion;
    }
    // The panel shown and hidden; this component's own object when none is set.
    void SetPanel(engine::GameObject* panel) { panel_ = panel; }

    void SetDetailResult(const StageResultInfo& pr);
    void WindowShowHide(bool show);
    bool IsActive() const;

    // "m:ss.fff": 83456 ms gives "1:23.456".
    static std::string FormatElapsed(int elapsTick);

private:
    engine::GameObject* Panel() const;

    engine::Text* tapValue_ = nullptr;
    engine::Text* timeValue_ = nullptr;
    engine::Text* jewelValue_ = nullptr;
    engine::Text* mineValue_ = nullptr;
    engine::Text* explosionValue_ = nullptr;
    engine::GameObject* panel_ = nullptr;
};
