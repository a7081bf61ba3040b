// quarrow-cli: the program's work without a window. It never asks anything: failures go to standard
// error (the core's own failure handler) with exit status 1.
#include "BackupCommand.h"
#include "CommandLine.h"
#include "ExportCommand.h"
#include "ImportCommand.h"
#include "ImportSampleCommand.h"
#include "PrintAgingCommand.h"
#include "PrintNoteCommand.h"
#include "PrintNotesCommand.h"
#include "PrintRequestCommand.h"
#include "PrintStatsCommand.h"
#include "RestoreCommand.h"
#include "settings/InterfaceLanguage.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Documents are laid out with the system's fonts, which need a GUI application, but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("VoraQuarrow"));
    InterfaceLanguage::install();
    const CommandLine commandLine({PrintNoteCommand(), PrintNotesCommand(), PrintRequestCommand(),
                                   PrintStatsCommand(), PrintAgingCommand(), ExportCommand(),
                                   ImportCommand(), ImportSampleCommand(), BackupCommand(),
                                   RestoreCommand()});
    return commandLine.run(QCoreApplication::arguments().mid(1));
}
