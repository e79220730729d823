#pragma once
// A folder of the test's own, removed at the end, that plays the program folder or holds inputs.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fakes {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "reelvane-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Slashed() const { return path_.string() + "/"; }
    std::string Path(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, const std::string& content) const
    {
        std::ofstream(Path(name), std::ios::binary) << content;
        return Path(name);
    }
    // Copies a program in under that name, ready to run; returns the name.
    std::string AddProgram(const std::string& program, const std::string& name) const
    {
        std::filesystem::copy_file(program, path_ / name);
        return name;
    }

private:
    std::filesystem::path path_;
};

}  // namespace fakes
