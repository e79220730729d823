// Output names: the source's base name, and the first free numbered name.

#include <gtest/gtest.h>

#include <set>

#include "core/output_naming.h"

namespace {

TEST(OutputNaming, BaseNameOf)
{
    EXPECT_EQ(core::BaseNameOf("/clips/trailer.rm"), "trailer");
    EXPECT_EQ(core::BaseNameOf("/clips/my.clip.rmvb"), "my.clip");
    EXPECT_EQ(core::BaseNameOf("/clips/noext"), "noext");
    EXPECT_EQ(core::BaseNameOf("/my.folder/v1.2/noext"), "noext");
    EXPECT_EQ(core::BaseNameOf("/clips/.hidden"), "");
    EXPECT_EQ(core::BaseNameOf("plain.rm"), "plain");
}

TEST(OutputNaming, NextFreeNameSkipsOnlyFiles)
{
    const std::set<std::string> files = {"/out/a.avi", "/out/a-1.avi", "/out/a-3.avi"};
    const core::FileTest exists = [&](const std::string& p) { return files.count(p) > 0; };
    EXPECT_EQ(core::NextFreeOutputName("/out", "a", ".avi", exists), "/out/a-2");
    EXPECT_EQ(core::OutputBase("/out", "/in/a.rm", ".avi", false, exists), "/out/a-2");
    EXPECT_EQ(core::OutputBase("/out", "/in/a.rm", ".avi", true, exists), "/out/a");
    EXPECT_EQ(core::OutputBase("/out", "/in/b.rm", ".avi", false, exists), "/out/b");
    // The folder text gets one separator whatever it ends with.
    EXPECT_EQ(core::OutputBase("/out/", "/in/b.rm", ".avi", false, exists), "/out//b");
}

}  // namespace
