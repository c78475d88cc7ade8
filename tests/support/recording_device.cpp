/*
 * Turns drawing into data that tests can check. A painter opened on the device hands its calls to
 * the engine, which converts each shape to device pixels, stamps it with the current page, pen and
 * brush, and appends it to the device's list; page breaks join the same list, so its order is the
 * drawing order. Other print jobs write real PDF files, which pdftotext and pdftoppm read back as
 * words or an image. The last functions map printed points onto such an image and count pixels in
 * it.
 */
#include "support/recording_device.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextItem>

#include <cstdlib>

namespace pq {

class RecordingEngine : public QPaintEngine {
public:
    // AllFeatures tells QPainter to emulate nothing, so shapes arrive with the transform not yet
    // applied and the engine must map them itself.
    explicit RecordingEngine(RecordingDevice* device) : QPaintEngine(AllFeatures), device_(device) {}

    // Neither begin nor end touches the device's list or page, so a second painter on the same
    // device carries on after the first.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    // Nothing is cached here: start() and transform() ask the painter for its pen, brush and
    // transform at each call.
    void updateState(const QPaintEngineState&) override {}

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            RecordedCall call = start(RecordedCall::Rect);
            call.rect = map(rects[i]);
            add(call);
        }
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            RecordedCall call = start(RecordedCall::Line);
            call.line = transform().map(lines[i]);
            add(call);
        }
    }
    void drawEllipse(const QRectF& rect) override {
        RecordedCall call = start(RecordedCall::Ellipse);
        call.rect = map(rect);
        add(call);
    }
    void drawPoints(const QPointF* points, int count) override {
        for (int i = 0; i < count; ++i) {
            RecordedCall call = start(RecordedCall::Point);
            call.position = transform().map(points[i]);
            add(call);
        }
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        RecordedCall call = start(RecordedCall::Polygon);
        // Points are mapped before the bounds are taken, which keeps the box tight under rotation.
        // The mode is dropped, so an open polyline and a closed polygon leave the same kind of
        // record. The pen's width is not part of the box.
        call.rect = transform().map(QPolygonF(QList<QPointF>(points, points + count))).boundingRect();
        add(call);
    }
    void drawPath(const QPainterPath& path) override {
        RecordedCall call = start(RecordedCall::Path);
        call.rect = transform().map(path).boundingRect();
        add(call);
    }
    void drawPixmap(const QRectF& target, const QPixmap&, const QRectF& source) override {
        RecordedCall call = start(RecordedCall::Image);
        call.rect = map(target);
        // Target and source sizes are both kept, so scaling shows: a 100 by 50 source drawn at
        // double size has a 200 by 100 rect and an imageSize of 100 by 50.
        call.imageSize = source.size().toSize();
        add(call);
    }
    void drawImage(const QRectF& target, const QImage&, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        RecordedCall call = start(RecordedCall::Image);
        call.rect = map(target);
        call.imageSize = source.size().toSize();
        add(call);
    }
    // One record stands for one text item, so text laid out over several lines gives several
    // records. The position is mapped, but the font sizes stay as set on the font, whatever the
    // painter's scale.
    void drawTextItem(const QPointF& position, const QTextItem& item) override {
        RecordedCall call = start(RecordedCall::Text);
        call.position = transform().map(position);
        call.text = item.text();
        const QFont font = item.font();
        call.fontFamily = font.family();
        call.fontPointSize = font.pointSizeF();
        call.fontPixelSize = font.pixelSize();
        add(call);
    }

private:
    // The combined transform includes the painter's window and viewport as well as its world
    // transform. With no painter active, coordinates pass unchanged.
    QTransform transform() const { return painter() ? painter()->combinedTransform() : QTransform(); }
    // Under rotation this gives the upright box around the turned rectangle.
    QRectF map(const QRectF& rect) const { return transform().mapRect(rect); }

    // An invalid colour stands for no pen or no brush. The pen width is in the pen's own units,
    // not mapped: width 2 under a scale of 3 is recorded as 2.
    RecordedCall start(RecordedCall::Kind kind) const {
        RecordedCall call;
        call.kind = kind;
        call.page = device_->page_;
        if (const QPainter* p = painter()) {
            call.pen = p->pen().style() == Qt::NoPen ? QColor() : p->pen().color();
            call.penWidth = p->pen().widthF();
            call.brush = p->brush().style() == Qt::NoBrush ? QColor() : p->brush().color();
        }
        return call;
    }
    void add(const RecordedCall& call) { device_->calls_.append(call); }

    RecordingDevice* device_;
};

// Letter is 8.5 by 11 inches, so at 600 dpi it becomes 5100 by 6600 pixels, and 6600 by 5100 in
// landscape. Both sizes must be turned together, as metric() reports pixels and millimetres of one
// page.
RecordingDevice::RecordingDevice(QPageSize::PageSizeId size, int dpi, QPageLayout::Orientation orientation)
    : dpi_(dpi), engine_(std::make_unique<RecordingEngine>(this)) {
    const QPageSize page(size);
    pixels_ = page.sizePixels(dpi);
    millimetres_ = page.size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape) {
        pixels_.transpose();
        millimetres_.transpose();
    }
}

// Defined here because the unique_ptr needs the complete RecordingEngine to delete it, and the
// header only declares that class.
RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const {
    return engine_.get();
}

