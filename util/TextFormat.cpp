// .NET-style composite and numeric formatting in the invariant culture, without exceptions.
#include "util/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// Precisions beyond this are refused, so a spec like "F999999999" cannot ask for gigabytes.
constexpr int kMaxPrecision = 100;
// Alignment widths beyond this are refused for the same reason.
constexpr int kMaxWidth = 100000;
// Argument indexes stop growing here; a longer index is an error anyway.
constexpr std::size_t kMaxIndex = 1'000'000;

// A finite number as decimal digits: |value| = 0.d1d2d3… × 10^scale.
// digits never ends in '0'; empty digits is zero.
struct Decimal {
    std::string digits;
    int scale = 0;
    bool negative = false;
    bool floating = false;  // floating-point values keep the sign of a zero ("-0.00")
};

enum class Tie { ToEven, AwayFromZero };

void TrimZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) {
        d.scale = 0;
        if (!d.floating) d.negative = false;
    }
}

// Keeps the first `keep` digits, rounding the rest away.
void RoundDigits(Decimal& d, int keep, Tie tie) {
    const int n = static_cast<int>(d.digits.size());
    if (keep >= n) return;
    bool up = false;
    if (keep >= 0) {
        const char next = d.digits[keep];
        if (next > '5') up = true;
        else if (next == '5') {
            const bool exactHalf = keep + 1 == n;
            const bool lastOdd = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
            up = tie == Tie::AwayFromZero || !exactHalf || lastOdd;
        }
    }
    d.digits.resize(std::max(keep, 0));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    TrimZeros(d);
}

Decimal FromUnsigned(std::uint64_t v, bool negative) {
    Decimal d;
    d.negative = negative;
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    d.digits.assign(buf, end);
    d.scale = static_cast<int>(d.digits.size());
    TrimZeros(d);
    return d;
}

Decimal FromSigned(std::int64_t v) {
    const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return FromUnsigned(mag, v < 0);
}

// Reads to_chars' scientific text "d.ddde±xx" into digits and scale.
Decimal FromScientific(const char* first, const char* last, bool negative) {
    Decimal d;
    d.negative = negative;
    d.floating = true;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    int exp = 0;
    if (p != last) {
        ++p;
        if (p != last && *p == '+') ++p;
        std::from_chars(p, last, exp);
    }
    d.scale = exp + 1;
    TrimZeros(d);
    return d;
}

// The shortest digits that read back as the same value.
template <class F>
Decimal ShortestDigits(F v) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific).ptr;
    return FromScientific(buf, end, std::signbit(v));
}

// Every digit of the binary value; a double's exact expansion has at most 767 significant digits.
Decimal ExactDigits(double v) {
    char buf[800];
    auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 770).ptr;
    return FromScientific(buf, end, std::signbit(v));
}

// --- Standard numeric formats --------------------------------------------------------------

struct StandardSpec {
    char letter = 0;   // 0: a custom pattern
    int precision = -1;  // -1: none given
    bool tooLarge = false;
};

