/*
 * Answers remote configuration lookups from a private copy of the dictionary handed to Initialize.
 * The typed getters share one path: find the key, test which type the stored variant holds, then
 * return that value or report the mismatch through WrongKind. Until Initialize has run, the
 * dictionary is empty and lookups give neutral values.
 */
#include "services/dummy/FirebaseToolBridge.h"

#include "engine/core/Debug.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::dummy {
namespace {

void WrongKind(const std::string& key, const char* kind) {
    engine::Debug::LogWarning(
        TextFormat::Format("FirebaseToolBridge: remote value \"{0}\" is not a {1}", key, kind));
}

}  // namespace

void FirebaseToolBridge::Initialize(const common::Dictionary* defaults) {
    // The copy is replaced whole, not merged, so a null pointer clears what an earlier call
    // stored.
    defaults_ = defaults ? *defaults : common::Dictionary{};
}

void FirebaseToolBridge::LogEvent(const std::string&, const common::Dictionary*) {}

bool FirebaseToolBridge::GetRemoteConfigBool(const std::string& key) {
    const common::Value* v = defaults_.Find(key);
    if (!v)
        return false;
    if (const bool* b = std::get_if<bool>(v))
        return *b;
    WrongKind(key, "flag");
    return false;
}

std::int64_t FirebaseToolBridge::GetRemoteConfigLong(const std::string& key) {
    const common::Value* v = defaults_.Find(key);
    if (!v)
        return 0;
    if (const std::int64_t* l = std::get_if<std::int64_t>(v))
        return *l;
    // A 32-bit value widens without loss. Other kinds are not converted: a stored 5.0 warns and
    // gives 0.
    if (const std::int32_t* i = std::get_if<std::int32_t>(v))
        return *i;
    WrongKind(key, "integer");
    return 0;
}

double FirebaseToolBridge::GetRemoteConfigDouble(const std::string& key) {
    const common::Value* v = defaults_.Find(key);
    if (!v)
        return 0.0;
    if (const double* d = std::get_if<double>(v))
        return *d;
    if (const float* f = std::get_if<float>(v))
        return *f;
    WrongKind(key, "number");
    return 0.0;
}

std::string FirebaseToolBridge::GetRemoteConfigString(const std::string& key) {
    const common::Value* v = defaults_.Find(key);
    if (!v)
        return {};
    if (const std::string* s = std::get_if<std::string>(v))
        return *s;
    WrongKind(key, "text");
    return {};
}

}  // namespace larkspur::fennel::dummy
