// A paint device for printing tests: every drawing call made on it is kept as
// a plain record, in device pixels, with the page it was drawn on.
#pragma once

#include "platform/services.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <memory>

namespace pq {

struct RecordedCall {
    enum Kind { Text, Line, Rect, Ellipse, Point, Polygon, Path, Image, PageBreak };
    Kind kind = Text;
    int page = 0;          // from 0; a page break carries the number of the page it opens
    QPointF position;      // text: the start of its baseline; point: the point
    QLineF line;           // line
    QRectF rect;           // rect, ellipse, image target; polygon and path: their bounds
    QString text;
    QString fontFamily;
    qreal fontPointSize = -1;  // -1 when the font was given in pixels
    int fontPixelSize = -1;    // -1 when the font was given in points
    QColor pen;
    QColor brush;              // invalid when there is no fill
    qreal penWidth = 0;
    QSize imageSize;           // image: the size of the drawn part of the source
};

class RecordingEngine;

class RecordingDevice : public QPaintDevice {
public:
    // A page of `size` in `orientation`, `dpi` device pixels per inch.
    RecordingDevice(QPageSize::PageSizeId size = QPageSize::Letter, int dpi = 600,
                    QPageLayout::Orientation orientation = QPageLayout::Portrait);
    ~RecordingDevice() override;

    QPaintEngine* paintEngine() const override;
    QSize pageSize() const { return pixels_; }
    int dpi() const { return dpi_; }

    // Starts the next page; recorded as a page break.
    bool newPage();
    int pageCount() const { return page_ + 1; }

    const QList<RecordedCall>& calls() const { return calls_; }
    QList<RecordedCall> callsOf(RecordedCall::Kind kind) const;
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingEngine;
    QSize pixels_;
    QSizeF millimetres_;
    int dpi_;
    int page_ = 0;
    QList<RecordedCall> calls_;
    std::unique_ptr<RecordingEngine> engine_;
};

// A print job that draws on `device`; its next page is the device's.
std::unique_ptr<PrintJob> MakeRecordingPrintJob(RecordingDevice& device);
// A print job into a PDF file at `path`.
std::unique_ptr<PrintJob> MakePdfPrintJob(const QString& path, bool landscape = false, int dpi = 600);

// The pages of a PDF file, each as its text (read by pdftotext where it is
// installed; else empty texts, one for each page in the file).
QStringList PdfPages(const QString& path);

// A word on a PDF page and its box, in points from the page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};
// The words of the first page of a PDF file with their boxes (read by
// pdftotext -bbox); empty where pdftotext is not installed.
QList<PdfWord> PdfWords(const QString& path);

// The first page of a PDF file rendered at `dpi` by pdftoppm; a null image
// where pdftoppm is not installed.
QImage RenderPdfPage(const QString& path, int dpi = 150);

// Where a point of a page printed to a PDF file with no printer installed
// (device pixels from the corner of the printable area) lands on that page
// rendered at `dpi`.
QPointF RenderedPdfPoint(QPointF devicePoint, bool landscape, int dpi = 150);
// The printable area of that page in device pixels.
QSize PdfPrintPageSize(bool landscape);

// The pixels of `image` within `area` that are dark (every channel below 100).
int DarkPixels(const QImage& image, const QRect& area);
// The pixels of `image` within `area` whose every channel is within
// `tolerance` of `colour`'s.
int PixelsLike(const QImage& image, const QRect& area, QRgb colour, int tolerance = 60);

}  // namespace pq
