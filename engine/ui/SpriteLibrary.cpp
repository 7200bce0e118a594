#include "engine/ui/SpriteLibrary.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/SpriteSizes.h"

namespace engine {
namespace {

struct Library {
    explicit Library(Engine& e) : shared(e.def().sprites) {}

    const Sprite* Shared(std::string_view name) const {
        if (!shared)
            return nullptr;
        auto it = shared->find(name);
        return it == shared->end() ? nullptr : &it->second;
    }

    std::shared_ptr<const SpriteSizes> shared;  // kept alive while the engine hands out its sprites
    // Never freed before the engine, so the addresses handed out stay good for its whole run.
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> own;
};

Library& Current() { return Engine::Required("SpriteLibrary").Service<Library>(); }

}  // namespace

const Sprite* SpriteLibrary::Get(std::string_view name) {
    if (name.empty())
        return nullptr;
    Library& lib = Current();
    if (const Sprite* s = lib.Shared(name))
        return s;
    auto it = lib.own.find(name);
    if (it == lib.own.end())
        it = lib.own.emplace(std::string(name), std::make_unique<Sprite>(Sprite{std::string(name)})).first;
    return it->second.get();
}

bool SpriteLibrary::Register(Sprite sprite) {
    if (sprite.name.empty() || Current().Shared(sprite.name))
        return false;
    Sprite* known = const_cast<Sprite*>(Get(sprite.name));
    *known = std::move(sprite);
    return true;
}

}  // namespace engine
