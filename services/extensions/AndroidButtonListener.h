// Hands the device's back key (Escape) and menu key to the screen element on top: the handler that
// became active last.
#pragma once
#include <vector>

#include "engine/core/WeakRef.h"
#include "services/util/SingletonComponent.h"

namespace larkspur::fennel::extensions {

class AndroidButtonHandler;

class AndroidButtonListener : public util::SingletonComponent<AndroidButtonListener> {
public:
    // The live listener, without creating one.
    static AndroidButtonListener* Existing();

    void Push(AndroidButtonHandler* handler);
    void Remove(AndroidButtonHandler* handler);
    // The handler that hears the keys now, or null.
    AndroidButtonHandler* Top() const;
    int Count() const { return static_cast<int>(handlers.size()); }

protected:
    void Update() override;
    // It answers keys only, and keys come with input, which a frame is never passed over with.
    bool UpdateIdle() const override { return true; }

private:
    std::vector<engine::WeakRef<AndroidButtonHandler>> handlers;  // a stack: last = top
};

}  // namespace larkspur::fennel::extensions
