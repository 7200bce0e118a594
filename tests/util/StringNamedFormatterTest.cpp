// Named placeholders: the walk over braces, the name:spec split and what a failure gives.
#include "util/StringNamedFormatter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "util/LogWrapper.h"

namespace {

const StringNamedFormatter::Args kArgs = {
    {"foo", "format"}, {"bar", 123.456}, {"n", 12345}, {"neg", -5}, {"abc", "X"},
};

TEST(StringNamedFormatterTest, FillsNamesFromTheDictionary) {
    struct Case {
        const char* format;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"{foo} test {bar:#.##}", "format test 123.46"},
        {"a}}b{{c", "a}b{c"},
        {"{{foo}}", "{foo}"},
        {"[{neg}] {n:N0} {n:D7} {n:#,#} pts", "[-5] 12,345 0012345 12,345 pts"},
        {"{bar}", "123.456"},
        {"<{missing}>", "<>"},
        {"<{missing:D2}>", "<>"},
        {"<{n:Y}>", "<>"},    // a spec the value cannot take
        {"<{}>", "<>"},
        {"<{:n}>", "<>"},     // a ':' in first place is part of the name
        {"{ab{{c}", "{X"},    // "{" ends a placeholder but keeps its name: "ab" + "c"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(StringNamedFormatter::NamedFormat(c.format, &kArgs), c.expected);
    }
}

TEST(StringNamedFormatterTest, WithoutArgsEveryPlaceholderIsEmpty) {
    EXPECT_EQ(StringNamedFormatter::NamedFormat("x{foo}y{bar:F2}z", nullptr), "xyz");
}

TEST(StringNamedFormatterTest, MalformedOrNullFormatIsRefusedWithOneLogLine) {
    std::vector<std::string> lines;
    LogWrapper& log = LogWrapper::Instance();
    log.SetExtLogFunc([&](const std::string& line) { lines.push_back(line); });
    const std::vector<std::optional<std::string_view>> formats = {"a}b", "{abc", "}", "{", "ok{foo}}", std::nullopt};
    for (const auto& format : formats) {
        SCOPED_TRACE(std::string(format.value_or("<null>")));
        lines.clear();
        EXPECT_EQ(StringNamedFormatter::NamedFormat(format, &kArgs), std::nullopt);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("[Err!]"), std::string::npos);
    }
}

}  // namespace
