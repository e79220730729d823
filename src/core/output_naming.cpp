/*
 * Composes output paths as plain text and leaves questions about the disk to the caller's look
 * function. OutputBase tries the source's own name first and turns to NextFreeOutputName only when
 * that name is taken and may not be overwritten. Both look at the name with its extension but
 * return it without.
 */
#include "core/output_naming.h"

namespace core {

std::string CannotWriteIntoText(const std::string& folder, const std::string& why)
{
    return "cannot write into " + folder + ": " + why;
}

std::string BaseNameOf(const std::string& path)
{
    const size_t separator = path.rfind(PathSeparator);
    const std::string fileName = separator == std::string::npos ? path : path.substr(separator + 1);
    // Sought in the file name alone, so a dot in a folder's name cuts nothing: /a.b/clip gives
    // clip.
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

OutputName NextFreeOutputName(const std::string& folder, const std::string& name, const std::string& extension,
                              const NameTest& look)
{
    const std::string stem = folder + PathSeparator + name + "-";
    for (int n = 1; n <= MostNumberedNames; ++n) {
        const std::string candidate = stem + std::to_string(n);
        const NameLook found = look(candidate + extension);
        if (found.answer == NameLook::Answer::Free) return {candidate, {}};
        if (found.answer == NameLook::Answer::Unusable) return {{}, found.reason};
    }
    return {{},
            "no free output name: " + stem + "1" + extension + " to " + stem + std::to_string(MostNumberedNames) +
                extension + " exist"};
}

OutputName OutputBase(const std::string& folder, const std::string& sourcePath, const std::string& extension,
                      bool overwrite, const NameTest& look)
{
    const std::string base = folder + PathSeparator + BaseNameOf(sourcePath);
    const NameLook found = look(base + extension);
    // Tested before overwrite, so that overwriting cannot hand back a name that no file can be
    // written under.
    if (found.answer == NameLook::Answer::Unusable) return {{}, found.reason};
    if (overwrite || found.answer == NameLook::Answer::Free) return {base, {}};
    return NextFreeOutputName(folder, BaseNameOf(sourcePath), extension, look);
}

}  // namespace core
