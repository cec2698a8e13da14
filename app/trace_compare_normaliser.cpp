/*
 * Rewrites trace lines so that small floating-point differences disappear, then compares two
 * traces position by position. NormaliseLine scans a line once, copying text to its output and
 * handing each run with exactly one point to RoundDecimal, which works on digit characters alone.
 * CompareTraces normalises the lines as it reaches them, so callers pass raw lines from
 * SplitLines.
 */
#include "app/trace_compare_normaliser.h"

#include <algorithm>

namespace trace_compare {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

// "123.456" (digits, one point, digits) to one decimal place.
std::string RoundDecimal(std::string_view whole, std::string_view fraction, bool negative) {
    // Whole part and first decimal share one string so that a carry can cross the point. The
    // fraction must not be empty: NormaliseLine trims trailing points, so a digit follows this
    // one.
    std::string digits(whole);
    digits.push_back(fraction[0]);
    // The second decimal alone decides: 0.05 goes up, 0.0499 goes down, and later digits cannot
    // change that.
    if (fraction.size() > 1 && fraction[1] >= '5') {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
        // For 9.96 the digits 99 became 00 and now turn into 100, printed as 10.0. For 0.96 the
        // carry stops at the first digit, 09 to 10, and nothing is inserted.
        if (i == 0 && digits[0] == '0') digits.insert(digits.begin(), '1');
    }
    // Leading zeros of the whole part go, one stays before the point.
    std::size_t first = 0;
    while (first + 2 < digits.size() && digits[first] == '0') ++first;
    digits.erase(0, first);
    bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    std::string out = negative && !zero ? "-" : "";
    out.append(digits, 0, digits.size() - 1);
    out.push_back('.');
    out.push_back(digits.back());
    return out;
}

}  // namespace

std::string NormaliseLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        bool startsNumber = IsDigit(c) && (i == 0 || !IsDigit(line[i - 1]));
        if (!startsNumber) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && (IsDigit(line[end]) || line[end] == '.')) ++end;
        // A point at the end is punctuation, not part of the number.
        std::size_t numberEnd = end;
        while (numberEnd > i && line[numberEnd - 1] == '.') --numberEnd;
        std::string_view run = line.substr(i, numberEnd - i);
        std::size_t point = run.find('.');
        bool decimal = point != std::string_view::npos && run.find('.', point + 1) == std::string_view::npos;
        if (decimal) {
            // A minus sign right before the number, not after a word ("a-1.5").
            bool negative = !out.empty() && out.back() == '-' &&
                            (out.size() == 1 || !IsWordChar(out[out.size() - 2]));
            // The minus is already in the output; RoundDecimal writes it again unless the result
            // is zero.
            if (negative) out.pop_back();
            out += RoundDecimal(run.substr(0, point), run.substr(point + 1), negative);
        } else {
            out.append(run);
        }
        // Resuming at the trimmed end lets the trailing points be copied as plain text.
        i = numberEnd;
    }
    return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

// Pairs lines by index without realigning, so one inserted line can make the lines after it differ
// too.
std::vector<LineDifference> CompareTraces(const std::vector<std::string>& expected,
                                          const std::vector<std::string>& actual, std::size_t limit) {
    std::vector<LineDifference> differences;
    std::size_t count = std::max(expected.size(), actual.size());
    for (std::size_t i = 0; i < count && differences.size() < limit; ++i) {
        LineDifference d;
        d.line = i + 1;
        d.expectedMissing = i >= expected.size();
        d.actualMissing = i >= actual.size();
        if (!d.expectedMissing) d.expected = NormaliseLine(expected[i]);
        if (!d.actualMissing) d.actual = NormaliseLine(actual[i]);
        // The flags count on their own: a missing line and a blank one both hold empty text.
        if (d.expectedMissing || d.actualMissing || d.expected != d.actual) differences.push_back(std::move(d));
    }
    return differences;
}

}  // namespace trace_compare
