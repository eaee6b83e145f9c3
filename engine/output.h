// Outputs of a prepared report: drawing on any Qt paint device, PDF, PNG,
// the printer, and a JSON dump for tests and for reading a report without
// pixels. Drawing uses the layout's own line breaks, so every output shows
// the same lines as the preview.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/prepared.h"

class QPainter;
class QPagedPaintDevice;

namespace korvel::engine {

// Draws one sheet with its top-left corner at the painter's origin.
void paintPage(QPainter& painter, const PreparedPage& page, double pixelsPerMm);

// Draws items as a sheet would, their positions taken from the painter's
// origin: the designer shows a band's objects with it.
void paintItems(QPainter& painter, const std::vector<PreparedItem>& items, double pixelsPerMm);

// Draws every sheet, each on a new page of the device (also the first one
// when newPageBeforeFirst), so several reports can share one document. The
// device's origin must be the paper's corner (no margins, full page).
void paintPages(QPagedPaintDevice& device, QPainter& painter, const PreparedReport& report,
                bool newPageBeforeFirst);

// Vector PDF with embedded fonts. EPrinterError when the file cannot be written.
void writePdf(const PreparedReport& report, const std::string& path);

// One sheet as a PNG image at the given resolution (10 to 1200 dpi).
void writePng(const PreparedReport& report, std::size_t pageIndex, const std::string& path, int dpi);

// Prints on the named printer ("Default": the system's default printer)
// with the report's number of copies, not collated, without a dialog; the
// spooler lists the job under documentName ("Korvel" when empty). Returns
// the name of the printer used. EPrinterError, worded for the user, when
// there is no such printer or none at all, when fewer than one copy is
// asked for, when the report has no sheet, or when the job fails.
std::string printReport(const PreparedReport& report, const std::string& printerName,
                        const std::string& documentName = {});

// {"copies":N,"variables":[...],"pages":[{"number":1,"width_mm":210,...,"items":[...]}]}
std::string dumpJson(const PreparedReport& report);
// The same JSON as a file, written as it is made rather than held whole.
// EPrinterError when the file cannot be written.
void writeJson(const PreparedReport& report, const std::string& path);

}  // namespace korvel::engine
