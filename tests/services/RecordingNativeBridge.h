// A NativeBridge that records every call, hands out numbered handles and tracks which are still held.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/android/NativeBridge.h"
#include "services/android/NativeProxy.h"

namespace fennel_test {

using larkspur::fennel::android::kNoHandle;
using larkspur::fennel::android::NativeArg;
using larkspur::fennel::android::NativeArgs;
using larkspur::fennel::android::NativeHandle;
using larkspur::fennel::android::NativeObject;
using larkspur::fennel::android::NativeProxy;

// One flat record serves every kind of call, and the parts a kind has no use for stay empty or
// kNoHandle. Releasing handle 3 is stored as Release, target 3, two empty strings, no arguments
// and no result. The bridge fills it by position, so the order of the members matters.
struct NativeCall {
    enum class Kind : int { FindClass, CallStatic, NewObject, Call, CurrentActivity, Release, DetachProxy };
    Kind kind;
    NativeHandle target = kNoHandle;  // the class or object called on, or the handle released
    std::string name;                 // class name (FindClass, NewObject) or method name
    std::string returns;              // "void", "bool", "long", "double", "String" or an object type
    NativeArgs args;
    NativeHandle result = kNoHandle;  // the handle given out, if any
};

// Calls that hand out a handle take it from Give first and log it as the result. Instance calls go
// through Record, and those with a value then look it up with Answer. A test sets the answers
// beforehand and reads calls, held and proxies afterwards.
class RecordingNativeBridge final : public larkspur::fennel::android::NativeBridge {
public:
    std::vector<NativeCall> calls;
    std::map<NativeHandle, std::string> held;  // handles given out and not yet released, with what they are
    std::set<std::string> missingClasses;
    // Filled by Record from the arguments of instance calls. The pointers are not owned, and a
    // proxy passed twice is listed twice until DetachProxy takes it out.
    std::vector<NativeProxy*> proxies;  // every proxy passed in an argument
    // Answers of instance methods by "method/first text argument", else by "method".
    std::map<std::string, bool> bools;
    std::map<std::string, std::int64_t> longs;
    std::map<std::string, double> doubles;
    std::map<std::string, std::string> strings;
    // Goes up when a released handle is not in held, for example on the second release of the same
    // handle.
    int releasesOfUnknown = 0;

    NativeHandle FindClass(std::string_view className) override {
        // A missing class never reaches Give, so it uses up no number and leaves nothing in held.
        // The lookup is still logged, with kNoHandle as its result.
        const NativeHandle h = missingClasses.count(std::string(className)) ? kNoHandle : Give("class " + std::string(className));
        calls.push_back({NativeCall::Kind::FindClass, kNoHandle, std::string(className), "", {}, h});
        return h;
    }
    NativeHandle CallStaticObject(NativeHandle cls, std::string_view method, std::string_view returnType,
                                  const NativeArgs& args) override {
        const NativeHandle h = Give(std::string(returnType) + " from " + std::string(method));
        // The key is the return type, not the class handle called on, since the handle carries no
        // name here. A later getInstance of the same type replaces the earlier entry.
        if (method == "getInstance")
            instances_[std::string(returnType)] = h;
        calls.push_back({NativeCall::Kind::CallStatic, cls, std::string(method), std::string(returnType), args, h});
        return h;
    }
    void CallStaticVoid(NativeHandle cls, std::string_view method, const NativeArgs& args) override {
        calls.push_back({NativeCall::Kind::CallStatic, cls, std::string(method), "void", args, kNoHandle});
    }
    NativeHandle NewObject(std::string_view className, const NativeArgs& args) override {
        const NativeHandle h = Give("new " + std::string(className));
        calls.push_back({NativeCall::Kind::NewObject, kNoHandle, std::string(className), "", args, h});
        return h;
    }
    void CallVoid(NativeHandle object, std::string_view method, const NativeArgs& args) override {
        Record(object, method, "void", args);
    }
    bool CallBool(NativeHandle object, std::string_view method, const NativeArgs& args) override {
        // Logged before the answer is looked up, so a call shows in the record even when the test
        // set no answer for it.
        Record(object, method, "bool", args);
        return Answer(bools, method, args).value_or(false);
    }
    std::int64_t CallLong(NativeHandle object, std::string_view method, const NativeArgs& args) override {
        Record(object, method, "long", args);
        return Answer(longs, method, args).value_or(0);
    }
    double CallDouble(NativeHandle object, std::string_view method, const NativeArgs& args) override {
        Record(object, method, "double", args);
        return Answer(doubles, method, args).value_or(0.0);
    }
    std::optional<std::string> CallString(NativeHandle object, std::string_view method, const NativeArgs& args) override {
        Record(object, method, "String", args);
        // No default is put in here: nullopt means that no answer was set, which differs from an
        // answer that is an empty string.
        return Answer(strings, method, args);
    }
    NativeHandle CurrentActivity() override {
        // Each request gives a new handle, so two calls leave two entries in held and need two
        // releases.
        const NativeHandle h = Give("activity");
        calls.push_back({NativeCall::Kind::CurrentActivity, kNoHandle, "", "", {}, h});
        return h;
    }
    void Release(NativeHandle handle) override {
        // Logged before held is checked, so the release of an unknown handle is in calls as well
        // as in the count.
        calls.push_back({NativeCall::Kind::Release, handle, "", "", {}, kNoHandle});
        if (held.erase(handle) == 0)
            ++releasesOfUnknown;
    }
    void DetachProxy(NativeProxy* proxy) override {
        calls.push_back({NativeCall::Kind::DetachProxy, kNoHandle, "", "", {proxy}, kNoHandle});
        // Removes every copy of the pointer, however often it was passed; one that is not listed
        // changes nothing.
        std::erase(proxies, proxy);
    }

