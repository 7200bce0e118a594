/*
 * Keeps each mask listed in the engine's CanvasList, where the pointer's raycast looks it up,
 * until destroyed.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasList.h"

namespace engine {

void RectMask2D::Awake() { Engine::Current()->Service<CanvasList>().masks.push_back(this); }

void RectMask2D::OnDestroy() { std::erase(Engine::Current()->Service<CanvasList>().masks, this); }

}  // namespace engine
