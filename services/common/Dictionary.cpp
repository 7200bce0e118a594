#include "services/common/Dictionary.h"

#include <nlohmann/json.hpp>

namespace larkspur::fennel::common {

Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries)
        Set(e.first, e.second);
}

void Dictionary::Set(std::string key, Value value) {
    for (Entry& e : entries_) {
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

const Value* Dictionary::Find(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

std::string Dictionary::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries_)
        std::visit([&object, &k = key](const auto& v) { object[k] = v; }, value);  // clang 14 cannot capture a binding
    // A text that is not UTF-8 must not stop an event: its bad bytes are replaced.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace larkspur::fennel::common
