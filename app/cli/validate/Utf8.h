// UTF-8 sequences, to tell a table's text from binary data or another encoding.
#pragma once
#include <cstddef>
#include <string_view>

namespace cli {

// The length of the well-formed UTF-8 sequence that starts at s[i], or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i);
bool IsUtf8(std::string_view s);

}  // namespace cli
