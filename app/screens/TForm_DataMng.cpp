#include "TForm_DataMng.h"

#include "exchange/BackupStore.h"
#include "exchange/DataExchange.h"
#include "settings/TAppReg.h"
#include "settings/TEnviron.h"
#include "ui/Application.h"
#include "ui/FileDialog.h"
#include "ui/KeyboardAccess.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {
constexpr QSize kClientSize(512, 132);
constexpr QSize kGaugeSize(465, 28);
// The copy runs on this thread: painting the progress more often only slows it down.
constexpr qint64 kPaintIntervalMs = 50;
} // namespace

TForm_DataMng::TForm_DataMng(DbConnection &connection, QWidget *parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("Form_DataMng"));
    setWindowTitle(tr("数据管理"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // left on screen by an error, it must not keep the program running once the main window closes
    setAttribute(Qt::WA_QuitOnClose, false);

    Label_Hint = new QLabel(tr("处理进度："), this);
    Label_Hint->setObjectName(QStringLiteral("Label_Hint"));
    Gauge_process = new QProgressBar(this);
    Gauge_process->setObjectName(QStringLiteral("Gauge_process"));
    Gauge_process->setFixedSize(kGaugeSize);
    Gauge_process->setRange(0, 1);
    Gauge_process->setValue(0);
    Gauge_process->setFormat(QStringLiteral("%p%"));

    auto *layout = new QVBoxLayout(this);
    const int side = (kClientSize.width() - kGaugeSize.width()) / 2;
    layout->setContentsMargins(side, 24, side, 24);
    layout->addWidget(Label_Hint);
    layout->addWidget(Gauge_process);
    setFixedSize(kClientSize);
    Gauge_process->setAccessibleName(tr("处理进度"));
    KeyboardAccess::addCloseKey(this);
}

bool TForm_DataMng::ExportFile()
{
    return runCommand([this] {
        const QString target = FileDialog::saveFile(this, tr("选择目标文件"), QDir::homePath(),
                                                    DataExchange::fileFilter(), DataExchange::fileSuffix());
        if (target.isEmpty())
            return false;
        if (QFileInfo::exists(target) &&
            MsgBox::show(this, tr("目标文件已存在，覆盖该文件吗？"), tr("提示"), QMessageBox::Warning,
                         QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
            return false;
        copy([&](const DataExchange &exchange) { exchange.exportTo(target); });
        return true;
    });
}

bool TForm_DataMng::ImportFile()
{
    return runCommand([this] {
        const QString source =
            FileDialog::openFile(this, tr("选择源文件"), QDir::homePath(), DataExchange::fileFilter());
        return !source.isEmpty() && importFrom(source, tr("导入"));
    });
}

bool TForm_DataMng::ImportSample()
{
    return runCommand([this] { return importFrom(DataExchange::samplePath(), tr("导入")); });
}

bool TForm_DataMng::RestoreBackup(const QString &backup)
{
    return runCommand([&] { return importFrom(backup, tr("恢复")); });
}

bool TForm_DataMng::importFrom(const QString &source, const QString &work)
{
    if (!DataExchange::fileHasUsers(source) &&
        MsgBox::show(
            this, tr("导入文件中没有任何用户。导入后将无人能够登录，直到重新初始化数据库。仍要导入吗？"),
            tr("警告"), QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return false;
    copy([&](const DataExchange &exchange) {
        backUp(work);
        exchange.importFrom(source);
    });
    return true;
}

void TForm_DataMng::copy(const std::function<void(const DataExchange &)> &work)
{
    const WaitCursor hourglass;
    const QScopedValueRollback copying(m_copying, true);
    work(exchangeFor(this));
}

void TForm_DataMng::backUp(const QString &work)
{
    // One line for the whole backup: table by table it would read as an export the user never asked for.
    Label_Hint->setText(tr("正在备份现有数据......"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TAppReg settings;
    settings.OpenKey(TAppReg::AppRegPath());
    BackupStore::fromSettings(settings).writeBefore(work, exchangeFor(nullptr));
}

DataExchange TForm_DataMng::exchangeFor(ExchangeProgress *progress) const
{
    DataExchange exchange(m_connection, progress);
    exchange.setActingUser(TEnviron().GetUser());
    return exchange;
}

bool TForm_DataMng::runCommand(const std::function<bool()> &command)
{
    showCentred();
    bool ended = false;
    bool done = false;
    Application::Guarded(this, [&] {
        done = command();
        ended = true;
    });
    // after an error the window stays, showing the table and progress where it struck
    if (ended)
        close();
    return done;
}

void TForm_DataMng::showCentred()
{
    const QRect screen = this->screen()->availableGeometry();
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(), screen).topLeft());
    show();
}

void TForm_DataMng::tableStarted(const QString &label, qint64 rows)
{
    Label_Hint->setText(label);
    // an empty range would turn the gauge into a busy indicator
    Gauge_process->setRange(0,
                            static_cast<int>(std::clamp<qint64>(rows, 1, std::numeric_limits<int>::max())));
    Gauge_process->setValue(0);
    // Lets the window show the new table; user input waits, so no other command can start meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sincePaint.start();
}

void TForm_DataMng::rowsCopied(qint64 done)
{
    // The gauge would repaint itself at every new percent; the paint interval decides instead.
    Gauge_process->setUpdatesEnabled(false);
    Gauge_process->setValue(static_cast<int>(qMin<qint64>(done, Gauge_process->maximum())));
    Gauge_process->setUpdatesEnabled(true);
    if (m_sincePaint.isValid() && m_sincePaint.elapsed() < kPaintIntervalMs)
        return;
    Label_Hint->repaint();
    Gauge_process->repaint();
    m_sincePaint.start();
}

void TForm_DataMng::closeEvent(QCloseEvent *event)
{
    // Closing cannot stop a copy that runs; the window closes itself when the copy is over.
    if (m_copying)
        event->ignore();
    else
        QWidget::closeEvent(event);
}
