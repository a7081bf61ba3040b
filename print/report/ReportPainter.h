#pragma once

#include "PageModel.h"

class QPagedPaintDevice;

// Draws a page model on a printer or PDF writer, one device page per model page.
class ReportPainter
{
public:
    // Sets the device's page size and margins from the model; returns false when the device cannot be
    // painted on (a printer that failed to open, an unwritable PDF file).
    static bool paint(const PageModel &model, QPagedPaintDevice &device);
};
