// Normalised comparison of two run traces. Decimal numbers ("22.135",
// "-0.022") are rounded to one place, half away from zero, on the decimal text
// itself, so the last digits of another machine's floating point do not count;
// a rounded zero has no sign. Integers, frame numbers ("[00758]") and dotted
// runs with more than one point ("0.1.0") are kept as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trace_compare {

std::string NormaliseLine(std::string_view line);

// Splits text into lines; a trailing newline ends the last line, "\r\n" counts as one.
std::vector<std::string> SplitLines(std::string_view text);

struct LineDifference {
    std::size_t line = 0;  // 1-based; past the end of the shorter side when one is longer
    std::string expected;  // normalised; empty past the end
    std::string actual;
    bool expectedMissing = false;
    bool actualMissing = false;
};

// Compares the normalised lines; returns at most `limit` differences, in order.
std::vector<LineDifference> CompareTraces(const std::vector<std::string>& expected,
                                          const std::vector<std::string>& actual, std::size_t limit);

}  // namespace trace_compare