// A letter followed by nothing but digits is a standard format; anything else is a custom pattern.
StandardSpec ParseStandard(std::string_view spec) {
    StandardSpec s;
    if (spec.empty()) {
        s.letter = 'G';
        return s;
    }
    const char c = spec[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return s;
    std::size_t i = 1;
    long long n = 0;
    for (; i < spec.size() && spec[i] >= '0' && spec[i] <= '9'; ++i) {
        n = std::min<long long>(n * 10 + (spec[i] - '0'), 1'000'000'000LL);
    }
    if (i != spec.size()) return s;
    s.letter = c;
    if (i > 1) {
        s.precision = static_cast<int>(std::min<long long>(n, kMaxPrecision + 1));
        s.tooLarge = n > kMaxPrecision;
    }
    return s;
}

void AppendExponent(std::string& out, int e, char expChar, int minDigits, bool plusSign) {
    out.push_back(expChar);
    if (e < 0) out.push_back('-');
    else if (plusSign) out.push_back('+');
    const std::string num = std::to_string(e < 0 ? -e : e);
    if (static_cast<int>(num.size()) < minDigits) out.append(minDigits - num.size(), '0');
    out += num;
}

char DigitAt(const Decimal& d, int i) {
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

// Integer part (in groups of three when asked), then `decimals` fraction digits.
void AppendFixed(std::string& out, const Decimal& d, int decimals, bool group) {
    if (d.scale > 0) {
        for (int i = 0; i < d.scale; ++i) {
            if (group && i > 0 && (d.scale - i) % 3 == 0) out.push_back(',');
            out.push_back(DigitAt(d, i));
        }
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(d, d.scale + i));
    }
}

void AppendGeneral(std::string& out, const Decimal& d, int maxDigits, char expChar) {
    int pos = d.scale;
    const bool scientific = pos > maxDigits || pos < -3;
    if (scientific) pos = 1;
    int i = 0;
    if (pos > 0) {
        for (; i < pos; ++i) out.push_back(DigitAt(d, i));
    } else {
        out.push_back('0');
    }
    const int n = static_cast<int>(d.digits.size());
    if (i < n || pos < 0) {
        out.push_back('.');
        for (; pos < 0; ++pos) out.push_back('0');
        for (; i < n; ++i) out.push_back(d.digits[i]);
    }
    if (scientific) AppendExponent(out, d.scale - 1, expChar, 2, true);
}

void AppendScientific(std::string& out, const Decimal& d, int decimals, char expChar) {
    out.push_back(DigitAt(d, 0));
    if (decimals > 0) out.push_back('.');
    for (int i = 1; i <= decimals; ++i) out.push_back(DigitAt(d, i));
    AppendExponent(out, d.digits.empty() ? 0 : d.scale - 1, expChar, 3, true);
}

// F, N, E, P and G with a precision, on digits that `round` brings to the wanted length.
template <class Round>
std::optional<std::string> FormatStandardDecimal(Decimal d, const StandardSpec& s, Round round) {
    std::string out;
    const char upper = static_cast<char>(s.letter & ~0x20);
    const bool lower = s.letter != upper;
    switch (upper) {
    case 'F':
    case 'N': {
        const int decimals = s.precision < 0 ? 2 : s.precision;
        round(d, d.scale + decimals);
        if (d.negative) out.push_back('-');
        AppendFixed(out, d, decimals, upper == 'N');
        return out;
    }
    case 'P': {
        const int decimals = s.precision < 0 ? 2 : s.precision;
        if (!d.digits.empty()) d.scale += 2;
        round(d, d.scale + decimals);
        if (d.negative) out.push_back('-');
        AppendFixed(out, d, decimals, true);
        out += " %";
        return out;
    }
    case 'E': {
        const int decimals = s.precision < 0 ? 6 : s.precision;
        round(d, decimals + 1);
        if (d.negative) out.push_back('-');
        AppendScientific(out, d, decimals, lower ? 'e' : 'E');
        return out;
    }
    case 'G': {
        round(d, s.precision);
        if (d.negative) out.push_back('-');
        AppendGeneral(out, d, s.precision, lower ? 'e' : 'E');
        return out;
    }
    default:
        return std::nullopt;
    }
}

std::string HexText(std::uint64_t v, bool lower, int minDigits) {
    char buf[20];
    auto end = std::to_chars(buf, buf + sizeof buf, v, 16).ptr;
    std::string hex(buf, end);
    if (!lower) std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    if (static_cast<int>(hex.size()) < minDigits) hex.insert(0, minDigits - hex.size(), '0');
    return hex;
}

std::optional<std::string> FormatCustom(Decimal d, std::string_view pattern, int floatDigits);

// Integers: D and X work on the exact value; the other formats round half away from zero.
std::optional<std::string> FormatInteger(std::int64_t sv, std::uint64_t uv, bool isSigned, std::string_view spec) {
    const StandardSpec s = ParseStandard(spec);
    const Decimal d = isSigned ? FromSigned(sv) : FromUnsigned(uv, false);
    if (s.letter == 0) return FormatCustom(d, spec, 0);
    if (s.tooLarge) return std::nullopt;
    const char upper = static_cast<char>(s.letter & ~0x20);
    if (upper == 'D' || ((upper == 'G' || upper == 'R') && s.precision < 1)) {
        std::string out = d.digits;
        out.append(std::max(0, d.scale - static_cast<int>(d.digits.size())), '0');
        if (out.empty()) out = "0";
        if (static_cast<int>(out.size()) < s.precision) out.insert(0, s.precision - out.size(), '0');
        if (d.negative) out.insert(0, 1, '-');
        return out;
    }
    if (upper == 'X') {
        // Values that fit an int show their 32-bit pattern, as the game's ints would.
        std::uint64_t bits = uv;
        if (isSigned) {
            bits = static_cast<std::uint64_t>(sv);
            if (sv < 0 && sv >= std::numeric_limits<std::int32_t>::min())
                bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(sv));
        }
        return HexText(bits, s.letter == 'x', s.precision);
    }
    return FormatStandardDecimal(d, s, [](Decimal& x, int keep) { RoundDigits(x, keep, Tie::AwayFromZero); });
}

// Floating point: standard formats round the exact binary value correctly (ties to even);
// the plain text and G/R without a precision are the shortest round-trip digits.
template <class F>
std::optional<std::string> FormatFloat(F v, std::string_view spec) {
    constexpr bool isSingle = std::is_same_v<F, float>;
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    const StandardSpec s = ParseStandard(spec);
    constexpr int customDigits = isSingle ? 7 : 15;
    if (s.letter == 0) return FormatCustom(ExactDigits(v), spec, customDigits);
    if (s.tooLarge) return std::nullopt;
    const char upper = static_cast<char>(s.letter & ~0x20);
    if ((upper == 'G' && s.precision < 1) || upper == 'R') {
        const Decimal d = ShortestDigits(v);
        std::string out;
        if (d.negative) out.push_back('-');
        const int maxDigits = std::max(static_cast<int>(d.digits.size()), isSingle ? 9 : 17);
        AppendGeneral(out, d, maxDigits, s.letter == 'g' || s.letter == 'r' ? 'e' : 'E');
        return out;
    }
    return FormatStandardDecimal(ExactDigits(v), s, [](Decimal& x, int keep) { RoundDigits(x, keep, Tie::ToEven); });
}

// --- Custom numeric formats ----------------------------------------------------------------

// What one section of a custom pattern asks for, read before any digit is written.
struct Layout {
    int digitCount = 0;                                   // '#' and '0' placeholders
    int decimalPos = -1;                                  // placeholders before the first '.'
    int firstDigit = std::numeric_limits<int>::max();     // placeholders before the first '0'
    int lastDigit = 0;                                    // placeholders up to the last '0'
    bool scientific = false;                              // an "E0", "E+0" or "E-0" is present
    int thousandPos = -1;                                 // placeholders before the last ','
    int thousandCount = 0;                                // ',' in a row at thousandPos
    bool thousandSeps = false;                            // group the integer digits
    int scaleAdjust = 0;                                  // powers of ten from '%', '‰' and scaling commas
};

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // '‰' in UTF-8

char At(std::string_view f, std::size_t i) { return i < f.size() ? f[i] : '\0'; }

// Where the section for a positive (0), negative (1) or zero (2) value starts;
// 0 (the first section) when that section is missing or empty.
std::size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == '\'' || ch == '"') {
            while (src < f.size() && f[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < f.size()) ++src;
        } else if (ch == ';' && --section == 0) {
            return src < f.size() && f[src] != ';' ? src : 0;
        }
    }
    return 0;
}

