// Printing the image with its points on one landscape page, and the note on
// saving the screen image.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/point_mapping.h"
#include "digitizer/formdig.h"
#include "platform/canvas.h"
#include "platform/services.h"

#include <stdexcept>

namespace pq {

namespace {

// Both message boxes of this file use this sentence and the next, so a change of wording shows in
// the print question and in the save note.
const QString kGrab = QStringLiteral(
    "You Should use the Desktop's Screenshot Tool (the Screenshot Application of the Desktop's Menu, or the 'Print "
    "Screen' Key).");
const QString kKeys = QStringLiteral(
    "Most Linux Desktops Capture the Screen Image when the 'Print Screen' Key is Pressed, and a Selected Area with "
    "'Shift + Print Screen'.");

// Two carriage returns between parts leave one blank line, with none after the last part.
QString Paragraphs(const QStringList& parts) { return parts.join(QString(QChar(13)) + QChar(13)); }

}  // namespace

// Asks first, then draws the image and the points on the page in window coordinates scaled by sx
// and sy. Every failure after the question is thrown or caught into one error box, so no exception
// leaves the menu command.
void FORMDIG::MNUPRINT_Action() {
    MBDUM = MsgBox(Paragraphs({QStringLiteral("This Feature Will Print the Graph Image and Current Data Points."),
                               QStringLiteral("If You Wish to Print the Entire Screen Image Including Icons and Other "
                                              "Objects, ") +
                                   kGrab +
                                   QStringLiteral(" The Screenshot Tool can Capture the Complete Screen Image for "
                                                  "Printing."),
                               kKeys, QStringLiteral("Continue Sending Graph Image and Data Points to Printer...")}),
                   33, QStringLiteral("Print"));
    if (MBDUM == 2) return;
    try {
        // The job is declared before g and so is destroyed after it, since g draws through the
        // job's painter.
        std::unique_ptr<PrintJob> job = OpenLandscapePrintJob(QStringLiteral("PLOTQUARRY"));
        if (job == nullptr) return;  // the choice of a PDF file closed
        // SSX and SSY are divisors just below, so a zero or negative size ends in the error box.
        if (SSX <= 0 || SSY <= 0) throw std::runtime_error("no printer");
        const QSize page = job->pageSize();
        // Page pixels for each window pixel: a page 3300 wide and an SSX of 1100 give 3. The two
        // axes scale separately, so the picture is stretched to fill the page.
        const float sx = Single(static_cast<double>(page.width()) / SSX);
        const float sy = Single(static_cast<double>(page.height()) / SSY);
        const auto whole = [](double v) { return WholePixels(v); };
        // Points keep their window sizes against the page.
        Graphics g(&job->painter(), page, sx, sy);
        if (const Picture* picture = loadedPicture())
            g.DrawPicture(*picture, 0, 0, whole(double(sx) * SSX), whole(double(sy) * SSY), 0, 0, picture->width(),
                          picture->height());
        const auto colour = static_cast<uint32_t>(QBColor(ScreenColourCode(D1COL2)));
        // Whole division: size 5 gives half 2, so the oval starts two window pixels left of and
        // above the point. A size below 1 draws no marker, but bars do not depend on it.
        const int32_t size = MarkerSize(D1COL3), half = size / 2;
        g.ForeColor = colour;
        for (ICOUNT = 1; ICOUNT <= NUM; ++ICOUNT) {
            mapStoredPoint(ICOUNT);
            mapBarFoot();
            if (!OnImageArea(A1, B1)) continue;
            if (SM2 != 4) {
                if (size == 1) g.SetPixel(whole(double(sx) * A1), whole(double(sy) * B1), colour);
                else if (size > 1)
                    g.FillOval(whole((double(A1) - half) * sx), whole((double(B1) - half) * sy), whole(double(size) * sx),
                               whole(double(size) * sy));
            } else {
                // With sy 2, B1 100 and B2 300 give top 200 and height 400. With B2 50 the height
                // is -100, so the bar starts at 100 and runs down 100 to the point's row.
                const int top = whole(double(sy) * B1), height = whole((double(B2) - B1) * sy);
                if (height >= 0) g.FillRect(whole(double(sx) * A1), top, whole(sx), height);
                else g.FillRect(whole(double(sx) * A1), top + height, whole(sx), -height);
            }
        }
        if (!job->finish()) throw std::runtime_error("the page was not completed");
    } catch (...) {
        MBDUM = MsgBox(QStringLiteral("PLOTQUARRY Printing Error"), 16, QStringLiteral("Printing Error"));
    }
}

// Shows advice only; no image file is written here.
void FORMDIG::MNUSAVEI_Action() {
    MBDUM = MsgBox(QStringLiteral("If You Wish to Save the Screen Image, Including Icons and Other Objects... ") + kGrab +
                       QChar(13) + QChar(13) + kKeys,
                   32, QStringLiteral("Save Screen Image"));
}

}  // namespace pq
