/*
 * Starts the Qt application and returns RunQuarrow's result for the library folder.
 */
#include "StartUp.h"

#include "util/InstallPaths.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return RunQuarrow(InstallPaths::libraryFolder());
}
