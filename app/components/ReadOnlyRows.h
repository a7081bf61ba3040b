#pragma once

class QTableView;

// A view of rows that are read, not edited: one row chosen at a time, each row one line high (so a
// long list is never measured), Tab going on to the next control while the arrows move in the rows.
void setUpReadOnlyRows(QTableView *view);
