/*
 * Turns numbers and strings into text, singly or through patterns with numbered items. Composite
 * scans a pattern and hands each item to FormatItem, which calls TryFormatValue; that picks the
 * plain form, a standard letter or a custom pattern. Standard N, F and P and custom patterns move
 * the value into a Decimal and round its decimal digits, which avoids surprises from binary
 * fractions. Failures travel up as false with an optional message, and only FormatValue and
 * FormatComposite log them.
 */
#include "engine/ui/number_format.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine::ui {

namespace {

// A decimal number: digits without leading zeros ("" for zero) and the number of
// digits before the decimal point (may be negative or beyond the digits).
struct Decimal {
    // The value reads as 0.digits times ten to the power of point: "12" is 120 with point 3, 1.2
    // with point 1 and 0.012 with point -1.
    std::string digits;
    int point = 0;
    bool negative = false;

    // Leading zeros shift the point, so "0012" with point 3 becomes "12" with point 1. Trailing
    // zeros can go without a shift, as the point is counted from the front. A zero keeps its sign
    // flag, which is why callers that print a sign after rounding also test isZero.
    void Normalise() {
        std::size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) {
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, lead);
        point -= static_cast<int>(lead);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    bool isZero() const { return digits.empty(); }
};

Decimal FromInt(std::int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negates in unsigned arithmetic, because the smallest 64-bit integer has no positive
    // counterpart and negating it directly would overflow.
    std::uint64_t u = d.negative ? 0ull - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = std::to_string(u);
    d.point = static_cast<int>(d.digits.size());
    d.Normalise();
    return d;
}

// Needs a finite value, since the parsing below relies on an exponent in the printed text; both
// formatters divert NaN and infinities first.
Decimal FromFloating(double v, int significant) {
    Decimal d;
    d.negative = std::signbit(v);
    char buf[64];
    // The e form prints one digit before the point, hence the minus one. Limiting the digits hides
    // the binary tail: 2.675 is stored slightly below that value, but 15 digits give
    // 2.67500000000000, so two decimals yield 2.68.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    std::string s(buf);
    std::size_t e = s.find('e');
    std::string mant = s.substr(0, e);
    int exp = std::atoi(s.c_str() + e + 1);
    for (char c : mant) {
        if (c != '.') d.digits += c;
    }
    // 1234.5 prints as 1.2345e+03 plus zeros; one digit stands before the point, so the point
    // falls after 3 + 1 digits.
    d.point = exp + 1;
    d.Normalise();
    return d;
}

// Rounds to `decimals` digits after the point, half away from zero.
void RoundTo(Decimal& d, int decimals) {
    // Counts the digits that survive: 12.345 is "12345" with point 2, so two decimals keep 4, and
    // the '5' behind them rounds the result up to 12.35.
    int keep = d.point + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first digit lies at least one place below the one that decides rounding, so the result
    // is zero: 0.004 to one decimal gives keep = -1. A keep of exactly 0 must go on, as 0.06 still
    // rounds up to 0.1.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        // Carries through nines. When all of them roll over, a new leading 1 moves the point:
        // 9.996 to two decimals goes from "999" to "1000" with point 2, which is 10.
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.point += 1;
        } else {
            d.digits[static_cast<std::size_t>(i)] += 1;
        }
    }
    d.Normalise();
    if (d.isZero()) d.point = 0;
}

// Returns an empty string for values below one, leaving it to the caller whether a 0 is shown.
std::string IntegerPart(const Decimal& d) {
    if (d.point <= 0) return "";
    std::string s = d.digits.substr(0, static_cast<std::size_t>(std::min<int>(d.point, static_cast<int>(d.digits.size()))));
    // Puts back the trailing zeros that Normalise dropped: 1500 is held as "15" with point 4.
    s.append(static_cast<std::size_t>(std::max(0, d.point - static_cast<int>(d.digits.size()))), '0');
    return s;
}

