/*
 * Routes every open and save dialog through show, which asks the live Recorder when there is one
 * and a real QFileDialog otherwise, then adds the default suffix to the answer. The latest
 * Recorder constructed is the one used, and its destructor clears the pointer only if no later
 * Recorder replaced it.
 */
#include "FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
FileDialog::Recorder *g_recorder = nullptr;

// As the dialog itself does it, for dialogs of the desktop that may not.
QString withSuffix(const QString &name, const QString &suffix)
{
    // For example, "report" with suffix "xlsx" becomes "report.xlsx", while "report.xlsx" and an
    // empty name stay as they are. Only the file-name part is checked, so a dot in a folder name
    // does not count.
    if (name.isEmpty() || suffix.isEmpty() || QFileInfo(name).fileName().contains(QLatin1Char('.')))
        return name;
    return name + QLatin1Char('.') + suffix;
}

QString ask(QWidget *parent, const FileDialog::Shown &shown, const QString &defaultSuffix)
{
    QFileDialog dialog(parent, shown.title, shown.folder, shown.filter);
    dialog.setAcceptMode(shown.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(shown.saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
} // namespace

FileDialog::Recorder::Recorder()
{
    g_recorder = this;
}

FileDialog::Recorder::~Recorder()
{
    if (g_recorder == this)
        g_recorder = nullptr;
}

QString FileDialog::Recorder::answer(const Shown &dialog)
{
    m_shown.append(dialog);
    // With nothing queued the answer is an empty name, which withSuffix leaves empty, so the
    // caller sees a cancel.
    return m_names.isEmpty() ? QString() : m_names.takeFirst();
}

QString FileDialog::show(QWidget *parent, const Shown &dialog, const QString &defaultSuffix)
{
    const QString name = g_recorder ? g_recorder->answer(dialog) : ask(parent, dialog, defaultSuffix);
    return withSuffix(name, defaultSuffix);
}

QString FileDialog::openFile(QWidget *parent, const QString &title, const QString &folder,
                             const QString &filter)
{
    return show(parent, Shown{false, title, filter, folder}, QString());
}

QString FileDialog::saveFile(QWidget *parent, const QString &title, const QString &folder,
                             const QString &filter, const QString &defaultSuffix)
{
    return show(parent, Shown{true, title, filter, folder}, defaultSuffix);
}
