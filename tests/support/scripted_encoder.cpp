// A stand-in for the encoder that plays a script, for the engine, intake and window tests.
// The script is either the input operand, or, where the input is a real media file as for the
// probe, a script that lies beside the program: "<program>.script", or "<program>.ds.script" for an
// input with the "DS:\\" prefix. A line may start with "ds:", "direct:" or "qt:" to apply only in
// that input mode. Commands:
//   print TEXT     TEXT and CR LF in one write (\r, \n, \0, \t and \\ stand for themselves)
//   write TEXT     TEXT alone
//   sleep MS       pause
//   output BYTES   write the output file (the last argument) with that many bytes
//   wav MS         write the output file as a whole sound file that lasts MS milliseconds, which
//                  the output check reads as whole
//   copy PATH      write the output file as a copy of that file
//   flood BYTES    write that many bytes of filler lines as fast as the pipe takes them
//   closeout       close standard output and error, then go on
//   stall          wait until ended from outside
//   exit CODE      end at once
//   signal N       end as if another process had ended it: by signal N (on Windows, with status N)
// Every start on an input operand script appends "<pid> <mode>" to the script's name + ".runs", so
// tests see each attempt. With a script beside it, the program notes its process id in
// "<program>.pid" and its arguments, one a line, in "<program>.args".
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "scripted_encoder_os.h"

namespace {

std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '0': out += '\0'; break;
        case 't': out += '\t'; break;
        default: out += text[i];
        }
    }
    return out;
}

// A PCM WAV file of silence: 8000 Hz, one channel, 16 bits.
void WriteWav(const std::string& path, long milliseconds)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(milliseconds) * 16;
    std::string bytes;
    const auto text = [&](const char* four) { bytes.append(four, 4); };
    const auto number = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    text("RIFF");
    number(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2);  // PCM
    number(1, 2);  // channels
    number(8000, 4);  // samples a second
    number(16000, 4);  // bytes a second
    number(2, 2);  // bytes a sample
    number(16, 2);  // bits a sample
    text("data");
    number(dataBytes, 4);
    bytes.append(dataBytes, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
}

void WriteAll(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long wrote = scripted::WriteSome(bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) std::_Exit(3);
        done += static_cast<std::size_t>(wrote);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    scripted::UseBinaryOutput();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string mode = "direct", input, output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-f" && i + 1 < args.size() && args[i + 1] == "qt" && input.empty()) mode = "qt";
        if (args[i] == "-i" && i + 1 < args.size()) {
            input = args[i + 1];
            if (input.rfind("DS:\\\\", 0) == 0) {
                input = input.substr(5);
                mode = "ds";
            }
            if (i + 2 < args.size()) output = args.back();
        }
    }
    const std::string self = argv[0];
    const bool scriptBeside = std::ifstream(self + ".script").good();
    if (scriptBeside) {
        std::ofstream(self + ".pid") << scripted::ProcessId() << '\n';
        std::ofstream noted(self + ".args");
        for (const std::string& arg : args) noted << arg << '\n';
    } else {
        std::ofstream(input + ".runs", std::ios::app) << scripted::ProcessId() << ' ' << mode << '\n';
    }

    // Read whole at the start, so that the script is not held open: Windows keeps an open file
    // from being removed, and tests remove the source while the encoder runs.
    std::stringstream script;
    script << std::ifstream(!scriptBeside ? input : self + (mode == "ds" ? ".ds.script" : ".script")).rdbuf();
    std::string line;
    while (std::getline(script, line)) {
        const auto colon = line.find(':');
        const auto blank = line.find(' ');
        if (colon != std::string::npos && (blank == std::string::npos || colon < blank)) {
            if (line.substr(0, colon) != mode) continue;
            line = line.substr(colon + 1);
        }
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::string rest;
        std::getline(words, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);

        if (command == "print")
            WriteAll(Unescape(rest) + "\r\n");
        else if (command == "write")
            WriteAll(Unescape(rest));
        else if (command == "sleep")
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(rest.c_str())));
        else if (command == "output")
            std::ofstream(output, std::ios::binary) << std::string(std::stoul(rest), 'v');
        else if (command == "wav")
            WriteWav(output, std::atol(rest.c_str()));
        else if (command == "copy") {
            std::ifstream from(rest, std::ios::binary);
            std::ofstream(output, std::ios::binary) << from.rdbuf();
        } else if (command == "flood") {
            const std::string filler(98, 'x');
            for (long left = std::atol(rest.c_str()); left > 0; left -= 100) WriteAll(filler + "\r\n");
        } else if (command == "closeout") {
            scripted::CloseOutput();
        } else if (command == "stall") {
            scripted::Stall();
        } else if (command == "exit") {
            return std::atoi(rest.c_str());
        } else if (command == "signal") {
            scripted::EndFromOutside(std::atoi(rest.c_str()));
        }
    }
    return 0;
}
