// The Windows forms of the platform: wide names at the system's boundary, the pipe of a hidden
// child, ending one child, the claims and holds that take the place of flock, and the atomic
// replace. The Linux forms have tests of their own beside this file.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/file_status.h"
#include "platform/folder_listing.h"
#include "platform/output_reservation.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "platform/settings_storage.h"
#include "temp_folder.h"

namespace {

// A name with letters from outside every single-byte code page. Paths with it are put together as
// UTF-8 text: std::filesystem's narrow strings on MinGW go through the C locale, not UTF-8.
const std::string Unicode = "Gr\xc3\xbc\xc3\x9f"
                            "e \xe6\x9d\xb1\xe4\xba\xac";

// Gathers the child's output until Read gives 0, the value these tests take as the end of the
// output. It therefore blocks for as long as the child stays silent without ending, and a test
// with a sleeping child must not call it before the kill.
std::string ReadAll(platform::ChildProcess& child)
{
    std::string text;
    // A longer output takes several rounds: 600 bytes need at least three. Each round appends got
    // bytes rather than a terminated string, so zero bytes would survive too.
    char buffer[255];
    while (std::size_t got = child.Read(buffer, sizeof buffer)) text.append(buffer, got);
    return text;
}

// Reads a file byte for byte, as binary mode leaves line ends alone. A file that cannot be opened
// gives an empty string, so callers compare with text that is not empty.
std::string Slurp(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WindowsChildProcess, EachArgumentArrivesWholeAndBothStreamsShareThePipe)
{
    // Blanks, quotes, backslashes before a quote and at the end, an empty argument, a dash, UTF-8.
    const std::vector<std::string> arguments = {CHILD_HELPER, "a b", "say \"hi\"", "C:\\dir\\",
                                                "x\\\"y",     "",    "-y",         Unicode};
    // Windows hands a program one command line rather than a list, so Start has to quote the
    // arguments in such a way that the child splits them back into the same pieces. The empty
    // second parameter names no folder to run in.
    auto child = platform::ChildProcess::Start(arguments, "");
    ASSERT_NE(child, nullptr);
    // The program's own name is not echoed, and a bar follows each argument. The empty argument
    // thus shows as two bars in a row, between x\"y and -y.
    EXPECT_EQ(ReadAll(*child), "a b|say \"hi\"|C:\\dir\\|x\\\"y||-y|" + Unicode + "|oops");
    // The output is drained before the wait. In the other order a child with more to say than the
    // pipe holds would block on writing while the test blocks on its end.
    EXPECT_EQ(child->Wait(), 0);
    EXPECT_EQ(child->End().way, platform::ChildEnd::Way::Exited);
}

TEST(WindowsChildProcess, RunsInTheGivenFolderAndReportsItsStatus)
{
    fakes::TempFolder folder;
    const std::string named = folder.Slashed() + Unicode;
    std::filesystem::create_directory(std::filesystem::u8path(named));
    auto child = platform::ChildProcess::Start({CHILD_HELPER, "pwd", "exit=3"}, named);
    ASSERT_NE(child, nullptr);
    const std::string said = ReadAll(*child);
    // Just the last folder's name is matched, which leaves open how the path of the temp folder
    // before it is spelled.
    EXPECT_NE(said.find(Unicode + "|pwd|"), std::string::npos) << said;
    EXPECT_EQ(child->Wait(), 3);
}

TEST(WindowsChildProcess, AProgramNamedWithoutItsExtensionStarts)
{
    // The core names the encoder "vtrans", as on Linux; Windows finds "vtrans.exe".
    std::string helper = CHILD_HELPER;
    // Cuts the four characters of ".exe", so the helper's path has to end in that extension.
    helper.erase(helper.size() - 4);
    auto child = platform::ChildProcess::Start({helper, "x"}, "");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(ReadAll(*child), "x|oops");
}

TEST(WindowsChildProcess, MissingProgramCannotStart)
{
    std::string error;
    EXPECT_EQ(platform::ChildProcess::Start({"C:/nonexistent/vtrans.exe"}, "", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(WindowsChildProcess, KillEndsOnlyThisChildAndItsOutputEnds)
{
    auto running = platform::ChildProcess::Start({CHILD_HELPER, "sleep"}, "");
    auto beside = platform::ChildProcess::Start({CHILD_HELPER, "sleep"}, "");
    ASSERT_NE(running, nullptr);
    ASSERT_NE(beside, nullptr);
    // A sleeping child has written nothing, so the wait runs out after 50 ms. That silence must
    // not be mistaken for the end of the output, which the next check makes sure of.
    EXPECT_FALSE(running->WaitReadable(50));
    EXPECT_FALSE(running->OutputEnded());
    running->Kill();
    EXPECT_TRUE(running->WaitEnded(10000));
    // The child beside it holds no copy of this pipe: the end shows although it still runs.
    EXPECT_TRUE(running->WaitReadable(5000));
    char buffer[16];
    // WaitReadable was true without a byte to read: the end of the output counts as readable, and
    // the read that follows returns 0 at once instead of blocking.
    EXPECT_EQ(running->Read(buffer, sizeof buffer), 0u);
    EXPECT_TRUE(running->OutputEnded());
    EXPECT_FALSE(beside->HasEnded());
    beside->Kill();
    EXPECT_TRUE(beside->WaitEnded(10000));
}

TEST(WindowsChildProcess, TheOutputEndsWithTheKilledChildWhileAnotherProcessHoldsItsPipe)
{
    // Under Wine the host of a child's hidden console inherits the pipe and may outlive the child;
    // here the child's own child holds it, for certain.
    auto child = platform::ChildProcess::Start({CHILD_HELPER, "beget"}, "");
    ASSERT_NE(child, nullptr);
    std::string said;
    char letter = 0;
    while (said.find('|') == std::string::npos && child->Read(&letter, 1) == 1) said += letter;
    // The loop above reads single bytes up to the bar, because ReadAll would wait for an end that
    // comes with the kill further down. For "1234|" stoul takes 1234 and stops at the bar; with no
    // digits in front it throws, which fails the test.
    const DWORD holderId = std::stoul(said);
    // Ends the grandchild however the test leaves: a failed ASSERT returns from the function at
    // once, and the process would otherwise live on. The handle is null when OpenProcess fails,
    // and then there is nothing to end or close.
    struct Holder {
        HANDLE process;
        ~Holder()
        {
            if (!process) return;
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 10000);
            CloseHandle(process);
        }
    } holder{OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, holderId)};
    ASSERT_NE(holder.process, nullptr);

    child->Kill();
    ASSERT_TRUE(child->WaitEnded(10000));
    // The holder still has the writing end open, so the pipe itself reports no end here. The end
    // of the child has to count as the end of its output.
    ASSERT_TRUE(child->WaitReadable(5000));
    EXPECT_TRUE(child->OutputEnded());
    char buffer[16];
    EXPECT_EQ(child->Read(buffer, sizeof buffer), 0u);
    // A timeout of 0 asks without waiting. WAIT_TIMEOUT means the process is not signalled, hence
    // still running, which proves that the checks above did not pass merely because the pipe had
    // closed.
    EXPECT_EQ(WaitForSingleObject(holder.process, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the holder still runs";
}

TEST(WindowsFiles, WideNamesAreFoundListedMeasuredAndRemoved)
{
    fakes::TempFolder folder;
    const std::string file = folder.Slashed() + Unicode + ".rm";
    std::ofstream(std::filesystem::u8path(file), std::ios::binary) << "12345";
    EXPECT_TRUE(platform::FileExists(file));
    EXPECT_FALSE(platform::FolderExists(file));
    EXPECT_TRUE(platform::FolderExists(folder.Path("")));
    const platform::FileSize size = platform::LookUpFileSize(file);
    EXPECT_EQ(size.outcome, platform::LookUp::Found);
    EXPECT_EQ(size.bytes, 5u);
    EXPECT_EQ(platform::LookUpFileSize(folder.Path("missing")).outcome, platform::LookUp::Missing);

    ASSERT_TRUE(platform::CreateFolder(folder.Slashed() + Unicode));
    const auto entries = platform::ListFolder(folder.Path(""));
    ASSERT_TRUE(entries.has_value());
    // The file and the folder just made, so "." and ".." must not be among the entries.
    ASSERT_EQ(entries->size(), 2u);
    for (const platform::FolderEntry& entry : *entries) {
        // Both flags are compared with the name, so the order of the listing does not matter.
        EXPECT_EQ(entry.isFolder, entry.name == Unicode) << entry.name;
        EXPECT_EQ(entry.isFile, entry.name == Unicode + ".rm") << entry.name;
    }
    EXPECT_FALSE(platform::ListFolder(folder.Path("missing")).has_value());

    // The stamp is taken while the file holds 5 bytes. The append below makes it 6, so the size
    // differs as well as the time of writing.
    const platform::FileStamp before = platform::StampOf(file);
    EXPECT_TRUE(before.exists);
    EXPECT_FALSE(platform::RemoveIfWrittenSince(file, before));  // untouched: stays
    std::ofstream(std::filesystem::u8path(file), std::ios::binary | std::ios::app) << "6";
    EXPECT_TRUE(platform::RemoveIfWrittenSince(file, before));
    EXPECT_FALSE(platform::FileExists(file));
}

TEST(WindowsFiles, PathsSplitAtEitherSeparatorAndKeepADrivesRoot)
{
    struct Case {
        std::string path, folder;
    };
    // The root keeps its slash because "C:" alone means the current folder of that drive. A bare
    // name has no folder and gives an empty string.
    for (const Case& c : {Case{"C:/Videos/a.rm", "C:/Videos"}, Case{"C:\\Videos\\a.rm", "C:\\Videos"},
                          Case{"C:/a.rm", "C:/"}, Case{"a.rm", ""}, Case{"//server/share/a.rm", "//server/share"}})
        EXPECT_EQ(platform::FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(platform::AbsolutePath("C:/x/y.rm"), "C:/x/y.rm");
    // A name as the command line or a drop gives it: the base name must stand after the last "/".
    EXPECT_EQ(platform::AbsolutePath("C:\\Videos\\a.rm"), "C:/Videos/a.rm");
    // The result depends on the folder the tests run in, so just its shape is checked: a drive
    // letter, then ":/", and "/y.rm" as the last five characters. The tests must run from a folder
    // on a lettered drive.
    const std::string made = platform::AbsolutePath("y.rm");
    EXPECT_EQ(made.substr(1, 2), ":/") << made;
    EXPECT_EQ(made.substr(made.size() - 5), "/y.rm");
}

TEST(WindowsFiles, TheProgramFolderHoldsTheEncoderAndFFmpegsTwoLibraries)
{
    EXPECT_EQ(platform::RequiredFiles(), (std::vector<std::string>{"vtrans.exe", "avcodec.dll", "avformat.dll"}));
    EXPECT_EQ(platform::EncoderFileName(), "vtrans.exe");
    const std::string folder = platform::AppFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The running test program serves as a file known to be there, so this name must match the one
    // it is built under.
    EXPECT_TRUE(platform::FileExists(folder + "platform_windows_tests.exe"));
}

TEST(WindowsOutputReservation, AClaimKeepsOthersOutButNotTheEncoder)
{
    fakes::TempFolder folder;
    const std::string path = folder.Slashed() + Unicode + ".mp3";
    auto first = platform::OutputReservation::Reserve(path, false);
    ASSERT_NE(first.reservation, nullptr);
    EXPECT_EQ(first.reservation->How(), platform::OutputReservation::Kind::Created);
    // Another claim of the name fails, whether it may take existing files or not.
    EXPECT_EQ(platform::OutputReservation::Reserve(path, false).refusal.kind, platform::NameRefusal::Kind::InUse);
    EXPECT_EQ(platform::OutputReservation::Reserve(path, true).refusal.kind, platform::NameRefusal::Kind::InUse);
    // The encoder writes the claimed file as any program would.
    {
        // The inner scope closes the stream, so "sound" is on the disk before the claim is looked
        // at and released.
        std::ofstream encoder(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
        encoder << "sound";
        EXPECT_TRUE(encoder.good());
    }
    EXPECT_EQ(platform::LookAtOutputName(path).kind, platform::NameRefusal::Kind::InUse);
    // Releasing the claim leaves the written file in place. The next claim therefore finds an
    // existing file and reports Taken, where the first reported Created.
    first.reservation.reset();

    auto taken = platform::OutputReservation::Reserve(path, true);
    ASSERT_NE(taken.reservation, nullptr);
    EXPECT_EQ(taken.reservation->How(), platform::OutputReservation::Kind::Taken);
    EXPECT_EQ(Slurp(path), "sound");  // taken as it is
    EXPECT_EQ(platform::FolderRefusal(folder.Path("")).kind, platform::NameRefusal::Kind::None);
    EXPECT_EQ(platform::FolderRefusal(folder.Path("missing")).kind, platform::NameRefusal::Kind::FolderRefused);
}

TEST(WindowsOutputReservation, ANameLongerThanTheFileSystemsTakeIsTooLongWhereverItIs)
{
    fakes::TempFolder folder;
    // 251 letters and ".mp3" make 255 characters, the longest name NTFS takes; 252 make 256. The
    // limit is that of one name: with the temp folder in front even the allowed path is longer
    // than MAX_PATH.
    const std::string longest = folder.Slashed() + std::string(251, 'n') + ".mp3";
    const std::string tooLong = folder.Slashed() + std::string(252, 'n') + ".mp3";
    // The second path lies in a folder that does not exist. The length of the name must decide
    // before the folder does, or the refusal would be of another kind.
    for (const std::string& path : {tooLong, folder.Slashed() + "missing/" + std::string(252, 'n') + ".mp3"}) {
        for (const bool takeExisting : {false, true}) {
            const auto claim = platform::OutputReservation::Reserve(path, takeExisting);
            EXPECT_EQ(claim.reservation, nullptr);
            EXPECT_EQ(claim.refusal.kind, platform::NameRefusal::Kind::NameTooLong) << claim.refusal.systemWords;
        }
        EXPECT_EQ(platform::LookAtOutputName(path).kind, platform::NameRefusal::Kind::NameTooLong);
    }
    EXPECT_EQ(platform::LookAtOutputName(longest).kind, platform::NameRefusal::Kind::None);
    EXPECT_NE(platform::OutputReservation::Reserve(longest, false).reservation, nullptr);
}

TEST(WindowsSettingsStorage, OnlyAFolderThatTakesFilesOrAFileThatMayBeReplacedCanBeWritten)
{
    fakes::TempFolder folder;
    std::ofstream(std::filesystem::u8path(folder.Path("plain"))) << "a file, not a folder";
    EXPECT_TRUE(platform::MayWriteNow(folder.Slashed()));
    EXPECT_TRUE(platform::MayWriteNow(folder.Path("plain")));
    // The trailing slash asks about a folder, and a plain file of that name does not pass for one.
    EXPECT_FALSE(platform::MayWriteNow(folder.Path("plain") + "/"));
    EXPECT_FALSE(platform::MayWriteNow(folder.Path("missing") + "/"));
    EXPECT_FALSE(platform::MayWriteNow(folder.Path("missing")));
}

TEST(WindowsSettingsStorage, ReplacingKeepsNoHalfFileAndSettingAsideReplacesNothing)
{
    fakes::TempFolder folder;
    const std::string path = folder.Slashed() + Unicode + "/deeper/vevazu.ini";
    std::string error;
    // Nothing has made the two folders above the file yet, so the first call must create them. The
    // second call meets an existing file and replaces it.
    ASSERT_TRUE(platform::ReplaceFileContent(path, "[A]\nx=1\n", error)) << error;
    ASSERT_TRUE(platform::ReplaceFileContent(path, "[A]\nx=2\n", error)) << error;
    const platform::WholeFile read = platform::ReadWholeFile(path, 100);
    EXPECT_EQ(read.outcome, platform::WholeFile::Outcome::Read);
    EXPECT_EQ(read.content, "[A]\nx=2\n");
    // The content is 8 bytes long, within the limit of 100 above but over the limit of 3 here.
    EXPECT_EQ(platform::ReadWholeFile(path, 3).outcome, platform::WholeFile::Outcome::TooLarge);
    const auto entries = platform::ListFolder(platform::FolderOf(path));
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(entries->size(), 1u);  // no temporary file left behind

    // Occupies the first name SetAside would use, which forces it on to "-2". The older file must
    // keep its content.
    std::ofstream(std::filesystem::u8path(path + ".broken"), std::ios::binary) << "older";
    const std::string aside = platform::SetAside(path, ".broken", error);
    EXPECT_EQ(aside, path + ".broken-2") << error;
    EXPECT_EQ(Slurp(path + ".broken"), "older");
    EXPECT_FALSE(platform::FileExists(path));
}

TEST(WindowsSettingsStorage, OneHolderAtATime)
{
    fakes::TempFolder folder;
    const std::string path = folder.Path("lock/reelvane.lock");
    auto first = platform::ExclusiveHold::Take(path);
    ASSERT_EQ(first.outcome, platform::ExclusiveHold::Outcome::Held) << first.error;
    // The second attempt comes from the same process, so the hold must keep out its own process as
    // well as others.
    EXPECT_EQ(platform::ExclusiveHold::Take(path).outcome, platform::ExclusiveHold::Outcome::HeldElsewhere);
    first.hold.reset();
    EXPECT_EQ(platform::ExclusiveHold::Take(path).outcome, platform::ExclusiveHold::Outcome::Held);
}

TEST(WindowsSettingsStorage, UserFoldersLieInTheApplicationData)
{
    const std::string settings = platform::UserSettingsFolder();
    EXPECT_NE(settings.find("/Reelvane"), std::string::npos) << settings;
    // The program folder is passed with its slash and the user folder comes without one, so a
    // slash is added in the second case alone.
    EXPECT_EQ(platform::SettingsFilePath(core::SettingsPlace::ProgramFolder, "C:/Reelvane/", "vevazu.ini"),
              "C:/Reelvane/vevazu.ini");
    EXPECT_EQ(platform::SettingsFilePath(core::SettingsPlace::UserFolder, "C:/Reelvane/", "vevazu.ini"),
              settings + "/vevazu.ini");
}

TEST(WindowsSettingsStorage, TheApplicationDataVariablesPointTheUserFoldersElsewhere)
{
    // Noted before the variables change, for the comparison at the end. That comparison needs the
    // variables to have named the profile's own folders when the test began.
    const std::string settings = platform::UserSettingsFolder();
    const std::string data = platform::UserDataFolder();
    ASSERT_TRUE(SetEnvironmentVariableW(L"APPDATA", L"D:\\Stick\\Roaming"));
    ASSERT_TRUE(SetEnvironmentVariableW(L"LOCALAPPDATA", L"D:\\Stick\\Local"));
    EXPECT_EQ(platform::UserSettingsFolder(), "D:/Stick/Roaming/Reelvane");
    EXPECT_EQ(platform::UserDataFolder(), "D:/Stick/Local/Reelvane");
    // Without them the profile's own folders serve.
    SetEnvironmentVariableW(L"APPDATA", nullptr);
    // A null value removes the variable, which is not the same as setting it to an empty text.
    SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
    EXPECT_EQ(platform::UserSettingsFolder(), settings);
    EXPECT_EQ(platform::UserDataFolder(), data);
}

TEST(WindowsRegScript, StartsRegBatHiddenOnlyWhenItExists)
{
    fakes::TempFolder folder;
    platform::RunRegScript(folder.Slashed());  // none there: nothing happens
    folder.Write("reg.bat", "@echo ran> ran.txt\r\n");
    platform::RunRegScript(folder.Slashed());
    const std::string ran = folder.Path("ran.txt");
    // The script runs in a process of its own and may finish after RunRegScript returns, so its
    // file is polled for up to 200 times 50 ms, or 10 seconds. The script names ran.txt without a
    // path, so the file also shows that it ran in the given folder.
    for (int i = 0; i < 200 && !platform::FileExists(ran); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(platform::FileExists(ran));
}

}  // namespace
