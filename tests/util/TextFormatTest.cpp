// Composite and numeric formatting against the texts .NET gives in the invariant culture.
#include "util/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// One value, its format spec and the text expected. The C++ type of the value matters: 0.1 and
// 0.1f follow different digit rules, and -1 as an int has a different hex width from a 64-bit
// value.
struct ValueCase {
    FormatArg value;
    const char* spec;
    std::optional<std::string> expected;  // none: the format string is refused
};

// Runs each row through FormatValue. The trace names the spec and the expected text, because a
// failure inside this shared loop would not show which row it came from.
void CheckValues(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string("spec \"") + c.spec + "\", expected " + c.expected.value_or("<none>"));
        EXPECT_EQ(TextFormat::FormatValue(c.value, c.spec), c.expected);
    }
}

// A whole format string with its arguments, which the holes pick by index. No expected text means
// that TryFormat must refuse the string.
struct CompositeCase {
    const char* format;
    std::vector<FormatArg> args;
    std::optional<std::string> expected;
};

TEST(TextFormatTest, CompositeHolesAlignmentAndEscapes) {
    // A positive width aligns right and a negative one left, and the spec is applied first:
    // 3.14159 with F2 is "3.14", padded to "  3.14". A longer text is never cut. In "{{{0}}}" the
    // first two braces give "{", then comes the hole, then "}}" gives "}". Texts and booleans
    // ignore their spec. Spaces may surround the comma but not precede the index.
    const std::vector<CompositeCase> cases = {
        {"{0:D2}", {5}, "05"},
        {"{0:D3}", {-7}, "-007"},
        {"{1,5}|{0,-4}|", {"ab", 42}, "   42|ab  |"},
        {"{0,6:F2}", {3.14159}, "  3.14"},
        {"{0,-6:D3}|", {7}, "007   |"},
        {"{0,2}", {"longer"}, "longer"},
        {"{0 ,3}|{0, -3}|{0,3 }", {1}, "  1|1  |  1"},
        {"{{{0}}}", {7}, "{7}"},
        {"a}}b{{c", {}, "a}b{c"},
        {"{0}{0}", {"x"}, "xx"},
        {"{0:}", {12}, "12"},
        {"{0:D2}", {"text"}, "text"},
        {"{0:N0}", {true}, "True"},
        {"[{0}][{1}] {2}", {"12-31 23:59:59.999", "Info", "msg"}, "[12-31 23:59:59.999][Info] msg"},
        // Malformed formats.
        {"a}b", {}, std::nullopt},
        {"}", {}, std::nullopt},
        {"{abc", {}, std::nullopt},
        {"{0", {1}, std::nullopt},
        {"{", {}, std::nullopt},
        {"{}", {1}, std::nullopt},
        {"{ 0}", {1}, std::nullopt},
        {"{-1}", {1}, std::nullopt},
        {"{1}", {1}, std::nullopt},
        {"{0}", {}, std::nullopt},
        {"{0,}", {1}, std::nullopt},
        {"{0,-}", {1}, std::nullopt},
        {"{0,x}", {1}, std::nullopt},
        {"{0:D2", {1}, std::nullopt},
        {"{0:a{b}", {1}, std::nullopt},
        {"{0,99999999}", {1}, std::nullopt},
        {"{0:Y}", {1}, std::nullopt},
    };
    for (const CompositeCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(TextFormat::TryFormat(c.format, c.args), c.expected);
    }
}

// Format differs from TryFormat on failure: it returns the pattern itself, with nothing filled in.
// In "a}b {0}" even the valid hole stays as written, and an index without an argument is treated
// the same way.
TEST(TextFormatTest, FormatKeepsAMalformedPatternVisible) {
    EXPECT_EQ(TextFormat::Format("{0}-{1:D2}", "a", 3), "a-03");
    EXPECT_EQ(TextFormat::Format("a}b {0}", 1), "a}b {0}");
    EXPECT_EQ(TextFormat::Format("{1}", 1), "{1}");
}

