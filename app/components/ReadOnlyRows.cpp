#include "ReadOnlyRows.h"

#include <QHeaderView>
#include <QTableView>

void setUpReadOnlyRows(QTableView *view)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    // titles stay in the view's font: the header would draw them bold while a row is selected
    view->horizontalHeader()->setHighlightSections(false);
}
