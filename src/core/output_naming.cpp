#include "core/output_naming.h"

namespace core {

std::string BaseNameOf(const std::string& path)
{
    const size_t separator = path.rfind(PathSeparator);
    const std::string fileName = separator == std::string::npos ? path : path.substr(separator + 1);
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::string NextFreeOutputName(const std::string& folder, const std::string& name, const std::string& extension,
                               const FileTest& fileExists)
{
    const std::string stem = folder + PathSeparator + name + "-";
    for (unsigned long long n = 1;; ++n) {
        const std::string candidate = stem + std::to_string(n);
        if (!fileExists(candidate + extension)) return candidate;
    }
}

std::string OutputBase(const std::string& folder, const std::string& sourcePath, const std::string& extension,
                       bool overwrite, const FileTest& fileExists)
{
    const std::string base = folder + PathSeparator + BaseNameOf(sourcePath);
    if (overwrite || !fileExists(base + extension)) return base;
    return NextFreeOutputName(folder, BaseNameOf(sourcePath), extension, fileExists);
}

}  // namespace core
