// Put on a canvas's object to switch its elements' pointer hits on and off: while it is disabled
// (or its object inactive) the canvas takes no pointer, as popups do with the screens behind them.
// A canvas without one always takes the pointer.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster final : public Component {};

}  // namespace engine
