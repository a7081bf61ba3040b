#pragma once

#include <QMainWindow>

class QMdiArea;

// The program's main window: an MDI frame for the screens.
class TForm_MainCtrl : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm_MainCtrl(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdiArea; }

private:
    QMdiArea *m_mdiArea;
};
