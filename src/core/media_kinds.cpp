/*
 * Recognises RealMedia by extension alone, without opening the file; the extension is lower-cased
 * and compared whole, so the list's entries must stay lower-case.
 */
#include "core/media_kinds.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/text_rules.h"

namespace core {

namespace {
constexpr const char* RealMediaExtensions[] = {".rm", ".rmvb", ".ram", ".ra"};
}

bool IsRealMediaPath(std::string_view path)
{
    const std::string extension = LowerCaseExtension(path);
    return std::any_of(std::begin(RealMediaExtensions), std::end(RealMediaExtensions),
                       [&](const char* known) { return extension == known; });
}

}  // namespace core