Layout ScanSection(std::string_view f, std::size_t src) {
    Layout l;
    while (src < f.size() && f[src] != ';') {
        const char ch = f[src++];
        switch (ch) {
        case '#':
            ++l.digitCount;
            break;
        case '0':
            if (l.firstDigit == std::numeric_limits<int>::max()) l.firstDigit = l.digitCount;
            l.lastDigit = ++l.digitCount;
            break;
        case '.':
            if (l.decimalPos < 0) l.decimalPos = l.digitCount;
            break;
        case ',':
            if (l.digitCount > 0 && l.decimalPos < 0) {
                if (l.thousandPos == l.digitCount) {
                    ++l.thousandCount;
                    break;
                }
                if (l.thousandPos >= 0) l.thousandSeps = true;
                l.thousandPos = l.digitCount;
                l.thousandCount = 1;
            }
            break;
        case '%':
            l.scaleAdjust += 2;
            break;
        case '\'':
        case '"':
            while (src < f.size() && f[src++] != ch) {
            }
            break;
        case '\\':
            if (src < f.size()) ++src;
            break;
        case 'E':
        case 'e':
            if (At(f, src) == '0' || ((At(f, src) == '+' || At(f, src) == '-') && At(f, src + 1) == '0')) {
                while (++src < f.size() && f[src] == '0') {
                }
                l.scientific = true;
            }
            break;
        default:
            if (f.substr(src - 1, kPerMille.size()) == kPerMille) l.scaleAdjust += 3;
            break;
        }
    }
    if (l.decimalPos < 0) l.decimalPos = l.digitCount;
    if (l.thousandPos >= 0) {
        if (l.thousandPos == l.decimalPos) l.scaleAdjust -= l.thousandCount * 3;
        else l.thousandSeps = true;
    }
    return l;
}