TEST(TextFormatTest, PlainValues) {
    const double inf = std::numeric_limits<double>::infinity();
    // An empty spec gives the plain form. The switch to scientific form depends on the type: 1e16
    // has 17 integer digits and is written out as a double, 1e17 has 18 and is not. For floats the
    // limit is 9, so 16777216 stays plain and 1e9 becomes 1E+09.
    CheckValues({
        {-42, "", "-42"},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<std::uint64_t>::max(), "", "18446744073709551615"},
        {true, "", "True"},
        {false, "", "False"},
        {"as is", "", "as is"},
        // Doubles: shortest round-trip digits; scientific past 17 integer digits or below 1E-04.
        {0.0, "", "0"},
        {-0.0, "", "-0"},
        {0.1, "", "0.1"},
        {1.0 / 3, "", "0.3333333333333333"},
        {-60.0, "", "-60"},
        {0.0001, "", "0.0001"},
        {1e-5, "", "1E-05"},
        {1e16, "", "10000000000000000"},
        {1e17, "", "1E+17"},
        {1e20, "", "1E+20"},
        {123456789012345680000.0, "", "1.2345678901234568E+20"},
        {std::numeric_limits<double>::max(), "", "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "", "5E-324"},
        {std::nan(""), "", "NaN"},
        {inf, "", "Infinity"},
        {-inf, "", "-Infinity"},
        // Floats: their own shortest digits, scientific past 9 integer digits.
        {0.1f, "", "0.1"},
        {1.0f / 3, "", "0.33333334"},
        {4567.89101f, "", "4567.891"},
        {16777216.0f, "", "16777216"},
        {1e9f, "", "1E+09"},
        {std::numeric_limits<float>::max(), "", "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "", "1E-45"},
    });
}

TEST(TextFormatTest, StandardFormatsOnIntegers) {
    // Without a precision, N, F and P use 2 decimals and E uses 6; the precision may go up to 100,
    // so D100 works and D101 is refused. E writes at least three exponent digits, G two. The tie
    // 1.25 in 125 with E1 goes up to 1.3. Negative hex is two's complement in the argument's own
    // width, so an int of -1 gives eight F digits.
    CheckValues({
        {12345, "D", "12345"},
        {12345, "D8", "00012345"},
        {-5, "d2", "-05"},
        {0, "D3", "000"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "N", "-1,234,567.00"},
        {123456789, "N4", "123,456,789.0000"},
        {0, "N0", "0"},
        {12345, "F", "12345.00"},
        {-3, "F1", "-3.0"},
        {12345, "E", "1.234500E+004"},
        {12345, "e2", "1.23e+004"},
        {12355, "E2", "1.24E+004"},  // integers round half away from zero
        {125, "E1", "1.3E+002"},
        {0, "E2", "0.00E+000"},
        {12345, "G3", "1.23E+04"},
        {12355, "g3", "1.24e+04"},
        {123, "G5", "123"},
        {-123, "G", "-123"},
        {4567, "R", "4567"},
        {12, "P", "1,200.00 %"},
        {-1, "P0", "-100 %"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {0x2c45e, "X8", "0002C45E"},
        {-1, "X", "FFFFFFFF"},
        {std::numeric_limits<std::int64_t>::min(), "X", "8000000000000000"},
        {std::numeric_limits<std::uint64_t>::max(), "x", "ffffffffffffffff"},
        {7, "D100", std::string(99, '0') + "7"},
        {7, "D101", std::nullopt},
        {7, "F999999999", std::nullopt},
        {7, "Y", std::nullopt},
        {7, "Y2", std::nullopt},
    });
}

TEST(TextFormatTest, StandardFormatsOnFloatingPointRoundTheExactBinaryValue) {
    // Rounding works on the exact stored value in one step. 0.0046 with F2 is 0.00; rounding to
    // 0.005 first would wrongly give 0.01. Ties go to the even digit, so 1234.5 becomes 1,234 and
    // 1235.5 becomes 1,236. NaN is returned before the spec is judged, which is why even "Y" is
    // accepted for it, while D and X are refused for ordinary floating-point values.
    CheckValues({
        // 2.675 and 1.005 are stored just below the written value.
        {2.675, "F2", "2.67"},
        {1.005, "F2", "1.00"},
        // Exact ties go to the even digit.
        {0.5, "F0", "0"},
        {1.5, "F0", "2"},
        {2.5, "F0", "2"},
        {3.5, "F0", "4"},
        {0.125, "F2", "0.12"},
        {0.375, "F2", "0.38"},
        {1234.5, "N0", "1,234"},
        {1235.5, "N0", "1,236"},
        {1234.5, "G4", "1234"},
        // A first digit just past the cut must not be rounded twice.
        {0.0046, "F2", "0.00"},
        {0.006, "F2", "0.01"},
        // The sign of a value that rounds to zero stays.
        {-0.001, "F2", "-0.00"},
        {-0.0, "F1", "-0.0"},
        {12345.6789, "F", "12345.68"},
        {12345.6789, "F0", "12346"},
        {12345.6789, "F6", "12345.678900"},
        {1234567.891, "N", "1,234,567.89"},
        {1e20, "N0", "100,000,000,000,000,000,000"},
        {12345.6789, "E", "1.234568E+004"},
        {12345.6789, "E10", "1.2345678900E+004"},
        {12345.6789, "e4", "1.2346e+004"},
        {0.000123, "E2", "1.23E-004"},
        {1e300, "E0", "1E+300"},
        {12345.6789, "G7", "12345.68"},
        {123456789.0, "G7", "1.234568E+08"},
        {0.0001234, "G2", "0.00012"},
        {0.00001234, "G2", "1.2E-05"},
        {1.5, "G0", "1.5"},
        {1e20, "R", "1E+20"},
        {0.125, "P1", "12.5 %"},
        {-0.1234, "P", "-12.34 %"},
        {0.1f, "F10", "0.1000000015"},  // a float's exact value, not the double nearest 0.1
        {32.5f, "F100", "32.5" + std::string(99, '0')},
        {32.5f, "E100", "3.25" + std::string(98, '0') + "E+001"},
        {std::nan(""), "F2", "NaN"},
        {std::nan(""), "Y", "NaN"},
        {1.5, "D", std::nullopt},
        {1.5, "X", std::nullopt},
        {1.5, "F101", std::nullopt},
    });
}

TEST(TextFormatTest, CustomPatterns) {
    // Cutting to 15 digits first turns the stored 2.675 into an exact tie, so "0.00" gives 2.68
    // where F2 gives 2.67. Each comma after the last digit place divides by 1000: 1234567 becomes
    // 1234.567 and prints as 1,235. A negative section replaces the minus sign, but an empty one
    // falls back to the first section and keeps it. The zero section also takes values that round
    // to zero, such as -0.4 with "0".
    CheckValues({
        {12345, "#,#", "12,345"},
        {-1234567, "#,#", "-1,234,567"},
        {0, "#,#", ""},
        {0, "#,0", "0"},
        {1234, "#,0", "1,234"},
        {12, "000,000", "000,012"},
        {5, "00", "05"},
        {123, "00", "123"},
        {123.456, "#.##", "123.46"},
        {2.0, "0.#", "2"},
        {-5, "0.00", "-5.00"},
        // Floating point is cut to 15 significant digits, then rounded half away from zero.
        {2.675, "0.00", "2.68"},
        {2.25, "0.#", "2.3"},
        {0.5, "0", "1"},
        {0.4, "#", ""},
        {-0.001, "0.00", "-0.00"},
        {1234567.891, "#,#.00", "1,234,567.89"},
        {16777216.0f, "0", "16777220"},  // floats keep 7 digits
        // Scaling commas, percent and per mille.
        {123456789, "0,,", "123"},
        {1234567, "#,##0,", "1,235"},
        {0.1234, "0.00%", "12.34%"},
        {0.0123, "0\u2030", "12\u2030"},
        // Exponents.
        {12345.0, "0.0E+00", "1.2E+04"},
        {0.000123, "0.###E-0", "1.23E-4"},
        {12345, "0E0", "1E4"},
        {1234, "00.00e+0", "12.34e+2"},
        // Sections: positive;negative;zero.
        {7, "#;(#);zero", "7"},
        {-5, "#;(#);zero", "(5)"},
        {0, "#;(#);zero", "zero"},
        {-0.4, "0;(0);zero", "zero"},
        {-5, "#;;zero", "-5"},
        // Literals.
        {3, "'#'0", "#3"},
        {3, "\"x;\"0", "x;3"},
        {3, "\\#0", "#3"},
        {5, "0 pts \u2605", "5 pts \u2605"},
    });
}

TEST(TextFormatTest, ANulEndsTheSpec) {
    // The explicit length keeps the NUL inside the view; building it from a plain C string would
    // end there and test nothing.
    EXPECT_EQ(TextFormat::FormatValue(4567, std::string_view("G\0", 2)), "4567");
    // With the NUL in first place the spec counts as empty, so the N after it has no effect and
    // the plain form results.
    EXPECT_EQ(TextFormat::FormatValue(4567, std::string_view("\0N222", 5)), "4567");
    // D6 before the NUL still applies and pads 4567 to six digits; the x after it is ignored and
    // does not make the spec invalid.
    EXPECT_EQ(TextFormat::FormatValue(4567, std::string_view("D6\0x", 4)), "004567");
}

}  // namespace
