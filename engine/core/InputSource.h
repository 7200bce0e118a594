// Where the engine gets input from: polled once at the start of every frame. The base polls nothing,
// which is the headless source; a window backend pumps its events here and queues them for the
// event system.
#pragma once

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll() {}
};

}  // namespace engine
