// Output names: the source's base name, the first free numbered name, and the names that cannot be had.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/output_naming.h"

namespace {

using Answer = core::NameLook::Answer;

// The name is cut at the last dot after the last slash. Dots in folder names do not count, so
// /my.folder/v1.2/noext keeps "noext". In ".hidden" the only dot is the first character, which
// leaves an empty base name.
TEST(OutputNaming, BaseNameOf)
{
    EXPECT_EQ(core::BaseNameOf("/clips/trailer.rm"), "trailer");
    EXPECT_EQ(core::BaseNameOf("/clips/my.clip.rmvb"), "my.clip");
    EXPECT_EQ(core::BaseNameOf("/clips/noext"), "noext");
    EXPECT_EQ(core::BaseNameOf("/my.folder/v1.2/noext"), "noext");
    EXPECT_EQ(core::BaseNameOf("/clips/.hidden"), "");
    EXPECT_EQ(core::BaseNameOf("plain.rm"), "plain");
}

// The first gap is taken, not the number after the highest: with a, a-1 and a-3 present the answer
// is a-2. The base comes back without its extension, although the look is made at the name with
// it.
TEST(OutputNaming, NextFreeNameSkipsOnlyFiles)
{
    const std::set<std::string> files = {"/out/a.avi", "/out/a-1.avi", "/out/a-3.avi"};
    const core::NameTest look = [&](const std::string& p) {
        return core::NameLook{files.count(p) ? Answer::Taken : Answer::Free, {}};
    };
    EXPECT_EQ(core::NextFreeOutputName("/out", "a", ".avi", look).base, "/out/a-2");
    EXPECT_EQ(core::OutputBase("/out", "/in/a.rm", ".avi", false, look).base, "/out/a-2");
    // With overwriting on, a taken name is good enough and no number is added.
    EXPECT_EQ(core::OutputBase("/out", "/in/a.rm", ".avi", true, look).base, "/out/a");
    EXPECT_EQ(core::OutputBase("/out", "/in/b.rm", ".avi", false, look).base, "/out/b");
    // The folder text gets one separator whatever it ends with.
    EXPECT_EQ(core::OutputBase("/out/", "/in/b.rm", ".avi", false, look).base, "/out//b");
}

TEST(OutputNaming, ANameThatCannotBeHadEndsTheSearchWithItsReason)
{
    // Unusable wherever it shows: the plain name, a numbered one, with overwriting on or off.
    struct Case {
        // Each case lists exactly the names the search should look at, which lets the size of the
        // map serve as the expected number of looks.
        std::map<std::string, Answer> answers;  // names not listed are free
        bool overwrite;
        std::string problem;
    };
    const Case cases[] = {
        {{{"/out/a.avi", Answer::Unusable}}, false, "why /out/a.avi"},
        {{{"/out/a.avi", Answer::Unusable}}, true, "why /out/a.avi"},
        {{{"/out/a.avi", Answer::Taken}, {"/out/a-1.avi", Answer::Taken}, {"/out/a-2.avi", Answer::Unusable}},
         false,
         "why /out/a-2.avi"},
    };
    for (const Case& c : cases) {
        int looks = 0;
        // The reason carries the path that was asked about, so the check on the problem also shows
        // which name ended the search.
        const core::NameTest look = [&](const std::string& p) {
            ++looks;
            const auto found = c.answers.find(p);
            const Answer answer = found == c.answers.end() ? Answer::Free : found->second;
            return core::NameLook{answer, answer == Answer::Unusable ? "why " + p : ""};
        };
        const core::OutputName named = core::OutputBase("/out", "/in/a.rm", ".avi", c.overwrite, look);
        EXPECT_EQ(named.base, "");
        EXPECT_EQ(named.problem, c.problem);
        // In the last case these are three looks: a, a-1 and a-2. With overwriting on there is
        // still one look at the plain name, because an unusable name cannot be overwritten.
        EXPECT_EQ(looks, static_cast<int>(c.answers.size())) << "no name is looked at after the unusable one";
    }
}

TEST(OutputNaming, TheNumberedNamesEndAtTheirLimit)
{
    int looks = 0;
    // Answering Taken for whatever is asked drives the search to its end, where it must stop with
    // a reason rather than go on counting.
    const core::NameTest everyNameTaken = [&](const std::string&) {
        ++looks;
        return core::NameLook{Answer::Taken, {}};
    };
    const core::OutputName named = core::OutputBase("/out", "/in/a.rm", ".avi", false, everyNameTaken);
    EXPECT_EQ(named.base, "");
    EXPECT_EQ(named.problem, "no free output name: /out/a-1.avi to /out/a-9999.avi exist");
    // The 1 is the look at the plain name before the numbered ones begin.
    EXPECT_EQ(looks, 1 + core::MostNumberedNames);
}

TEST(OutputNaming, CannotWriteIntoText)
{
    EXPECT_EQ(core::CannotWriteIntoText("/media/cd", "read-only file system"),
              "cannot write into /media/cd: read-only file system");
}

}  // namespace
