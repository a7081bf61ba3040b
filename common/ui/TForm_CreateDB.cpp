#include "TForm_CreateDB.h"

#include "settings/StoredConnection.h"
#include "db/DatabaseCreator.h"
#include "ui/Application.h"
#include "ui/LabeledEdit.h"
#include "ui/MsgBox.h"
#include "ui/ShowHelpPage.h"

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
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    LabeledEdit_DBServer = new LabeledEdit(QStringLiteral("LabeledEdit_DBServer"), tr("数据库："), this);
    LabeledEdit_DBServer->setText(QStringLiteral("."));
    LabeledEdit_saPwd = new LabeledEdit(QStringLiteral("LabeledEdit_saPwd"), tr("sa密码："), this);
    LabeledEdit_saPwd->setEchoMode(QLineEdit::Password);
    BitBtn_SetIni = new QPushButton(tr("重新设定(&S)"), this);
    BitBtn_SetIni->setObjectName(QStringLiteral("BitBtn_SetIni"));
    initDatabaseButton = new QPushButton(tr("初始化数据库(&D)"), this);
    initDatabaseButton->setObjectName(QStringLiteral("BitBtn2"));
    helpButton = new QPushButton(tr("帮助(&H)"), this);
    helpButton->setObjectName(QStringLiteral("BitBtn3"));
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);

    auto *edits = new QGridLayout;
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

    m_appReg.OpenKey(TAppReg::AppRegPath());

    connect(BitBtn_SetIni, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_CreateDB::BitBtn_SetIniClick));
    connect(initDatabaseButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_CreateDB::initDatabaseClick));
    connect(helpButton, &QPushButton::clicked, this, [this] { helpClick(); });
}

void TForm_CreateDB::BitBtn_SetIniClick()
{
    m_appReg.setDBServer(LabeledEdit_DBServer->text());
    m_appReg.setSaPwd(LabeledEdit_saPwd->text());
    MsgBox::information(this, tr("设定完成，您需要重新启动系统使设定生效。"), tr("提示"));
    accept();
    Application::RequestTermination();
}

void TForm_CreateDB::initDatabaseClick()
{
    const ConnectionSettings settings =
        StoredConnection::fromSettings(m_appReg, LabeledEdit_DBServer->text(), LabeledEdit_saPwd->text());
    DatabaseCreator creator(settings, m_appReg.InitialAdminPwd());
    if (!m_scriptFolder.isEmpty())
        creator.setScriptFolder(m_scriptFolder);
    creator.setProgress([this](int position, int maximum) {
        progressBar->setMaximum(maximum);
        progressBar->setValue(position);
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        creator.run();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    const QString password = m_appReg.InitialAdminPwd() == QLatin1String("admin")
                                 ? tr("初始密码为 admin")
                                 : tr("初始密码为设置中指定的密码");
    MsgBox::information(this,
                        tr("数据库初始化完成。初始管理员的用户名为 %1，%2，请登录后立即修改密码。")
                            .arg(DatabaseCreator::initialAdminId(), password),
                        tr("提示"));
    BitBtn_SetIniClick();
}

void TForm_CreateDB::helpClick()
{
    ShowHelpPage(QStringLiteral("html/initdb.htm"));
}
