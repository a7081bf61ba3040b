/*
 * Opens one shared library by name from a folder with dlopen, looks up its PrtDllEntry symbol with
 * dlsym, and closes the library in the destructor. Either failure throws a DbError naming the
 * file.
 */
#include "PrintLibrary.h"

#include "db/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <dlfcn.h>

namespace {
const char kEntryName[] = "PrtDllEntry";
}

PrintLibrary::PrintLibrary(const QString &folder, const QString &name) : m_name(name)
{
    const QString file = QDir(folder).filePath(QStringLiteral("lib%1.so").arg(name));
    // RTLD_NOW: an unresolved symbol shows now, at start-up, not in the middle of a print.
    m_handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw DbError(QCoreApplication::translate("PrintLibrary", "无法加载打印模块“%1”：%2")
                          .arg(file, QString::fromLocal8Bit(dlerror())));
    m_entry = dlsym(m_handle, kEntryName);
    if (!m_entry) {
        // The handle is closed before throwing, since no destructor runs for an object whose
        // constructor throws.
        dlclose(m_handle);
        throw DbError(QCoreApplication::translate("PrintLibrary", "打印模块“%1”中没有入口“%2”。")
                          .arg(file, QLatin1String(kEntryName)));
    }
}

PrintLibrary::~PrintLibrary()
{
    dlclose(m_handle);
}
