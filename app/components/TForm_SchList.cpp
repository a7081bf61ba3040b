/*
 * Builds the lookup list window: a frameless tool window above the others, filled edge to edge by
 * one grid.
 */
#include "TForm_SchList.h"

#include "TDBGridAuto.h"

#include <QHeaderView>
#include <QVBoxLayout>

TForm_SchList::TForm_SchList()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_SchList"));
    // The edit being typed in keeps its window active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    DBGridAuto_List = new TDBGridAuto(this);
    DBGridAuto_List->setObjectName(QStringLiteral("DBGridAuto_List"));
    DBGridAuto_List->setAccessibleName(tr("查找列表"));
    DBGridAuto_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridAuto_List->setShowGrid(true);
    DBGridAuto_List->verticalHeader()->setVisible(true);
    // Columns can be dragged wider.
    DBGridAuto_List->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGridAuto_List);
}
