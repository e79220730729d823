#include "app/command_line.h"

#include <QCoreApplication>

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

bool CommandLine::AnswersOnConsole(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // Qt's own switches (-platform and the like) count as unknown here; only the answer matters.
    CommandLine probe;
    probe.parser_.parse(arguments);
    return probe.CheckInstall() || probe.parser_.isSet(probe.help_) || probe.parser_.isSet(probe.version_);
}

void CommandLine::Process(const QCoreApplication& application) { parser_.process(application); }

}  // namespace app
