#pragma once
// A folder of the test's own, removed at the end, that plays the program folder or holds inputs.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace fakes {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "reelvane-test")
    {
        // A name nobody holds, made by this test alone (as mkdtemp does, on every system).
        std::random_device seed;
        std::mt19937_64 numbers(seed());
        for (;;) {
            path_ = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(numbers() % 1000000000));
            std::error_code taken;
            if (std::filesystem::create_directory(path_, taken)) break;
            if (taken) throw std::filesystem::filesystem_error("cannot make a temp folder", path_, taken);
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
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
