// A plain object with one instance per engine, created on first use: two engines on two threads
// never share one.
#pragma once
#include "engine/core/Engine.h"

template <class T>
class Singleton {
public:
    static T& Instance() { return engine::Engine::Required("Singleton::Instance").Service<T>(); }

protected:
    Singleton() = default;
};
