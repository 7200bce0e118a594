// What the facades do on a thread where no engine runs: the body runs on a thread of its own.
#pragma once
#include <functional>
#include <thread>

namespace testsupport {

inline void WithoutEngine(const std::function<void()>& body) { std::thread(body).join(); }

}  // namespace testsupport
