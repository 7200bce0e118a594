// The base of everything that lives in a scene and can be referred to weakly.
#pragma once
#include <memory>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Expires when the object is freed; what a WeakRef watches.
    std::weak_ptr<const void> LifeToken() const { return life_; }

protected:
    Object() = default;
    ~Object() = default;

private:
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

}  // namespace engine
