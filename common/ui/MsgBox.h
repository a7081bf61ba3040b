#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

// Every message box of the program goes through here, so that tests can answer them and read them.
class MsgBox
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };

    // Takes the place of real boxes while it exists: notes every box and answers it from a queue
    // (the first of the box's buttons when the queue is empty).
    class Recorder
    {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder &) = delete;
        Recorder &operator=(const Recorder &) = delete;

        void queueAnswer(QMessageBox::StandardButton answer) { m_answers.append(answer); }
        const QList<Shown> &shown() const { return m_shown; }
        const Shown &last() const { return m_shown.last(); }

    private:
        friend class MsgBox;
        QMessageBox::StandardButton answer(const Shown &box);

        QList<Shown> m_shown;
        QList<QMessageBox::StandardButton> m_answers;
    };

    static QMessageBox::StandardButton show(QWidget *parent, const QString &text, const QString &caption,
                                            QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static void information(QWidget *parent, const QString &text, const QString &caption);
    static void warning(QWidget *parent, const QString &text, const QString &caption);
    static void error(QWidget *parent, const QString &text, const QString &caption);
    // OK/Cancel question captioned "提示"; true only for OK.
    static bool confirm(QWidget *parent, const QString &text);
};
