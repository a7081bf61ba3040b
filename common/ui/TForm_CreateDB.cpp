/*
 * Lets the user either save a database server and sa password, or build the database and then save
 * them; both paths end in storeSettings, which closes the dialog and asks the program to end.
 * BitBtn_SetIniClick first asks through confirmServerChange when the typed server differs from the
 * stored one. initDatabaseClick hands the typed settings to DatabaseCreator and answers its
 * callbacks: confirmDataLoss before an existing database is replaced, backUp of that database, and
 * progress for the bar. m_appReg, opened in the constructor, is the settings store that every path
 * reads or writes.
 */
#include "TForm_CreateDB.h"

#include "db/DatabaseCreator.h"
#include "db/DbConnection.h"
#include "exchange/BackupStore.h"
#include "exchange/DataExchange.h"
#include "settings/StoredConnection.h"
#include "ui/Application.h"
#include "ui/KeyboardAccess.h"
#include "ui/LabeledEdit.h"
#include "ui/MsgBox.h"
#include "ui/ShowHelpPage.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TForm_CreateDB::TForm_CreateDB(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_CreateDB"));
    setWindowTitle(tr("初始化数据库"));
    // Only title, system menu and close are requested, so there is no minimise or maximise button;
    // the fixed-size hint matches setFixedSize below.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    LabeledEdit_DBServer = new LabeledEdit(QStringLiteral("LabeledEdit_DBServer"), tr("数据库："), this);
    LabeledEdit_DBServer->setText(QStringLiteral("."));
    LabeledEdit_saPwd = new LabeledEdit(QStringLiteral("LabeledEdit_saPwd"), tr("sa密码："), this);
    LabeledEdit_saPwd->setPasswordEcho();
    BitBtn_SetIni = new QPushButton(tr("重新设定(&S)"), this);
    BitBtn_SetIni->setObjectName(QStringLiteral("BitBtn_SetIni"));
    initDatabaseButton = new QPushButton(tr("初始化数据库(&D)"), this);
    initDatabaseButton->setObjectName(QStringLiteral("BitBtn2"));
    helpButton = new QPushButton(tr("帮助(&H)"), this);
    helpButton->setObjectName(QStringLiteral("BitBtn3"));
    // Enter presses no button here: each of them ends the program or may replace the database.
    for (QPushButton *button : {BitBtn_SetIni, initDatabaseButton, helpButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    // This range holds only until the creator's first progress call sets its own maximum.
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);

    auto *edits = new QGridLayout;
    // LabeledEdit keeps its caption as a separate widget, so the caption goes in column 0 and the
    // edit beside it in column 1.
    edits->addWidget(LabeledEdit_DBServer->label(), 0, 0);
    edits->addWidget(LabeledEdit_DBServer, 0, 1);
    edits->addWidget(LabeledEdit_saPwd->label(), 1, 0);
    edits->addWidget(LabeledEdit_saPwd, 1, 1);
    edits->addWidget(progressBar, 2, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(BitBtn_SetIni);
    buttons->addWidget(initDatabaseButton);
    buttons->addWidget(helpButton);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(edits, 1);
    layout->addLayout(buttons);
    setFixedSize(392, 118);

    progressBar->setAccessibleName(tr("初始化进度"));
    KeyboardAccess::setTabOrderChain(
        {LabeledEdit_DBServer, LabeledEdit_saPwd, BitBtn_SetIni, initDatabaseButton, helpButton});
    KeyboardAccess::addCloseKey(this);

    // Opened here because the server comparison, the backup store, the creator's settings and
    // storeSettings all go through m_appReg.
    m_appReg.OpenKey(TAppReg::AppRegPath());

    connect(BitBtn_SetIni, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_CreateDB::BitBtn_SetIniClick));
    connect(initDatabaseButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_CreateDB::initDatabaseClick));
    connect(helpButton, &QPushButton::clicked, this, [this] { helpClick(); });
}

void TForm_CreateDB::BitBtn_SetIniClick()
{
    // Declining leaves nothing saved and the dialog open.
    if (!confirmServerChange())
        return;
    storeSettings();
}

