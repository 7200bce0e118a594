// The tip shown between the brief and the stage: a tutorial picture and a text; after 3.5 s the
// stage scene loads.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/BriefingData.h"

class TipWindow : public engine::Component {
public:
    static constexpr double kDisplaySec = 3.5;

    // The window's body: shown and hidden as the window.
    void SetPanel(engine::GameObject* panel) { panel_ = panel; }
    void SetParts(engine::Image* tipImage, engine::Text* tipText) {
        tipImage_ = tipImage;
        tipText_ = tipText;
    }
    engine::Image* TipImage() const { return tipImage_; }
    engine::Text* TipText() const { return tipText_; }

    void Init(const BriefingData& tip);
    // Map to stage.
    void GoGameStage();
    void WindowShowHide(bool show);
    bool IsActive() const;

private:
    engine::Routine GoAfterDisplay();

    engine::GameObject* panel_ = nullptr;
    engine::Image* tipImage_ = nullptr;
    engine::Text* tipText_ = nullptr;
    engine::RoutineHandle timer_;
};
