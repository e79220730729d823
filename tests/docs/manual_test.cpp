// The manual shipped beside the program: it is there, its pictures and pages exist, and it covers
// every output format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/format_catalogue.h"

namespace fs = std::filesystem;

namespace {

const fs::path HelpFolder = REELVANE_HELP_FOLDER;

std::string Manual()
{
    std::ostringstream text;
    // A file that cannot be opened puts nothing into the stream, so the result is an empty string
    // and no error. Tests that only loop over matches would then pass without checking anything.
    text << std::ifstream(HelpFolder / "index.html").rdbuf();
    return text.str();
}

TEST(Manual, LiesBesideTheProgram)
{
    EXPECT_TRUE(fs::is_regular_file(HelpFolder / "index.html"));
    EXPECT_EQ(HelpFolder.parent_path(), fs::path(REELVANE_PROGRAM).parent_path());
}

TEST(Manual, EveryLocalPictureAndLinkExists)
{
    const std::string manual = Manual();
    // The class shuts out '#' and ':', so in-page links and addresses with a scheme do not match.
    // A link such as "page.html#part" is skipped as well, because the closing quote must follow
    // the name directly.
    const std::regex reference(R"re((?:src|href)="([^"#:]+)")re");
    int references = 0;
    for (auto it = std::sregex_iterator(manual.begin(), manual.end(), reference); it != std::sregex_iterator(); ++it) {
        ++references;
        EXPECT_TRUE(fs::is_regular_file(HelpFolder / (*it)[1].str())) << (*it)[1].str();
    }
    // Guards against a loop that passes because the manual was empty or the pattern matched
    // nothing.
    EXPECT_GT(references, 5);
}

TEST(Manual, InPageLinksHaveTheirTargets)
{
    const std::string manual = Manual();
    const std::regex link(R"re(href="#([^"]+)")re");
    // The iterators point into manual, so the text has to stay in a named variable for the whole
    // loop.
    for (auto it = std::sregex_iterator(manual.begin(), manual.end(), link); it != std::sregex_iterator(); ++it)
        EXPECT_NE(manual.find("id=\"" + (*it)[1].str() + "\""), std::string::npos) << (*it)[1].str();
}

TEST(Manual, DescribesEveryOutputFormat)
{
    const std::string manual = Manual();
    for (const core::FormatEntry& entry : core::FormatCatalogue)
        EXPECT_NE(manual.find(std::string(entry.name)), std::string::npos) << entry.name;
}

}  // namespace
