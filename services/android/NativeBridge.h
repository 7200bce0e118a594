// How the services layer reaches native platform classes by name (JNI on a phone; fakes in tests).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/android/NativeArg.h"

namespace larkspur::fennel::android {

// Every handle the bridge gives out is ours until we Release it. Calls on kNoHandle do nothing and
// give the neutral value. Used from the main loop only.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;

    // The class of that name ("com.larkspur.fennel.GameCenter"), or kNoHandle when there is none.
    virtual NativeHandle FindClass(std::string_view className) = 0;
    // A static method of a class that returns an object of the native type returnType.
    virtual NativeHandle CallStaticObject(NativeHandle cls, std::string_view method, std::string_view returnType,
                                          const NativeArgs& args) = 0;
    // A static method of a class that returns nothing.
    virtual void CallStaticVoid(NativeHandle cls, std::string_view method, const NativeArgs& args) = 0;
    // A new object of the class, made by its constructor that takes args.
    virtual NativeHandle NewObject(std::string_view className, const NativeArgs& args) = 0;

    // Instance methods, by what they return.
    virtual void CallVoid(NativeHandle object, std::string_view method, const NativeArgs& args) = 0;
    virtual bool CallBool(NativeHandle object, std::string_view method, const NativeArgs& args) = 0;
    virtual std::int64_t CallLong(NativeHandle object, std::string_view method, const NativeArgs& args) = 0;
    virtual double CallDouble(NativeHandle object, std::string_view method, const NativeArgs& args) = 0;
    virtual std::optional<std::string> CallString(NativeHandle object, std::string_view method,
                                                  const NativeArgs& args) = 0;

    // The application's current activity (type "android.app.Activity").
    virtual NativeHandle CurrentActivity() = 0;
    virtual void Release(NativeHandle handle) = 0;
    // The native side calls the proxy no more; a proxy does this before it goes away.
    virtual void DetachProxy(NativeProxy* proxy) = 0;

    // The object that the class's static "getInstance" returns; the class handle is released after
    // the call. kNoHandle, with one error line, when the class or its instance is missing.
    NativeHandle GetInstanceOf(std::string_view className);
};

}  // namespace larkspur::fennel::android
