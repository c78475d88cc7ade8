/*
 * Turns the current data into placed lines of text and draws them on a print job. XyListing and
 * GelListing read the shared globals and only work out positions, through a ListingPages that
 * tracks page and baseline; PrintListing then draws the finished list. The page size given to a
 * listing must be in the units PrintListing draws in, which PrintPageUnits supplies.
 */
#include "dataset/data_printout.h"

#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "common/text_signs.h"
#include "dataset/gel_columns.h"
#include "dataset/polar.h"
#include "platform/canvas.h"
#include "platform/services.h"

#include <cmath>
#include <stdexcept>

namespace pq {

namespace {

// Lines advance by the text size; a page ends once the baseline reaches the
// page height less one line, and the next starts again at 20.
class ListingPages {
public:
    ListingPages(int pageHeight, int size) : height_(pageHeight), size_(size) {}

    void add(int x, const QString& text) { texts_.append({page_, x, baseline_, size_, text}); }
    void nextLine() { baseline_ += size_; }
    // The check follows the row, so the baseline is ready for the next one. With height 792 and
    // size 10 a row at 780 still fits; the step to 790 passes the limit of 782, so the next row
    // stands on a new page at 20. After the last row this may count up a page that holds no text.
    void nextLineOrPage() {
        nextLine();
        if (baseline_ >= height_ - size_) {
            ++page_;
            baseline_ = 20;
        }
    }
    QList<PrintedText> texts() const { return texts_; }

private:
    int height_;
    int size_;
    int page_ = 0;
    int baseline_ = 20;
    QList<PrintedText> texts_;
};

}  // namespace

QList<PrintedText> XyListing(QSize pageSize) {
    ListingPages pages(pageSize.height(), 10);
    // On a page 612 units wide the columns start at 10, 91 and 214.
    const int places[3] = {10, static_cast<int>(std::floor(0.15 * pageSize.width())),
                           static_cast<int>(std::floor(0.35 * pageSize.width()))};
    const bool polar = THETAT(7) == 1.0f;
    const QString heads[3] = {QStringLiteral("N:"), polar ? QStringLiteral("r:") : QStringLiteral("X:"),
                              polar ? ThetaSign + QLatin1Char(':') : QStringLiteral("Y:")};
    for (int c = 0; c < 3; ++c) pages.add(places[c], heads[c]);
    pages.nextLine();
    for (int i = 1; i <= NUM; ++i) {
        const auto [a, b] = PointAsWritten(i);
        pages.add(places[0], myCStr(i));
        pages.add(places[1], myCStr(a));
        pages.add(places[2], myCStr(b));
        pages.nextLineOrPage();
    }
    return pages.texts();
}

QList<PrintedText> GelListing(QSize pageSize) {
    const bool small = ChosenGelColumnCount() >= 8;
    const int step = small ? 50 : 75;
    ListingPages pages(pageSize.height(), small ? 8 : 10);
    if (SPV11 == 1) {
        pages.add(0, QStringLiteral("Segment"));
        int x = 0;
        for (const GelValueColumn& c : GelValueColumns()) {
            if (*c.chosen != 1) continue;
            x += step;
            pages.add(x, QLatin1String(c.printTitle));
        }
        pages.nextLine();
    }
    for (int band = 1; band <= DINDEX - 1; ++band) {
        pages.add(10, SEGNAME(band));
        int x = 0;
        // Same filter and step as in the titles row, so each value starts at the x of its title.
        for (const GelValueColumn& c : GelValueColumns()) {
            if (*c.chosen != 1) continue;
            x += step;
            pages.add(x, GelValueText(c, band));
        }
        pages.nextLineOrPage();
    }
    return pages.texts();
}

QSize PrintPageUnits(const PrintJob& job) {
    // At 300 dots to the inch the scale is 0.24: a page 2480 dots wide gives 595.2, cut to 595.
    const double scale = static_cast<double>(kPrintUnitsPerInch) / job.resolution();
    return QSize(static_cast<int>(job.pageSize().width() * scale), static_cast<int>(job.pageSize().height() * scale));
}

void PrintListing(PrintJob& job, const QList<PrintedText>& texts) {
    QPainter& painter = job.painter();
    const double scale = static_cast<double>(job.resolution()) / kPrintUnitsPerInch;
    // Resets first, so that a repeated call does not multiply a new scale onto the last one.
    auto toPageUnits = [&] {
        painter.resetTransform();
        painter.scale(scale, scale);
    };
    toPageUnits();
    Graphics g(&painter, PrintPageUnits(job));
    g.TextFont = QStringLiteral("System");
    int page = 0;
    // Relies on page numbers that do not go down along the list, the order in which ListingPages
    // appends them.
    for (const PrintedText& t : texts) {
        // A page is started only for texts that stand on it: no blank sheet.
        while (page < t.page) {
            job.newPage();
            toPageUnits();
            ++page;
        }
        g.TextSize = t.size;
        g.DrawString(t.text, t.x, t.baseline);
    }
    if (!job.finish()) throw std::runtime_error("the pages were not completed");
}

}  // namespace pq
