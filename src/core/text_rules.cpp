/*
 * Small text helpers that work on bytes and keep no state. The two number readers check the form
 * of the whole text themselves before converting, and leave the caller's value unchanged when they
 * return false.
 */
#include "core/text_rules.h"

#include <cstdio>
#include <cstdlib>

namespace core {

namespace {
// Without the cast, bytes above 127 (parts of UTF-8 letters) would be negative where char is
// signed, and Trim would cut them off as blanks.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string Trim(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlankOrControl(text[begin])) ++begin;
    while (end > begin && IsBlankOrControl(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string LowerAZ(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string LowerCaseExtension(std::string_view path)
{
    const size_t slash = path.rfind('/');
    // Cutting off the folders first keeps a dot in a folder name out: "a.b/c" has no extension.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : LowerAZ(name.substr(dot));
}

std::string WithoutBlanks(std::string_view text)
{
    std::string kept;
    for (char c : text)
        if (c != ' ') kept += c;
    return kept;
}

std::string FirstChars(std::string_view text, long n)
{
    // Tested before the cast, which would turn a negative n into a huge length and return the
    // whole text.
    if (n < 1) return {};
    return std::string(text.substr(0, static_cast<size_t>(n)));
}

std::string WriteNumber(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

bool ReadNumber(std::string_view text, double& value)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "-" do not.
    if (digits == 0 || i != text.size()) return false;
    value = std::strtod(std::string(text).c_str(), nullptr);
    return true;
}

bool ReadWholeNumber(std::string_view text, long long& value)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Eighteen digits always fit in a long long, so the conversion below can't overflow. Leading
    // zeros count towards the limit.
    if (i == text.size() || text.size() - i > 18) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (!IsDigit(text[k])) return false;
    value = std::strtoll(std::string(text).c_str(), nullptr, 10);
    return true;
}

std::vector<std::string> SplitCommandText(std::string_view text)
{
    std::vector<std::string> arguments;
    std::string current;
    // started tells an empty quoted argument from no argument: "" yields one, while a run of
    // blanks yields none. Quotes may also open mid-word, so a"b c"d becomes the single argument ab
    // cd.
    bool inQuotes = false, started = false;
    for (char c : text) {
        if (c == '"') {
            inQuotes = !inQuotes;
            started = true;
        } else if (c == ' ' && !inQuotes) {
            if (started) arguments.push_back(std::move(current));
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    // The last argument has no blank after it to end it; an unclosed quote also ends here, with
    // its blanks kept.
    if (started) arguments.push_back(std::move(current));
    return arguments;
}

}  // namespace core