bool RecordingDevice::newPage() {
    RecordedCall call;
    call.kind = RecordedCall::PageBreak;
    // The number goes up first, so the first break carries page 1 and pageCount() then gives 2.
    call.page = ++page_;
    calls_.append(call);
    return true;
}

QList<RecordedCall> RecordingDevice::callsOf(RecordedCall::Kind kind) const {
    QList<RecordedCall> found;
    for (const RecordedCall& call : calls_)
        if (call.kind == kind) found.append(call);
    return found;
}

// The page number goes back along with the records; otherwise the next drawing would be recorded
// on a later page of an empty list.
void RecordingDevice::clear() {
    calls_.clear();
    page_ = 0;
}

int RecordingDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth: return pixels_.width();
    case PdmHeight: return pixels_.height();
    // Millimetres are reported whole: Letter's 215.9 becomes 216.
    case PdmWidthMM: return qRound(millimetres_.width());
    case PdmHeightMM: return qRound(millimetres_.height());
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    // A ratio of 1 keeps the painter's units equal to device pixels, which the recorded
    // coordinates rely on.
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return 0;
}

std::unique_ptr<PrintJob> MakeRecordingPrintJob(RecordingDevice& device) {
    // The job keeps a pointer and a reference to the device, so the device must outlive it.
    return std::make_unique<DevicePrintJob>(&device, [&device] { return device.newPage(); }, device.dpi());
}

namespace {

// Owns the PDF writer, which must outlive the painter of the job.
class PdfPrintJob : public PrintJob {
public:
    PdfPrintJob(const QString& path, bool landscape, int dpi) : writer_(path) {
        // The page is set up before the job is made, so the job meets the writer with its final
        // size and resolution.
        writer_.setResolution(dpi);
        writer_.setPageSize(QPageSize(QPageSize::Letter));
        writer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        job_ = std::make_unique<DevicePrintJob>(&writer_, [this] { return writer_.newPage(); }, dpi);
    }
    QPainter& painter() override { return job_->painter(); }
    QSize pageSize() const override { return job_->pageSize(); }
    int resolution() const override { return job_->resolution(); }
    bool newPage() override { return job_->newPage(); }
    bool finish() override { return job_->finish(); }

private:
    // Members are destroyed in reverse order, so job_ goes before the writer it draws on; keep
    // this order.
    QPdfWriter writer_;
    std::unique_ptr<DevicePrintJob> job_;
};

}  // namespace

std::unique_ptr<PrintJob> MakePdfPrintJob(const QString& path, bool landscape, int dpi) {
    return std::make_unique<PdfPrintJob>(path, landscape, dpi);
}

QStringList PdfPages(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!tool.isEmpty()) {
        QProcess p;
        p.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(30000);
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B" and an empty
        // tail. Only that tail is dropped, so a blank last page still counts.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    // The character after "/Page" is part of each pattern so that the page tree's "/Type /Pages"
    // is not counted as a page.
    return QStringList(static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                                        bytes.count("/Type /Page ") + bytes.count("/Type /Page/") +
                                        bytes.count("/Type /Page>")),
                       QString());
}

QList<PdfWord> PdfWords(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                   QStringLiteral("1"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        // The ampersand is decoded last: "&amp;lt;" must end as the literal text "&lt;", not as
        // "<".
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

QImage RenderPdfPage(const QString& path, int dpi) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) return {};
    const QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // With -singlefile the tool adds only ".png" to the output name, with no page number, which is
    // the name loaded below.
    p.start(tool, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-f"),
                   QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), path,
                   out});
    p.waitForFinished(60000);
    // The image is loaded before the temporary folder is removed on return. If no file was
    // written, the result is a null image.
    return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

namespace {

// The page a print job to a PDF file takes: the default printer page.
std::unique_ptr<QPrinter> PdfPrinter(bool landscape) {
    // No painter is opened on this printer; callers read only its layout and resolution.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return printer;
}

}  // namespace

QSize PdfPrintPageSize(bool landscape) {
    const auto printer = PdfPrinter(landscape);
    return printer->pageLayout().paintRectPixels(printer->resolution()).size();
}

QPointF RenderedPdfPoint(QPointF devicePoint, bool landscape, int dpi) {
    const auto owned = PdfPrinter(landscape);
    const QPrinter& printer = *owned;
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
    const double points = 72.0 / printer.resolution();
    // Device pixels become points, the printable corner is added, and the sum is scaled to the
    // image. With a 1200 dpi printer and a corner at (10, 10) points, pixel (1200, 600) is (82,
    // 46) points, or about (170.8, 95.8) at 150 dpi.
    return (printable.topLeft() + devicePoint * points) * (dpi / 72.0);
}

int DarkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    // Clipping keeps pixel() inside the image. An area wholly outside, or a null image, leaves an
    // empty rectangle and a count of 0.
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100) ++dark;
        }
    return dark;
}

int PixelsLike(const QImage& image, const QRect& area, QRgb colour, int tolerance) {
    int like = 0;
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            // The tolerance is inclusive and alpha is ignored: for pure red and 60, (195, 60, 60)
            // counts and (194, 0, 0) does not.
            if (std::abs(qRed(c) - qRed(colour)) <= tolerance && std::abs(qGreen(c) - qGreen(colour)) <= tolerance &&
                std::abs(qBlue(c) - qBlue(colour)) <= tolerance)
                ++like;
        }
    return like;
}

}  // namespace pq
