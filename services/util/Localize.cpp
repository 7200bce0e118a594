/*
 * Computes a text from a key, a key with arguments, or a function, and puts it in the Text
 * component of the same object. The setters replace the source and call Refresh, which picks the
 * lookup by what key_ and args_ hold. OnLocalize, Start and OnEnable run the same Refresh.
 */
#include "services/util/Localize.h"

#include "engine/ui/Text.h"
#include "services/util/Localization.h"

namespace larkspur::fennel::util {

void Localize::Set(std::string key) {
    key_ = std::move(key);
    args_ = std::monostate{};
    func_ = nullptr;
    Refresh();
}

// The key is emptied because Refresh asks the function only when there is no key.
void Localize::Set(Func func) {
    key_.clear();
    args_ = std::monostate{};
    func_ = std::move(func);
    Refresh();
}

void Localize::Format(std::string key, std::vector<FormatArg> args) {
    key_ = std::move(key);
    args_ = std::move(args);
    func_ = nullptr;
    Refresh();
}

void Localize::NamedFormat(std::string key, StringNamedFormatter::Args args) {
    key_ = std::move(key);
    args_ = std::move(args);
    func_ = nullptr;
    Refresh();
}

Localize& Localize::Arg(const std::string& name, FormatArg value) {
    // Positional arguments from an earlier Format are dropped; named ones already gathered are
    // kept.
    if (!std::holds_alternative<StringNamedFormatter::Args>(args_))
        args_ = StringNamedFormatter::Args{};
    std::get<StringNamedFormatter::Args>(args_).emplace(name, std::move(value));
    return *this;
}

// Leaves args_ alone, unlike the other setters, so that the arguments gathered by Arg are used.
// With none gathered or set before, the plain text is shown.
void Localize::NamedFormat(std::string key) {
    key_ = std::move(key);
    func_ = nullptr;
    Refresh();
}

void Localize::Refresh() {
    // Cleared first, so after a failed lookup Value() is none although the element still shows its
    // former text.
    value_.reset();
    if (key_.empty()) {
        if (func_)
            value_ = func_();
    } else if (const auto* positional = std::get_if<std::vector<FormatArg>>(&args_)) {
        value_ = Localization::Instance().Format(key_, *positional);
    } else if (const auto* named = std::get_if<StringNamedFormatter::Args>(&args_)) {
        value_ = Localization::Instance().NamedFormat(key_, *named);
    } else {
        value_ = Localization::Instance().Get(key_);
    }
    if (auto* text = GetComponent<engine::Text>(); text && value_)
        text->SetText(*value_);
}

void Localize::Awake() {
    OnMessage("OnLocalize", [this](const engine::MessageArg&) {
        if (started_)
            Refresh();
    });
}

void Localize::Start() {
    Localization::Instance();
    started_ = true;
    Refresh();
}

void Localize::OnEnable() {
    // The first showing is left to Start.
    if (started_)
        Refresh();
}

}  // namespace larkspur::fennel::util
