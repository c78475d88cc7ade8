// The data printout: the xy data set (or its polar form) or the chosen gel
// result columns as a plain text listing in fixed columns, page after page.
// Positions and text sizes are page units of 72 to the inch.
#pragma once

#include <QList>
#include <QSize>
#include <QString>

namespace pq {

class PrintJob;

inline constexpr int kPrintUnitsPerInch = 72;

// One text of the listing: the page (from 0), x, the y of its baseline and
// its text size.
struct PrintedText {
    int page = 0;
    int x = 0;
    int baseline = 0;
    int size = 10;
    QString text;
};

// The xy listing: "N:", "X:", "Y:" (polar: "N:", "r:", "θ:") then one row per
// point, on pages `pageSize` units large.
QList<PrintedText> XyListing(QSize pageSize);

// The gel listing: the optional titles row (SPV11) and one row per band or
// box with the chosen value columns; size 10 and a step of 75 for up to
// seven columns, size 8 and a step of 50 for more.
QList<PrintedText> GelListing(QSize pageSize);

// The job's printable page in page units.
QSize PrintPageUnits(const PrintJob& job);

// Draws the texts in the font "System", starting a new page where a text's
// page begins; the job ends after the last page. Throws std::runtime_error
// when the job could not be finished (a PDF that could not be saved whole).
void PrintListing(PrintJob& job, const QList<PrintedText>& texts);

}  // namespace pq
