#include "PendingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// A temporary file is made for its owner alone; the finished file gets what any new file gets.
void giveOrdinaryMode(const QString &path)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
}

} // namespace

PendingFile::PendingFile(QString target) : m_target(std::move(target)) {}

PendingFile::~PendingFile()
{
    discard();
}

void PendingFile::discard()
{
    if (!m_workPath.isEmpty())
        QFile::remove(m_workPath);
    m_workPath.clear();
}

bool PendingFile::create()
{
    const QFileInfo target(m_target);
    // hidden, and with the target's extension, should a program look at the folder meanwhile
    QTemporaryFile file(target.dir().filePath(QStringLiteral(".") + target.completeBaseName() +
                                              QStringLiteral(".XXXXXX.") + target.suffix()));
    file.setAutoRemove(false);
    if (!file.open()) {
        m_error = file.errorString();
        return false;
    }
    m_workPath = file.fileName();
    file.close();
    giveOrdinaryMode(m_workPath);
    return true;
}

bool PendingFile::commit()
{
    // rename() replaces the target in one step; QFile::rename would refuse an existing one
    if (std::rename(QFile::encodeName(m_workPath).constData(), QFile::encodeName(m_target).constData()) !=
        0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_workPath.clear();
    return true;
}
