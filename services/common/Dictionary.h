// A dictionary from text to value that keeps its keys in the order they were first added.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/common/Value.h"

namespace larkspur::fennel::common {

class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);

    // Adds the key at the end, or replaces its value where it stands.
    void Set(std::string key, Value value);
    // The value under the key, or nullptr.
    const Value* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const std::vector<Entry>& Entries() const { return entries_; }

    // A JSON object in key order, written without spaces (numbers as numbers, flags as true/false).
    std::string ToJson() const;

    bool operator==(const Dictionary&) const = default;

private:
    std::vector<Entry> entries_;  // keys unique, in the order first added
};

}  // namespace larkspur::fennel::common