    // The instance the class's latest "getInstance" gave out, or kNoHandle.
    NativeHandle InstanceOf(std::string_view className) const {
        // Release does not touch instances_, so the handle returned here may no longer be in held.
        const auto it = instances_.find(std::string(className));
        return it == instances_.end() ? kNoHandle : it->second;
    }
    // Instance-method calls on one object, in order.
    std::vector<NativeCall> CallsOn(NativeHandle object) const {
        // Copies the records, so the result stays usable after calls grows or is cleared.
        std::vector<NativeCall> found;
        for (const NativeCall& c : calls)
            if (c.kind == NativeCall::Kind::Call && c.target == object)
                found.push_back(c);
        return found;
    }

private:
    // The single source of handles. Numbers count up from 1 and are not reused after a release, so
    // an old handle cannot be mistaken for a newer one.
    NativeHandle Give(std::string what) {
        const NativeHandle h = next_++;
        held.emplace(h, std::move(what));
        return h;
    }
    void Record(NativeHandle object, std::string_view method, std::string returns, const NativeArgs& args) {
        // get_if gives null for an argument of another type, so only proxies are collected, in
        // argument order.
        for (const NativeArg& a : args)
            if (NativeProxy* const* p = std::get_if<NativeProxy*>(&a))
                proxies.push_back(*p);
        calls.push_back({NativeCall::Kind::Call, object, std::string(method), std::move(returns), args, kNoHandle});
    }
    // The narrower key wins. For method "getInt" with first argument "coins", "getInt/coins" is
    // tried, then "getInt". Later arguments play no part, and a first argument that is not text
    // goes straight to the plain name. With neither key set the result is nullopt, which the bool,
    // long and double calls turn into false, 0 and 0.0.
    template <class T>
    static std::optional<T> Answer(const std::map<std::string, T>& answers, std::string_view method, const NativeArgs& args) {
        if (!args.empty())
            if (const std::string* key = std::get_if<std::string>(&args[0]))
                if (auto it = answers.find(std::string(method) + "/" + *key); it != answers.end())
                    return it->second;
        if (auto it = answers.find(std::string(method)); it != answers.end())
            return it->second;
        return std::nullopt;
    }

    NativeHandle next_ = 1;
    std::map<std::string, NativeHandle> instances_;  // by class name, kept when calls is cleared
};

}  // namespace fennel_test
