#pragma once

#include <functional>
#include <memory>

class DbConnection;
class QWidget;
class TForm_RptRoot;

// The one call of a print library: its own connection, its report form, the document, the preview,
// and everything freed again before it returns. Errors while loading or laying out the document are
// not caught here; they reach the caller with everything already freed.
namespace PrintEntry {

using FormFactory = std::function<std::unique_ptr<TForm_RptRoot>(DbConnection &connection)>;

void run(QWidget *appWindow, const FormFactory &createForm);

} // namespace PrintEntry
