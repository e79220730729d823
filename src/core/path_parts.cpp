/*
 * Splits a path in one pass, with the result vector as a stack that ".." pops.
 */
#include "core/path_parts.h"

namespace core {

std::vector<std::string> ResolvedParts(std::string_view path, std::string_view separators)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // At start == size() the part is empty and dropped, as after the last separator of "a/".
    while (start <= path.size()) {
        std::size_t end = path.find_first_of(separators, start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    return parts;
}

}  // namespace core
