/*
 * Switches the listed objects on or off once, at Start, skipping references whose object is gone.
 */
#include "util/DebugObjManager.h"

#include "engine/platform/Application.h"

void DebugObjManager::Start() {
    const bool debug = engine::Application::IsDevelopmentBuild();
    for (const auto& ref : debugOnlyObjects)
        if (engine::GameObject* go = ref.Get())
            go->SetActive(debug);
}
