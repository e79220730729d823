// A stand-in for the encoder that the probe tests start. It plays a script that lies beside it:
// "<program>.script" for a plain input, "<program>.ds.script" for an input with the "DS:\\" prefix.
// Script lines: "out TEXT" writes TEXT in one write (\r, \n, \0 and \\ as escapes), "sleep MS"
// waits, "hang" waits for ever. It notes its process id in "<program>.pid" and its arguments, one a
// line, in "<program>.args".
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string Unescape(const std::string& text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        const char code = text[++i];
        bytes += code == 'r' ? '\r' : code == 'n' ? '\n' : code == '0' ? '\0' : code;
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string self = argv[0];
    std::ofstream(self + ".pid") << getpid() << "\n";
    {
        std::ofstream args(self + ".args");
        for (int i = 1; i < argc; ++i) args << argv[i] << "\n";
    }
    bool directShow = false;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "-i") directShow = std::string(argv[i + 1]).rfind("DS:\\\\", 0) == 0;

    std::ifstream script(self + (directShow ? ".ds.script" : ".script"));
    std::string line;
    while (std::getline(script, line)) {
        if (line.rfind("out ", 0) == 0) {
            const std::string bytes = Unescape(line.substr(4));
            if (write(STDOUT_FILENO, bytes.data(), bytes.size()) < 0) return 1;
        } else if (line.rfind("sleep ", 0) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(line.substr(6))));
        } else if (line == "hang") {
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(60));
        }
    }
    return 0;
}
