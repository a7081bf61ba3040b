#pragma once

#include <QString>

#include <functional>

class QWidget;
class Report;

// How a finished report reaches the user: a modal preview window from which it is printed. A hook can
// take the window's place, so that a test reads the page model or a tool writes a PDF instead.
namespace ReportPreview {

using Hook = std::function<void(const Report &report, const QString &title, QWidget *parent)>;

// Shows the report, through the hook when one is set; returns when the preview is closed.
void show(const Report &report, const QString &title, QWidget *parent);
// An empty hook puts the preview window back.
void setHook(Hook hook);

} // namespace ReportPreview