// A picture of '#', '0', '.', ',', '%', '‰', exponents, quotes and up to three ';' sections.
// Floating-point values are first cut to `floatDigits` significant digits (.NET's 15 for
// double, 7 for float); the pattern then rounds half away from zero.
std::optional<std::string> FormatCustom(Decimal d, std::string_view f, int floatDigits) {
    if (floatDigits > 0) RoundDigits(d, floatDigits, Tie::ToEven);
    std::size_t section = FindSection(f, d.digits.empty() ? 2 : d.negative ? 1 : 0);
    Layout l;
    while (true) {
        l = ScanSection(f, section);
        if (d.digits.empty()) {
            d.scale = 0;
            break;
        }
        d.scale += l.scaleAdjust;
        RoundDigits(d, l.scientific ? l.digitCount : d.scale + l.digitCount - l.decimalPos, Tie::AwayFromZero);
        // A value that rounds to zero takes the zero section, when there is one.
        if (!d.digits.empty()) break;
        const std::size_t zero = FindSection(f, 2);
        if (zero == section) break;
        section = zero;
    }

    const int firstDigit = l.firstDigit < l.decimalPos ? l.decimalPos - l.firstDigit : 0;
    const int lastDigit = l.lastDigit > l.decimalPos ? l.decimalPos - l.lastDigit : 0;
    // digPos: the power of ten of the next placeholder; adjust: digits beyond (> 0) or short of
    // (< 0) the integer placeholders.
    int digPos = l.scientific ? l.decimalPos : std::max(d.scale, l.decimalPos);
    int adjust = l.scientific ? 0 : d.scale - l.decimalPos;

    // Powers of ten after which a group separator goes, the next one last.
    std::vector<int> groups;
    if (l.thousandSeps) {
        const int shown = std::max(firstDigit, digPos + std::min(adjust, 0));
        for (int p = 3; p < shown; p += 3) groups.push_back(p);
    }
    std::string out;
    auto emitDigit = [&](char c) {
        out.push_back(c);
        if (l.thousandSeps && digPos > 1 && !groups.empty() && digPos == groups.back() + 1) {
            out.push_back(',');
            groups.pop_back();
        }
    };
    std::size_t cur = 0;
    auto nextDigit = [&]() -> char { return cur < d.digits.size() ? d.digits[cur] : '\0'; };

    if (d.negative && section == 0 && d.scale != 0) out.push_back('-');
    bool decimalWritten = false;
    bool scientific = l.scientific;
    std::size_t src = section;
    while (src < f.size() && f[src] != ';') {
        const char ch = f[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Integer digits beyond the placeholders all go before the first one.
            for (; adjust > 0; --adjust, --digPos) {
                const char c = nextDigit();
                if (c) ++cur;
                emitDigit(c ? c : '0');
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char c = '\0';
            if (adjust < 0) {
                ++adjust;
                if (digPos <= firstDigit) c = '0';
            } else if ((c = nextDigit()) != '\0') {
                ++cur;
            } else if (digPos > lastDigit) {
                c = '0';
            }
            if (c) emitDigit(c);
            --digPos;
            break;
        }
        case '.':
            if (digPos == 0 && !decimalWritten && (lastDigit < 0 || (l.decimalPos < l.digitCount && nextDigit()))) {
                out.push_back('.');
                decimalWritten = true;
            }
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < f.size() && f[src] != ch) out.push_back(f[src++]);
            if (src < f.size()) ++src;
            break;
        case '\\':
            if (src < f.size()) out.push_back(f[src++]);
            break;
        case 'E':
        case 'e': {
            const char n1 = At(f, src);
            const bool exponent = scientific && (n1 == '0' || ((n1 == '+' || n1 == '-') && At(f, src + 1) == '0'));
            if (exponent) {
                int minDigits = n1 == '0' ? 1 : 0;
                while (++src < f.size() && f[src] == '0') ++minDigits;
                AppendExponent(out, d.digits.empty() ? 0 : d.scale - l.decimalPos, ch, std::min(minDigits, 10), n1 == '+');
                scientific = false;
            } else {
                out.push_back(ch);
                if (!scientific) {
                    if (At(f, src) == '+' || At(f, src) == '-') out.push_back(f[src++]);
                    while (At(f, src) == '0') out.push_back(f[src++]);
                }
            }
            break;
        }
        default:  // '%', '‰' and every other character stand for themselves
            out.push_back(ch);
            break;
        }
    }
    if (d.negative && section == 0 && d.scale == 0 && !out.empty()) out.insert(0, 1, '-');
    return out;
}