// Expects a value already rounded to this many decimals, as further digits are simply cut.
std::string FractionPart(const Decimal& d, int decimals) {
    std::string s;
    for (int i = 0; i < decimals; ++i) {
        // The index is negative for zeros right after the point: 0.05 is "5" with point -1, so the
        // first place yields '0' and the second '5'.
        int idx = d.point + i;
        s += idx >= 0 && idx < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(idx)] : '0';
    }
    return s;
}

std::string Group(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // Sets a comma where the digits left are a multiple of three: "1234567" gets one before
        // the 2 and one before the 5. The test on i keeps "123" from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return out;
}

bool ToDecimal(const FormatArg& a, Decimal& d) {
    const auto& v = a.value();
    if (auto* i = std::get_if<std::int64_t>(&v)) {
        d = FromInt(*i);
        return true;
    }
    if (auto* f = std::get_if<float>(&v)) {
        // Seven digits hide the noise from widening: 0.1f as a double is about 0.10000000149.
        d = FromFloating(*f, 7);
        return true;
    }
    if (auto* g = std::get_if<double>(&v)) {
        d = FromFloating(*g, 15);
        return true;
    }
    // A string is not a number; the Decimal stays as it was.
    return false;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Keeps the argument's own type so that to_chars finds the fewest digits that read back to the
// same value; 0.1f gives "0.1", where a widened double would need many more.
template <class T>
std::string Shortest(T v) {
    if (!std::isfinite(v)) return NonFinite(static_cast<double>(v));
    // Must come before the range test below, which would otherwise send zero to the scientific
    // form.
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    T a = std::fabs(v);
    char buf[64];
    bool sci = a >= static_cast<T>(1e15) || a < static_cast<T>(1e-5);
    auto r = std::to_chars(buf, buf + sizeof buf, v, sci ? std::chars_format::scientific : std::chars_format::fixed);
    std::string s(buf, r.ptr);
    if (sci) {
        // d.dddde+XX -> d.ddddE+XX with at least two exponent digits
        std::size_t e = s.find('e');
        std::string mant = s.substr(0, e);
        char sign = s[e + 1];
        std::string exp = s.substr(e + 2);
        if (exp.size() < 2) exp.insert(0, 2 - exp.size(), '0');
        s = mant + "E" + sign + exp;
    }
    return s;
}

std::optional<double> AsFloating(const FormatArg& a) {
    if (auto* f = std::get_if<float>(&a.value())) return static_cast<double>(*f);
    if (auto* g = std::get_if<double>(&a.value())) return *g;
    return std::nullopt;
}

// Returns false in every case, so callers can set the message and leave in one statement; a null
// error drops the text.
bool Fail(std::string* error, std::string msg) {
    if (error != nullptr) *error = std::move(msg);
    return false;
}

// A negative precision means none was written.
bool StandardFormat(const FormatArg& a, char letter, int precision, std::string& out, std::string* error) {
    bool isInt = std::holds_alternative<std::int64_t>(a.value());
    char up = static_cast<char>(letter >= 'a' ? letter - 32 : letter);
    // Runs before the letter is looked at, so NaN and infinities print as words even under D,
    // which refuses finite floating-point values.
    if (auto f = AsFloating(a); f && !std::isfinite(*f)) {
        out = NonFinite(*f);
        return true;
    }
    switch (up) {
        case 'D': {
            if (!isInt) return Fail(error, "format D needs an integer");
            Decimal d = FromInt(std::get<std::int64_t>(a.value()));
            std::string digits = d.isZero() ? "0" : IntegerPart(d);
            // Precision is a minimum digit count that leaves out the sign: -42 with D5 gives
            // -00042.
            if (precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            out = (d.negative ? "-" : "") + digits;
            return true;
        }
        case 'X': {
            if (!isInt) return Fail(error, "format X needs an integer");
            std::int64_t v = std::get<std::int64_t>(a.value());
            // FormatArg widens integers to 64 bits, so the original width is gone. Negatives that
            // fit 32 bits are shown in 32-bit form, -1 as eight f digits, and lower ones take all
            // sixteen.
            std::uint64_t u = v < 0 && v >= INT32_MIN ? static_cast<std::uint32_t>(v) : static_cast<std::uint64_t>(v);
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, u, 16);
            std::string s(buf, r.ptr);
            for (char& c : s) {
                // to_chars writes lower-case digits; only a capital X raises them.
                if (letter == 'X' && c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
            }
            if (precision > static_cast<int>(s.size())) s.insert(0, static_cast<std::size_t>(precision) - s.size(), '0');
            out = s;
            return true;
        }
        case 'N':
        case 'F':
        case 'P': {
            Decimal d;
            // The result can go unchecked, since TryFormatValue returns strings before it gets
            // here.
            ToDecimal(a, d);
            int prec = precision < 0 ? 2 : precision;
            // Multiplies by 100 before rounding, so the precision applies to the percentage:
            // 0.1234 with P1 becomes 12.3 %.
            if (up == 'P') d.point += 2;
            RoundTo(d, prec);
            std::string ip = IntegerPart(d);
            if (ip.empty()) ip = "0";
            if (up != 'F') ip = Group(ip);
            std::string s = ip;
            if (prec > 0) s += "." + FractionPart(d, prec);
            // The sign is tested after rounding, so -0.001 with F2 gives 0.00 without a minus.
            out = (d.negative && !d.isZero() ? "-" : "") + s + (up == 'P' ? " %" : "");
            return true;
        }
        case 'G':
        case 'R':
            out.clear();
            return false;  // handled by the caller as the default form
        default:
            return Fail(error, std::string("unknown standard format '") + letter + "'");
    }
}

// For example, "#,0.0#" yields grouping, minInt 1, decimals 2 and minDecimals 1.
struct Custom {
    std::string prefix, suffix;
    int minInt = 0;      // integer digits always shown
    int decimals = 0;    // placeholders after the point
    int minDecimals = 0; // up to the last '0' after the point
    bool grouping = false;
    int scale = 0;       // powers of ten (percent +2, trailing commas -3 each)
    bool any = false;    // has a digit placeholder
};

// Reads the section once, from left to right. Plain literals go to the prefix until a digit or
// point is seen; the first one after that closes the number block, and later 0 and # are ordinary
// text.
Custom ParseCustom(std::string_view f) {
    Custom c;
    bool afterPoint = false, seenDigit = false, seenZero = false;
    int pendingCommas = 0;
    bool number = true;  // still inside the number block
    std::string* lit = &c.prefix;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char ch = f[i];
        if (ch == '\\' && i + 1 < f.size()) {
            *lit += f[++i];
            if (seenDigit) lit = &c.suffix;
            continue;
        }
        if (ch == '\'' || ch == '"') {
            std::size_t end = f.find(ch, i + 1);
            // An unclosed quote takes the rest of the section.
            if (end == std::string_view::npos) end = f.size();
            *lit += f.substr(i + 1, end - i - 1);
            i = end;
            if (seenDigit) lit = &c.suffix;
            continue;
        }
        bool placeholder = (ch == '0' || ch == '#') && number;
        if (placeholder) {
            // A comma's meaning depends on what follows: another integer placeholder turns it into
            // grouping, as in "#,0", otherwise it becomes scaling.
            if (pendingCommas > 0 && !afterPoint) c.grouping = true;
            pendingCommas = 0;
            seenDigit = true;
            c.any = true;
            if (afterPoint) {
                ++c.decimals;
                if (ch == '0') c.minDecimals = c.decimals;
            } else {
                if (ch == '0') seenZero = true;
                // Counts from the first '0' on, so a '#' to its right adds a required digit too.
                if (seenZero) ++c.minInt;
            }
            continue;
        }
        if (ch == ',' && number && seenDigit && !afterPoint) {
            ++pendingCommas;
            continue;
        }
        if (ch == '.' && number && !afterPoint) {
            // Commas right before the point divide by a thousand each: 1234 with "0,.0" gives 1.2.
            c.scale -= 3 * pendingCommas;
            pendingCommas = 0;
            afterPoint = true;
            seenDigit = true;
            continue;
        }
        if (seenDigit) {
            // The same for commas before a literal: 12345 with "0,K" gives 12K. The reset below
            // keeps the final step after the loop from counting them again.
            if (!afterPoint) c.scale -= 3 * pendingCommas;
            pendingCommas = 0;
            number = false;
            lit = &c.suffix;
        }
        if (ch == '%') c.scale += 2;
        *lit += ch;
    }
    // Catches commas that end the section: 1500000 with "0,," gives 2.
    if (!afterPoint) c.scale -= 3 * pendingCommas;
    return c;
}

bool CustomFormat(const FormatArg& a, std::string_view format, std::string& out, std::string* error) {
    if (auto f = AsFloating(a); f && !std::isfinite(*f)) {
        out = NonFinite(*f);
        return true;
    }
    Decimal d;
    if (!ToDecimal(a, d)) return Fail(error, "not a number");
    std::size_t semi = format.find(';');
    // Only the text before the first ';' is used, for negative values as well.
    std::string_view section = format.substr(0, semi);
    Custom c = ParseCustom(section);
    // Without a placeholder the literals are the whole result and the value does not appear.
    if (!c.any) {
        out = c.prefix + c.suffix;
        return true;
    }
    // Scaling comes before rounding, so the decimals kept are those of the number shown.
    d.point += c.scale;
    RoundTo(d, c.decimals);
    std::string ip = IntegerPart(d);
    // Must precede grouping so the added zeros are grouped too: 12 with "0,000" gives 0,012. With
    // minInt 0 the part may stay empty, so 0.5 with "#.##" gives .5.
    if (static_cast<int>(ip.size()) < c.minInt) ip.insert(0, static_cast<std::size_t>(c.minInt) - ip.size(), '0');
    if (c.grouping) ip = Group(ip);
    std::string fp = FractionPart(d, c.decimals);
    while (static_cast<int>(fp.size()) > c.minDecimals && fp.back() == '0') fp.pop_back();
    std::string number = ip;
    // The point goes away with an empty fraction: 3 with "0.##" gives 3.
    if (!fp.empty()) number += "." + fp;
    out = (d.negative && !d.isZero() ? "-" : "") + c.prefix + number + c.suffix;
    return true;
}

}  // namespace

