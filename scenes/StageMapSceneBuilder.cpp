#include "scenes/StageMapSceneBuilder.h"

#include "scenes/SceneCamera.h"

void StageMapSceneBuilder::Build() { SceneCamera::Create(); }
