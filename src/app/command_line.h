#pragma once
// The program's command line: media files, and switches that are answered on the console.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <string>
#include <vector>

namespace app {

class CommandLine {
public:
    // The switches' descriptions come in the language of the translation installed at the time.
    CommandLine();

    // Before the application exists: true when the command line asks only for an answer on the
    // console, so the program needs no display.
    static bool AnswersOnConsole(int argc, char** argv);

    // Reads the arguments that the application left after taking its own (argv after the
    // QApplication is made). Help, the version and a wrong switch are answered here, and the
    // program ends.
    void Process(int argc, char** argv);

    bool CheckInstall() const { return parser_.isSet(checkInstall_); }
    // The files named, each as the bytes it was given in: a name from an old collection is no
    // UTF-8, and only its bytes name the file.
    const std::vector<std::string>& Files() const { return files_; }

private:
    QCommandLineParser parser_;
    QCommandLineOption checkInstall_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    std::vector<std::string> files_;
};

}  // namespace app
