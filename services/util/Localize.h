// Shows one of the services' texts in the text element beside it, again whenever the language
// changes or the element shows again. A key that is missing leaves the text as it was.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "util/StringNamedFormatter.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::util {

class Localize : public engine::Component {
public:
    using Func = std::function<std::optional<std::string>()>;

    const std::string& Key() const { return key_; }
    void SetKey(std::string key) { Set(std::move(key)); }
    // The plain text of the key.
    void Set(std::string key);
    // What func gives, for a text that is no key.
    void Set(Func func);
    void Format(std::string key, std::vector<FormatArg> args);
    void NamedFormat(std::string key, StringNamedFormatter::Args args);
    // One named argument for the NamedFormat(key) that follows; a name is added once.
    Localize& Arg(const std::string& name, FormatArg value);
    void NamedFormat(std::string key);
    void Refresh();

    // The text computed last; none when there was nothing to show.
    const std::optional<std::string>& Value() const { return value_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    std::string key_;
    std::variant<std::monostate, std::vector<FormatArg>, StringNamedFormatter::Args> args_;
    Func func_;
    std::optional<std::string> value_;
    bool started_ = false;
};

}  // namespace larkspur::fennel::util