// --- Composite formatting ------------------------------------------------------------------

std::string PlainText(const FormatArg::Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) return x;
            else if constexpr (std::is_same_v<T, bool>) return x ? "True" : "False";
            else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>) return std::to_string(x);
            else return *FormatFloat(x, "");
        },
        v);
}

}  // namespace

std::optional<std::string> TextFormat::FormatValue(const FormatArg& value, std::string_view spec) {
    // Like .NET, a NUL ends a specification.
    spec = spec.substr(0, spec.find('\0'));
    return std::visit(
        [&](const auto& x) -> std::optional<std::string> {
            using T = std::decay_t<decltype(x)>;
            // A bare integer is its plain digits, the counters' most common text.
            if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>)
                if (spec.empty()) return std::to_string(x);
            if constexpr (std::is_same_v<T, std::int64_t>) return FormatInteger(x, 0, true, spec);
            else if constexpr (std::is_same_v<T, std::uint64_t>) return FormatInteger(0, x, false, spec);
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return FormatFloat(x, spec);
            else return PlainText(value.value());  // texts and flags ignore a numeric spec
        },
        value.value());
}

std::optional<std::string> TextFormat::TryFormat(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    const std::size_t n = format.size();
    std::size_t pos = 0;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (pos < n) {
        const char c = format[pos++];
        if (c == '}') {
            if (pos < n && format[pos] == '}') {
                out.push_back('}');
                ++pos;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (pos < n && format[pos] == '{') {
            out.push_back('{');
            ++pos;
            continue;
        }
        // A hole: index, optional ",alignment", optional ":spec", then "}".
        auto at = [&](std::size_t i) -> char { return i < n ? format[i] : '\0'; };
        if (!isDigit(at(pos))) return std::nullopt;
        std::size_t index = 0;
        while (isDigit(at(pos)) && index < kMaxIndex) index = index * 10 + static_cast<std::size_t>(format[pos++] - '0');
        if (index >= args.size()) return std::nullopt;
        while (at(pos) == ' ') ++pos;
        int width = 0;
        bool left = false;
        if (at(pos) == ',') {
            ++pos;
            while (at(pos) == ' ') ++pos;
            if (at(pos) == '-') {
                left = true;
                ++pos;
            }
            if (!isDigit(at(pos))) return std::nullopt;
            while (isDigit(at(pos)) && width <= kMaxWidth) width = width * 10 + (format[pos++] - '0');
            if (width > kMaxWidth) return std::nullopt;
            while (at(pos) == ' ') ++pos;
        }
        std::string_view spec;
        if (at(pos) == ':') {
            const std::size_t start = ++pos;
            while (pos < n && format[pos] != '}') {
                if (format[pos] == '{') return std::nullopt;
                ++pos;
            }
            spec = format.substr(start, pos - start);
        }
        if (at(pos) != '}') return std::nullopt;
        ++pos;
        std::optional<std::string> text = FormatValue(args[index], spec);
        if (!text) return std::nullopt;
        const std::size_t len = text->size();
        const std::size_t pad = static_cast<std::size_t>(width) > len ? width - len : 0;
        if (!left) out.append(pad, ' ');
        out += *text;
        if (left) out.append(pad, ' ');
    }
    return out;
}
