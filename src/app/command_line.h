#pragma once
// The program's command line: media files, and switches that are answered on the console.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

class QCoreApplication;

namespace app {

class CommandLine {
public:
    // The switches' descriptions come in the language of the translation installed at the time.
    CommandLine();

    // Before the application exists: true when the command line asks only for an answer on the
    // console, so the program needs no display.
    static bool AnswersOnConsole(int argc, char** argv);

    // Reads the application's arguments. Help, the version and a wrong switch are answered here,
    // and the program ends.
    void Process(const QCoreApplication& application);

    bool CheckInstall() const { return parser_.isSet(checkInstall_); }
    QStringList Files() const { return parser_.positionalArguments(); }

private:
    QCommandLineParser parser_;
    QCommandLineOption checkInstall_;
    QCommandLineOption help_;
    QCommandLineOption version_;
};

}  // namespace app
