// The one-time word to the player that the progress is not being kept: shown over whatever screen
// is up when the preference store first refuses a save (locked by another program, read-only
// folder), for a few seconds or until tapped. It lives for the whole run.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SaveRefusedNotice : public engine::Component {
public:
    static constexpr const char* kTextKey = "save.refused";
    static constexpr double kShowSeconds = 6;

    // The banner it shows and hides, hidden until the first refused save, and its sentence.
    void SetBanner(engine::GameObject* banner, engine::Text* sentence);
    // The player tapped it.
    void Dismiss();
    bool Shown() const { return shown_; }

protected:
    void Update() override;
    // A refused save is noticed in the frame after it.
    bool UpdateIdle() const override;

private:
    engine::Routine HideLater();

    engine::WeakRef<engine::GameObject> banner_;
    engine::WeakRef<engine::Text> sentence_;
    bool shown_ = false;  // once a run
};
