#include "InstallPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// QUARROW_DATA_FROM_BIN and QUARROW_LIBRARIES_FROM_BIN are the installed data and library folders
// relative to the installed programs' folder, worked out when the build is configured, so that a tree
// installed under any prefix, or moved as a whole, still finds its files.

namespace InstallPaths {

namespace {

QDir programFolder()
{
    return QDir(QCoreApplication::applicationDirPath());
}

// The build tree keeps the help file beside the programs; an installed bin folder never does.
bool inBuildTree()
{
    return programFolder().exists(QStringLiteral("VoraQuarrow.rcc"));
}

QString underProgramFolder(const QString &relative)
{
    return QDir::cleanPath(programFolder().filePath(relative));
}

// A file (or folder) in the system's data folders, for a program started from elsewhere than its prefix.
QString locatedInSystemData(const QString &relative)
{
    const QString name = QStringLiteral("quarrow/") + relative;
    const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation, name);
    if (!file.isEmpty())
        return file;
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, name,
                                  QStandardPaths::LocateDirectory);
}

} // namespace

QString dataFile(const QString &relative)
{
    // Beside the program: the build tree, and any program given a copy of the file next to itself.
    const QString beside = underProgramFolder(relative);
    if (inBuildTree() || QFileInfo::exists(beside))
        return beside;
    const QString installed = underProgramFolder(QStringLiteral(QUARROW_DATA_FROM_BIN "/") + relative);
    if (QFileInfo::exists(installed))
        return installed;
    const QString located = locatedInSystemData(relative);
    // Not found anywhere: the installed place, so that a message names where the file belongs.
    return located.isEmpty() ? installed : located;
}

QString libraryFolder()
{
    if (inBuildTree())
        return programFolder().path();
    return underProgramFolder(QStringLiteral(QUARROW_LIBRARIES_FROM_BIN));
}

} // namespace InstallPaths
