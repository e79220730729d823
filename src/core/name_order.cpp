#include "core/name_order.h"

namespace core {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

unsigned char Folded(char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

// Compares the digit runs starting at a[i] and b[j] by value and moves both past their runs.
// Leading zeros do not count; the longer significant part is the larger number.
int CompareDigitRuns(std::string_view a, size_t& i, std::string_view b, size_t& j)
{
    while (i < a.size() && a[i] == '0' && i + 1 < a.size() && IsDigit(a[i + 1])) ++i;
    while (j < b.size() && b[j] == '0' && j + 1 < b.size() && IsDigit(b[j + 1])) ++j;
    size_t endA = i, endB = j;
    while (endA < a.size() && IsDigit(a[endA])) ++endA;
    while (endB < b.size() && IsDigit(b[endB])) ++endB;
    const size_t lengthA = endA - i, lengthB = endB - j;
    int result = lengthA < lengthB ? -1 : lengthA > lengthB ? 1 : a.substr(i, lengthA).compare(b.substr(j, lengthB));
    i = endA;
    j = endB;
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

int NaturalCompare(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            if (int runs = CompareDigitRuns(a, i, b, j); runs != 0) return runs;
            continue;
        }
        const unsigned char ca = Folded(a[i]), cb = Folded(b[j]);
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b)
{
    if (int natural = NaturalCompare(a, b); natural != 0) return natural < 0;
    return a < b;
}

}  // namespace core
