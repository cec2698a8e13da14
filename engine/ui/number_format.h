// A small culture-invariant composite formatter: "{index[,alignment][:format]}"
// with "{{" and "}}" as escapes. Numbers: no format (shortest round-trip for
// floating point), standard N/F/D/X/P with an optional precision, and custom
// patterns of 0 # . , % with literals ("#,0", "0000", "0.0", "+#,0"). Custom
// and standard formats round half away from zero; floating-point values are
// first taken to 15 significant digits (float: 7). "," groups by three, "."
// is the decimal point.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine::ui {

class FormatArg {
public:
    FormatArg(int v) : _v(static_cast<std::int64_t>(v)) {}
    FormatArg(long v) : _v(static_cast<std::int64_t>(v)) {}
    FormatArg(long long v) : _v(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned v) : _v(static_cast<std::int64_t>(v)) {}
    FormatArg(float v) : _v(v) {}
    FormatArg(double v) : _v(v) {}
    FormatArg(const char* s) : _v(std::string(s)) {}
    FormatArg(std::string s) : _v(std::move(s)) {}
    FormatArg(std::string_view s) : _v(std::string(s)) {}

    const std::variant<std::int64_t, float, double, std::string>& value() const { return _v; }

private:
    std::variant<std::int64_t, float, double, std::string> _v;
};

// Formats one value; false (and an error text) for a format the value does not take.
bool TryFormatValue(const FormatArg& value, std::string_view format, std::string& out,
                    std::string* error = nullptr);
// The value formatted, or "" with the failure logged.
std::string FormatValue(const FormatArg& value, std::string_view format = {});

bool TryFormatComposite(std::string_view pattern, std::span<const FormatArg> args, std::string& out,
                        std::string* error = nullptr);
// On a bad pattern the failure is logged and the faulty item is left as written.
std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatComposite(pattern, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatComposite(pattern, std::span<const FormatArg>(list, sizeof...(A)));
    }
}

}  // namespace engine::ui
