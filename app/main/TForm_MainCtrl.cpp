#include "TForm_MainCtrl.h"

#include "ui/Application.h"

#include <QMdiArea>

TForm_MainCtrl::TForm_MainCtrl(QWidget *parent) : QMainWindow(parent), m_mdiArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("Form_MainCtrl"));
    setWindowTitle(Application::Title());
    setCentralWidget(m_mdiArea);
}
