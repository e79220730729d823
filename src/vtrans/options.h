// Command-line options as a data table, parsed into Settings.
#pragma once

#include <string>
#include <vector>

#include "settings.h"

namespace vtrans {

// Arguments as the process received them (argv[0] excluded). Never fails:
// unknown options are skipped, values that cannot be read keep the default.
Settings ParseOptions(const std::vector<std::string>& args);

// Value readers shared with the tests.
std::string TrimBlanks(const std::string& text);
// No rate or buffer is larger: anything beyond cannot be read, so turning kbit/s into bit/s (or KiB
// into bits) never overflows.
inline constexpr long MaxKbit = 100000000;
// More threads than a pool of the codecs can take are read as this many.
inline constexpr int MaxThreads = 256;
long ReadKbit(const std::string& text);  // "384 " -> 384, "" -> 0, "1e30" -> 0
Rational ReadFrameRate(const std::string& text);  // "29.97" -> 30000/1001
bool ReadFrameSize(const std::string& text, int& width, int& height);
Rational ReadAspect(const std::string& text);  // "16:9", "1.3333"
int ReadLeadingInt(const std::string& text);  // "2 (stereo)" -> 2

}  // namespace vtrans
