#pragma once

#include "exchange/ExchangeProgress.h"

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

class DataExchange;
class DbConnection;
class QLabel;
class QProgressBar;

// The small window of the export and import commands: it asks for the file and shows the table being
// copied and its progress while the copy runs. One window serves one command; it closes (and is
// deleted) when the command is done or cancelled, and stays on screen where an error struck.
class TForm_DataMng : public QWidget, public ExchangeProgress
{
    Q_OBJECT
public:
    explicit TForm_DataMng(DbConnection &connection, QWidget *parent = nullptr);

    // Each returns true when the command has run to its end; false when the user cancelled or an
    // error stopped it (the error has been shown).
    bool ExportFile();
    bool ImportFile();
    bool ImportSample();
    // Replaces all data with those of an automatic backup.
    bool RestoreBackup(const QString &backup);

    void tableStarted(const QString &label, qint64 rows) override;
    void rowsCopied(qint64 done) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Shows the window and runs a command, which returns false when the user cancelled it.
    bool runCommand(const std::function<bool()> &command);
    // Asks before a file without users replaces them all, then backs the data up and imports; false when
    // the user cancelled. work names the command in the box of a failed backup.
    bool importFrom(const QString &source, const QString &work);
    // The copy itself, with the hourglass, reporting here.
    void copy(const std::function<void(const DataExchange &)> &work);
    void backUp(const QString &work);
    // An exchange on behalf of the logged-in user.
    DataExchange exchangeFor(ExchangeProgress *progress) const;
    void showCentred();

    DbConnection &m_connection;
    QLabel *Label_Hint;
    QProgressBar *Gauge_process;
    QElapsedTimer m_sincePaint;
    bool m_copying = false;
};