bool TForm_CreateDB::confirmServerChange()
{
    const QString stored = m_appReg.DBServer();
    const QString typed = LabeledEdit_DBServer->text();
    // When sameServer takes both as one server, no question is asked.
    if (ConnectionSettings::sameServer(stored, typed))
        return true;
    return MsgBox::confirm(
        this, tr("您将把数据库从“%1”改为“%2”，确定吗？").arg(describeServer(stored), describeServer(typed)));
}

QString TForm_CreateDB::describeServer(const QString &server) const
{
    // The embedded engine is described in words instead of its setting text; a server name is
    // shown trimmed of blanks.
    return ConnectionSettings::isEmbedded(server) ? tr("本机内置数据库") : server.trimmed();
}

bool TForm_CreateDB::confirmDataLoss(const QString &databaseName)
{
    // The question must not show the hourglass of the work it interrupts.
    QApplication::restoreOverrideCursor();
    const auto answer =
        MsgBox::show(this,
                     tr("数据库“%1”中已有数据，初始化将删除其中的全部数据且无法恢复。"
                        "建议您先将数据导出保存。确定要继续吗？")
                         .arg(databaseName),
                     tr("警告"), QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel);
    // Pushed back so that the override stack stays as WaitCursor left it, and its destructor then
    // pops exactly this one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return answer == QMessageBox::Ok;
}

void TForm_CreateDB::backUp(const ConnectionSettings &existing) const
{
    // Closed again before the new database takes the old one's place, which the server refuses while
    // anybody is connected.
    const auto db = DbConnection::open(existing, DbCatalog::Application);
    BackupStore::fromSettings(m_appReg).writeBefore(tr("初始化"), DataExchange(*db));
}

void TForm_CreateDB::storeSettings()
{
    // Saved before accept and termination, so the typed values are in m_appReg when the program
    // ends.
    m_appReg.setDBServer(LabeledEdit_DBServer->text());
    m_appReg.setSaPwd(LabeledEdit_saPwd->text());
    MsgBox::information(this, tr("设定完成，您需要重新启动系统使设定生效。"), tr("提示"));
    accept();
    Application::RequestTermination();
}

void TForm_CreateDB::initDatabaseClick()
{
    // Built from the typed server and password, not the stored ones, so the database is created
    // where the settings are about to point.
    const ConnectionSettings settings =
        StoredConnection::fromSettings(m_appReg, LabeledEdit_DBServer->text(), LabeledEdit_saPwd->text());
    DatabaseCreator creator(settings, m_appReg.InitialAdminPwd());
    // An empty folder leaves the creator's own default.
    if (!m_scriptFolder.isEmpty())
        creator.setScriptFolder(m_scriptFolder);
    creator.setConfirmReplace([this](const QString &databaseName) { return confirmDataLoss(databaseName); });
    creator.setBeforeReplace([this](const ConnectionSettings &existing) { backUp(existing); });
    // The maximum is reset on every call, so the bar follows whatever step count the creator
    // reports.
    creator.setProgress([this](int position, int maximum) {
        progressBar->setMaximum(maximum);
        progressBar->setValue(position);
    });
    bool created = false;
    {
        // The braces end the hourglass before any message below is shown, and also when run
        // throws.
        WaitCursor hourglass;
        created = creator.run();
    }
    // A run that returns false keeps the dialog open with nothing saved, so the fields can be
    // corrected and the run tried again.
    if (!created)
        return;
    // Only the literal admin password is spelled out; any other setting is referred to, not
    // printed.
    const QString password = m_appReg.InitialAdminPwd() == QLatin1String("admin")
                                 ? tr("初始密码为 admin")
                                 : tr("初始密码为设置中指定的密码");
    MsgBox::information(this,
                        tr("数据库初始化完成。初始管理员的用户名为 %1，%2，请登录后立即修改密码。")
                            .arg(DatabaseCreator::initialAdminId(), password),
                        tr("提示"));
    // The run is its own confirmation: the settings are saved without asking again.
    storeSettings();
}

void TForm_CreateDB::helpClick()
{
    // When this dialog runs modally, the help window takes input while the dialog runs and closes
    // with it, as ShowHelpPage describes.
    ShowHelpPage(QStringLiteral("html/initdb.htm"));
}
