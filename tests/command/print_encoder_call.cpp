// Test-only program: applies an output format and selector choices through the real core code over
// fake controls, builds the encoder call of one job with the real file system, and prints the
// output path, the command text and every argument, each ended by a NUL byte.
//
// Usage: print_encoder_call --app-folder DIR/ --encoder NAME --output-folder DIR --source PATH
//          --row-size "W x H" --format ITEM [--choose SELECTOR=ITEM]... [--volume POSITION]
//          [--letterbox 0|1] [--directshow] [--quicktime] [--keep-existing]
// SELECTOR is one of vcodec, vsize, vbitrate, framerate, acodec, abitrate, samplerate, channels,
// aspect. Exits with 2 on a usage error, 3 when the build fails (its message on stderr).

#include <cstdio>
#include <iostream>
#include <map>
#include <string>

#include "fake_settings_window.h"
#include "platform/platform.h"

namespace {

int Usage(const std::string& why)
{
    std::cerr << "print_encoder_call: " << why << "\n";
    return 2;
}

void Print(const std::string& field) { std::fwrite(field.c_str(), 1, field.size() + 1, stdout); }

}  // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> values;
    std::vector<std::pair<std::string, std::string>> choices;
    bool directShow = false, quickTime = false, keepExisting = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--directshow")
            directShow = true;
        else if (flag == "--quicktime")
            quickTime = true;
        else if (flag == "--keep-existing")
            keepExisting = true;
        else if (i + 1 >= argc)
            return Usage("no value after " + flag);
        else if (flag == "--choose") {
            const std::string choice = argv[++i];
            const size_t equals = choice.find('=');
            if (equals == std::string::npos) return Usage("--choose needs SELECTOR=ITEM");
            choices.emplace_back(choice.substr(0, equals), choice.substr(equals + 1));
        } else
            values[flag] = argv[++i];
    }
    if (directShow && quickTime) return Usage("--directshow and --quicktime are two input modes; give one");
    for (const char* required : {"--app-folder", "--encoder", "--output-folder", "--source", "--row-size", "--format"})
        if (!values.count(required)) return Usage(std::string("missing ") + required);

    fakes::FakeSettingsWindow window;
    window.state.appFolder = values["--app-folder"];
    window.state.encoderName = values["--encoder"];
    window.edit1.text = values["--output-folder"];
    window.checkBoxOverWrite.checked = !keepExisting;
    window.ChooseFormat(values["--format"]);
    if (window.comboOutputFormat.Text() != values["--format"]) return Usage("no such format");

    const std::map<std::string, fakes::FakeSelector*> selectors = {
        {"vcodec", &window.comboVideoCodec},       {"vsize", &window.comboVideoSize},
        {"vbitrate", &window.comboVideoBitrate},   {"framerate", &window.comboVideoFramerate},
        {"acodec", &window.comboAudioCodec},       {"abitrate", &window.comboAudioBitrate},
        {"samplerate", &window.comboSamplingRate}, {"channels", &window.comboAudioChannel},
        {"aspect", &window.comboAspectRatio}};
    for (const auto& [name, item] : choices) {
        const auto found = selectors.find(name);
        if (found == selectors.end()) return Usage("no selector " + name);
        found->second->Select(item);
        if (found->second->Text() != item) return Usage("selector " + name + " does not offer '" + item + "'");
    }
    if (values.count("--volume")) window.trackBar1.SetPosition(std::stoi(values["--volume"]));
    if (values.count("--letterbox")) window.comboLetterBox.SetItemIndex(std::stoi(values["--letterbox"]));

    window.AddRow(values["--source"], values["--row-size"]);
    core::OutputFileSystem files{platform::FolderExists, platform::CreateFolder, [](const std::string& path) {
                                     return core::NameLook{platform::FileExists(path) ? core::NameLook::Answer::Taken
                                                                                      : core::NameLook::Answer::Free,
                                                           {}};
                                 }};
    try {
        const core::InputMode mode = quickTime ? core::InputMode::QuickTime
            : directShow                       ? core::InputMode::Tolerant
                                               : core::InputMode::Direct;
        const core::EncoderCall call = window.Build(0, mode, files);
        Print(call.outputPath);
        Print(call.text);
        for (const std::string& argument : call.arguments) Print(argument);
    } catch (const core::OutputFolderError& error) {
        std::cerr << error.what();
        return 3;
    }
    return 0;
}
