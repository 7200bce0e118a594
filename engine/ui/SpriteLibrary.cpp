#include "engine/ui/SpriteLibrary.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
namespace {

// Sprites are never freed, so the addresses handed out stay good for the whole run.
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Sprites() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    return sprites;
}

}  // namespace

const Sprite* SpriteLibrary::Get(std::string_view name) {
    if (name.empty())
        return nullptr;
    auto& sprites = Sprites();
    auto it = sprites.find(name);
    if (it == sprites.end())
        it = sprites.emplace(std::string(name), std::make_unique<Sprite>(Sprite{std::string(name)})).first;
    return it->second.get();
}

bool SpriteLibrary::Register(Sprite sprite) {
    if (sprite.name.empty())
        return false;
    Sprite* known = const_cast<Sprite*>(Get(sprite.name));
    *known = std::move(sprite);
    return true;
}

void SpriteLibrary::Clear() {
    for (auto& [name, sprite] : Sprites())
        *sprite = Sprite{name};
}

}  // namespace engine
