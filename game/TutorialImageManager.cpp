/*
 * Searches the pictures in list order, skipping empty slots and matching upper and lower case
 * exactly.
 */
#include "game/TutorialImageManager.h"

#include "engine/ui/Sprite.h"

const engine::Sprite* TutorialImageManager::GetTutorialSprite(std::string_view imageName) const {
    for (const engine::Sprite* s : tutorials)
        if (s && s->name == imageName)
            return s;
    return nullptr;
}
