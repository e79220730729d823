#include "app/command_line.h"

#include <QCoreApplication>

#include "app/path_text.h"

namespace app {

CommandLine::CommandLine()
    : checkInstall_(QStringLiteral("check-install"),
                    QCoreApplication::translate("CommandLine",
                                                "Report where the encoder, the manual and the settings file are "
                                                "looked for, and whether they are there; open no window.")),
      help_(parser_.addHelpOption()), version_(parser_.addVersionOption())
{
    parser_.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Converts RealMedia and other media files to common formats."));
    parser_.addOption(checkInstall_);
    parser_.addPositionalArgument(QStringLiteral("files"),
                                  QCoreApplication::translate("CommandLine", "Media files for the job list."),
                                  QStringLiteral("[FILE...]"));
}

namespace {
QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << ShownPath(argv[i]);
    return arguments;
}
}  // namespace

bool CommandLine::AnswersOnConsole(int argc, char** argv)
{
    // Qt's own switches (-platform and the like) count as unknown here; only the answer matters.
    CommandLine probe;
    probe.parser_.parse(ArgumentsOf(argc, argv));
    return probe.CheckInstall() || probe.parser_.isSet(probe.help_) || probe.parser_.isSet(probe.version_);
}

void CommandLine::Process(int argc, char** argv)
{
    parser_.process(ArgumentsOf(argc, argv));
    // The parser holds text; each file is found again among the arguments, in order, for its bytes.
    int next = 1;
    for (const QString& file : parser_.positionalArguments()) {
        while (next < argc && ShownPath(argv[next]) != file) ++next;
        files_.push_back(next < argc ? std::string(argv[next++]) : TypedPath(file));
    }
}

}  // namespace app