// A string ignores its format and always succeeds; numbers go on to one of the three forms.
bool TryFormatValue(const FormatArg& value, std::string_view format, std::string& out, std::string* error) {
    const auto& v = value.value();
    if (auto* s = std::get_if<std::string>(&v)) {
        out = *s;
        return true;
    }
    auto plain = [&] {
        if (auto* i = std::get_if<std::int64_t>(&v)) out = std::to_string(*i);
        else if (auto* f = std::get_if<float>(&v)) out = Shortest(*f);
        else out = Shortest(std::get<double>(v));
        return true;
    };
    if (format.empty()) return plain();
    char letter = format[0];
    bool alpha = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (alpha) {
        std::string_view rest = format.substr(1);
        // A letter counts as a standard format only with at most two digits behind it; anything
        // longer falls through to the custom patterns.
        bool digits = rest.size() <= 2;
        for (char ch : rest) digits = digits && ch >= '0' && ch <= '9';
        if (digits) {
            // Copied into a string because atoi needs a terminator that a view does not promise.
            int precision = rest.empty() ? -1 : std::atoi(std::string(rest).c_str());
            char up = static_cast<char>(letter >= 'a' ? letter - 32 : letter);
            if (up == 'G' || up == 'R') return plain();
            return StandardFormat(value, letter, precision, out, error);
        }
    }
    return CustomFormat(value, format, out, error);
}

