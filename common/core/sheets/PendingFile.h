#pragma once

#include <QString>

// A file that is written under a temporary name in its target's folder and renamed over the target
// once complete, so that the target is never seen half-written. The temporary file goes away with this
// object unless it was committed.
class PendingFile
{
public:
    explicit PendingFile(QString target);
    ~PendingFile();
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // Makes the temporary file; false, with errorString(), when the folder takes none.
    bool create();
    // Puts the temporary file in the target's place; false, with errorString(), when it cannot.
    bool commit();
    // Removes the temporary file: the work is given up.
    void discard();

    const QString &target() const { return m_target; }
    const QString &workPath() const { return m_workPath; }
    const QString &errorString() const { return m_error; }

private:
    QString m_target;
    QString m_workPath;
    QString m_error;
};
