#pragma once
// The text operations the settings rules are written in: trimming, lower-casing, numbers written
// and read as plain decimal text, and cutting a command text into arguments.

#include <string>
#include <string_view>
#include <vector>

namespace core {

// Removes blanks and control characters at both ends.
std::string Trim(std::string_view text);

// Lower-cases the letters A to Z only.
std::string LowerAZ(std::string_view text);

// The file name's extension from its last "." on, letters A to Z lower-cased; empty when the
// file name (after the last "/") has no ".".
std::string LowerCaseExtension(std::string_view path);

// Every blank removed.
std::string WithoutBlanks(std::string_view text);

// The first n characters; empty when n is below 1.
std::string FirstChars(std::string_view text, long n);

// Up to 15 significant digits in the shortest form: 320, 293.333333333333, 179.999999999999.
std::string WriteNumber(double value);

// A plain decimal number (sign, digits, one ".", no blanks around it) that fills the whole text.
bool ReadNumber(std::string_view text, double& value);

// A decimal whole number that fills the whole text.
bool ReadWholeNumber(std::string_view text, long long& value);

// Blanks separate arguments, a pair of double quotes groups (so "" is one empty argument),
// nothing is escaped.
std::vector<std::string> SplitCommandText(std::string_view text);

}  // namespace core
