/*
 * Deactivates the object at Awake on any other platform; nothing here reactivates it.
 */
#include "util/PlatformObject.h"

void PlatformObject::Awake() {
    if (engine::Application::Platform() != platform)
        gameObject().SetActive(false);
}
