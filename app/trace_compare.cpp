// trace_compare EXPECTED ACTUAL: compares two run traces line by line with
// their decimal numbers rounded to one place. Prints the first differing lines
// (normalised) and exits 1 when they differ, 2 when a file cannot be read.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/trace_compare_normaliser.h"

namespace {

constexpr std::size_t kShownDifferences = 10;

bool ReadFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: trace_compare EXPECTED ACTUAL\n");
        return 2;
    }
    std::string expectedText;
    std::string actualText;
    for (int i = 1; i <= 2; ++i) {
        if (!ReadFile(argv[i], i == 1 ? expectedText : actualText)) {
            std::fprintf(stderr, "trace_compare: cannot read %s\n", argv[i]);
            return 2;
        }
    }
    auto expected = trace_compare::SplitLines(expectedText);
    auto actual = trace_compare::SplitLines(actualText);
    auto differences = trace_compare::CompareTraces(expected, actual, kShownDifferences);
    if (differences.empty()) return 0;
    std::printf("traces differ (%zu expected lines, %zu actual lines); first differences, normalised:\n",
                expected.size(), actual.size());
    for (const auto& d : differences) {
        std::printf("line %zu\n", d.line);
        std::printf("  expected: %s\n", d.expectedMissing ? "(no line)" : d.expected.c_str());
        std::printf("  actual:   %s\n", d.actualMissing ? "(no line)" : d.actual.c_str());
    }
    return 1;
}
