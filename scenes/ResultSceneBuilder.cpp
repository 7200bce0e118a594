#include "scenes/ResultSceneBuilder.h"

#include "scenes/SceneCamera.h"

void ResultSceneBuilder::Build() { SceneCamera::Create(); }
