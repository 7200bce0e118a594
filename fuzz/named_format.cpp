// Feeds arbitrary bytes as patterns and specs to the formatters: they must refuse, never crash or hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "util/LogWrapper.h"
#include "util/StringNamedFormatter.h"
#include "util/TextFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Refused patterns log a line each; keep them off the fuzzer's output.
    static const bool quiet = [] {
        LogWrapper::Instance().SetExtLogFunc([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    static const FormatArg args[] = {
        -1234567, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max(), 0,
        123.456, -0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
        std::nan(""), 0.1f, std::numeric_limits<float>::max(), "text", true,
    };
    static const StringNamedFormatter::Args named = {
        {"n", -1234567}, {"d", 123.456}, {"f", 0.1f}, {"s", "text"}, {"b", false}, {"max", std::numeric_limits<double>::max()},
    };
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)TextFormat::TryFormat(text, args);
    for (const FormatArg& arg : args) (void)TextFormat::FormatValue(arg, text);
    (void)StringNamedFormatter::NamedFormat(text, &named);
    (void)StringNamedFormatter::NamedFormat(text, nullptr);
    return 0;
}
