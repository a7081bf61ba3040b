#pragma once

#include <QList>
#include <QString>

class QWidget;

// Every file dialog of the program goes through here, so that tests can answer them and read them.
class FileDialog
{
public:
    struct Shown
    {
        bool saving;
        QString title;
        QString filter;
        QString folder;
    };

    // Takes the place of real dialogs while it exists: notes every dialog and answers it with the next
    // queued file name, as if the user had typed it (an empty name, or none left, cancels).
    class Recorder
    {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder &) = delete;
        Recorder &operator=(const Recorder &) = delete;

        void queueFileName(const QString &name) { m_names.append(name); }
        const QList<Shown> &shown() const { return m_shown; }
        const Shown &last() const { return m_shown.last(); }

    private:
        friend class FileDialog;
        QString answer(const Shown &dialog);

        QList<Shown> m_shown;
        QList<QString> m_names;
    };

    // The chosen existing file, or an empty name when the user cancelled.
    static QString openFile(QWidget *parent, const QString &title, const QString &folder,
                            const QString &filter);
    // The chosen file name, with defaultSuffix added when the name has none; empty when the user
    // cancelled. It does not ask about replacing an existing file: the caller asks its own question.
    static QString saveFile(QWidget *parent, const QString &title, const QString &folder,
                            const QString &filter, const QString &defaultSuffix);

private:
    static QString show(QWidget *parent, const Shown &dialog, const QString &defaultSuffix);
};