std::string FormatValue(const FormatArg& value, std::string_view format) {
    std::string out, error;
    if (!TryFormatValue(value, format, out, &error)) {
        Log::Dev("format: " + error + " (\"" + std::string(format) + "\")");
        return {};
    }
    return out;
}

namespace {

// Formats the item body "index[,alignment][:format]"; false on a bad item.
bool FormatItem(std::string_view body, std::span<const FormatArg> args, std::string& out, std::string* error) {
    // Splits at the colon first, so that a comma inside the format, as in "{0:#,0}", is not taken
    // for an alignment.
    std::size_t colon = body.find(':');
    std::string_view head = body.substr(0, colon);
    std::string_view fmt = colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
    std::size_t comma = head.find(',');
    std::string_view idxText = head.substr(0, comma);
    while (!idxText.empty() && idxText.back() == ' ') idxText.remove_suffix(1);
    int index = -1;
    auto r = std::from_chars(idxText.data(), idxText.data() + idxText.size(), index);
    // from_chars stops at the first character it cannot use, so the end pointer is compared to
    // refuse an index such as "1x".
    if (idxText.empty() || r.ec != std::errc() || r.ptr != idxText.data() + idxText.size() || index < 0) {
        return Fail(error, "bad item index \"" + std::string(body) + "\"");
    }
    if (static_cast<std::size_t>(index) >= args.size()) {
        return Fail(error, "item index " + std::to_string(index) + " has no argument");
    }
    int align = 0;
    if (comma != std::string_view::npos) {
        std::string_view a = head.substr(comma + 1);
        while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
        while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
        auto ar = std::from_chars(a.data(), a.data() + a.size(), align);
        if (a.empty() || ar.ec != std::errc() || ar.ptr != a.data() + a.size()) {
            return Fail(error, "bad alignment \"" + std::string(body) + "\"");
        }
    }
    std::string text;
    // Nothing has been appended yet, so on failure Composite can still write the raw item in this
    // place.
    if (!TryFormatValue(args[static_cast<std::size_t>(index)], fmt, text, error)) return false;
    // Alignment counts code points, not bytes.
    int width = 0;
    // Skips UTF-8 continuation bytes, whose top bits are 10, so a two-byte letter counts once.
    for (char ch : text) width += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
    // A positive alignment pads on the left and a negative one on the right: "42" gets three
    // spaces for 5 or -5. Longer text is never cut.
    int pad = std::abs(align) - width;
    if (pad > 0 && align > 0) out.append(static_cast<std::size_t>(pad), ' ');
    out += text;
    if (pad > 0 && align < 0) out.append(static_cast<std::size_t>(pad), ' ');
    return true;
}

// With keepGoing, faulty parts are copied as written and the scan goes on; without it, the first
// fault ends the call. If several faults occur, the last message stays.
bool Composite(std::string_view p, std::span<const FormatArg> args, std::string& out, std::string* error,
               bool keepGoing) {
    bool ok = true;
    out.clear();
    for (std::size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '{') {
            if (i + 1 < p.size() && p[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            // The first closing brace ends the item, so a format inside it cannot contain one.
            std::size_t end = p.find('}', i + 1);
            if (end == std::string_view::npos) {
                ok = Fail(error, "unclosed '{'");
                if (!keepGoing) return false;
                out += p.substr(i);
                break;
            }
            std::string_view body = p.substr(i + 1, end - i - 1);
            if (!FormatItem(body, args, out, error)) {
                ok = false;
                if (!keepGoing) return false;
                out += p.substr(i, end - i + 1);
            }
            // Lands on the closing brace, and the loop's increment then steps past it.
            i = end;
        } else if (c == '}') {
            if (i + 1 < p.size() && p[i + 1] == '}') ++i;
            else {
                ok = Fail(error, "unmatched '}'");
                if (!keepGoing) return false;
            }
            out += '}';
        } else {
            out += c;
        }
    }
    return ok;
}

}  // namespace

// On failure, out keeps the text built before the fault.
bool TryFormatComposite(std::string_view pattern, std::span<const FormatArg> args, std::string& out,
                        std::string* error) {
    return Composite(pattern, args, out, error, false);
}

std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out, error;
    // Logs at most once per call and returns the text even when some items failed.
    if (!Composite(pattern, args, out, &error, true)) {
        Log::Dev("format: " + error + " in \"" + std::string(pattern) + "\"");
    }
    return out;
}

}  // namespace engine::ui
