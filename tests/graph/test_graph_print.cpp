// Printing the graph: the question, the page's title, outline, labels and
// data at the page's scale, in black, the texts in points; Cancel; no printer.
#include "graph_view_fixture.h"

#include "graph/engine/view_marks.h"
#include "support/recording_device.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QTemporaryDir>

namespace pq::test {
namespace {

class GraphPrint : public GraphViewFixture {
protected:
    // Letter landscape at 100 dpi is 1100 x 850: twice a 550 x 425 window.
    GraphPrint() : device(QPageSize::Letter, 100, QPageLayout::Landscape) {
        window.SetSize(550, 425);
        services.printer = [this](const PrintRequest& r) {
            request = r;
            return MakeRecordingPrintJob(device);
        };
        window.setWindowTitle(QStringLiteral("PLOTQUARRY [Graph (x,y)]"));
        SetLimits(0, 100, 0, 10);
        view->controls().Label1->SetCaption(QStringLiteral("0"));
        view->controls().Label2->SetCaption(QStringLiteral("100"));
        view->controls().Label3->SetCaption(QStringLiteral("0"));
        view->controls().Label4->SetCaption(QStringLiteral("10"));
    }
    RecordingDevice device;
    PrintRequest request;
};

TEST_F(GraphPrint, PageHoldsTitleOutlineLabelsAndPointsScaled) {
    ASSERT_EQ(device.pageSize(), QSize(1100, 850));
    // A point on the plot's top-left corner, one in the middle, one outside.
    SetData({{0, 10}, {50, 5}, {150, 5}});
    GCOL2 = 14;
    services.messageAnswers.append(MsgOk);
    view->MNUGPRI_Action();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].code, 33);
    EXPECT_EQ(services.messages[0].title, QStringLiteral("Print"));
    EXPECT_TRUE(services.messages[0].text.startsWith(
        QStringLiteral("This Feature Will Print the Current Graphical Data Points.\r\rIf You Wish")));
    EXPECT_TRUE(services.messages[0].text.endsWith(QStringLiteral("\r\rContinue Sending Graphical Data to Printer...")));
    EXPECT_TRUE(request.landscape);
    EXPECT_FALSE(request.showDialog);
    EXPECT_EQ(GTITLE, QStringLiteral("PLOTQUARRY [Graph (x,y)]"));

    const auto texts = device.callsOf(RecordedCall::Text);
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[0].text, GTITLE);
    // Texts are set in points (100/72 device pixels each): the title at 18,
    // its baseline 20 points above the canvas; the labels at 12, at their
    // window places scaled to the page.
    EXPECT_EQ(texts[0].position, QPointF(206, 2 * 75 - 28));
    EXPECT_EQ(texts[0].fontPixelSize, 25);
    EXPECT_EQ(texts[2].text, QStringLiteral("100"));
    EXPECT_EQ(texts[2].position, QPointF(2 * (423 + 50), 2 * 335));
    EXPECT_EQ(texts[2].fontPixelSize, 17);
    EXPECT_EQ(texts[4].position, QPointF(2 * (4 + 25), 2 * 71));

    // A point of size 1 is one window pixel: a 2 x 2 block on this page.
    EXPECT_TRUE(device.callsOf(RecordedCall::Point).isEmpty());
    QList<RecordedCall> points;
    for (const RecordedCall& c : device.callsOf(RecordedCall::Rect))
        if (c.rect.size() == QSizeF(2, 2)) points.append(c);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].rect.topLeft(), QPointF(2 * (5 + 103), 2 * (5 + 75)));
    EXPECT_EQ(points[1].rect.topLeft(), QPointF(2 * (212 + 103), 2 * (126 + 75)));
    EXPECT_EQ(points[0].brush, QColor(Qt::black));
    for (const RecordedCall& c : device.calls()) EXPECT_NE(c.kind, RecordedCall::PageBreak);
}

TEST_F(GraphPrint, OutlineIsTheCanvasPlacedInItsFrame) {
    SetControlBounds(canvas, 110, 80, 300, 200);  // put back 4 inside the frame
    services.messageAnswers.append(MsgOk);
    view->MNUGPRI_Action();
    EXPECT_EQ(canvas->geometry(), QRect(103, 75, 424, 251));
    QRectF outline;
    for (const RecordedCall& c : device.calls())
        if (c.kind == RecordedCall::Rect) outline = outline.isNull() ? c.rect : outline.united(c.rect);
    EXPECT_EQ(outline, QRectF(206, 150, 848, 502));
}

TEST_F(GraphPrint, DiscsAndLinesInBlack) {
    SetData({{0, 10}, {50, 5}, {150, 5}});
    GCOL5 = 3;
    services.messageAnswers.append(MsgOk);
    view->MNUGPRI_Action();
    const auto discs = device.callsOf(RecordedCall::Ellipse);
    ASSERT_EQ(discs.size(), 2);
    EXPECT_EQ(discs[0].rect, QRectF(212, 156, 10, 10));
    EXPECT_EQ(discs[0].brush, QColor(Qt::black));

    device.clear();
    GT = 2;
    services.messageAnswers.append(MsgOk);
    view->MNUGPRI_Action();
    const auto lines = device.callsOf(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 1);  // the segment to the point outside is left out
    EXPECT_EQ(lines[0].line, QLineF(216, 160, 630, 402));
    EXPECT_EQ(lines[0].pen, QColor(Qt::black));
    EXPECT_EQ(lines[0].penWidth, 2);  // one window pixel
}

TEST_F(GraphPrint, CancelRepaintsAndNoPrinterReportsTheFailure) {
    SetData({{50, 5}});
    services.messageAnswers.append(MsgCancel);
    view->MNUGPRI_Action();
    EXPECT_EQ(MBDUM, MsgCancel);
    EXPECT_TRUE(device.calls().isEmpty());
    EXPECT_TRUE(Drawn(212, 126));

    services.printer = [](const PrintRequest&) { return std::unique_ptr<PrintJob>(); };
    services.messageAnswers.append(MsgOk);
    view->MNUGPRI_Action();
    ASSERT_EQ(services.messages.size(), 3);
    EXPECT_EQ(services.messages[2].text, QStringLiteral("PLOTQUARRY Printing Error"));
    EXPECT_EQ(services.messages[2].code, 16);
    EXPECT_EQ(services.messages[2].title, QStringLiteral("Printing Error"));
    EXPECT_EQ(MousePointerV, 0);
    EXPECT_EQ(EFLAG, 0);  // the window stays open
}

// With no printer installed the page goes to a PDF file the user names; a
// closed file choice prints nothing and reports no failure.
TEST_F(GraphPrint, WithoutAPrinterThePageGoesToAPdfFile) {
    services.printer = nullptr;
    SetData({{0, 10}, {50, 5}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.pdf"));
    services.messageAnswers.append(MsgOk);
    services.fileAnswers.enqueue(path);
    view->MNUGPRI_Action();
    ASSERT_EQ(services.messages.size(), 1);  // the question only
    const QStringList pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    if (!pages[0].isEmpty()) {  // read back where pdftotext is installed
        EXPECT_TRUE(pages[0].contains(QStringLiteral("PLOTQUARRY [Graph (x,y)]")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("100")));
    }

    const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
    services.messageAnswers.append(MsgOk);
    services.fileAnswers.enqueue(QString());
    view->MNUGPRI_Action();
    EXPECT_EQ(services.messages.size(), 2);  // the question again, no error
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    EXPECT_TRUE(Drawn(212, 126));
}

// On a PDF page rendered at 150 dpi every point of size 1 shows dark at its
// place, the plot between the points stays white, and the labels show.
TEST_F(GraphPrint, PointsAndLabelsShowOnTheRenderedPdf) {
    services.printer = nullptr;
    SetData({});
    for (int i = 0; i < 20; ++i) {
        ++NUM;
        XTT(NUM) = 2.5f + 5.0f * i;
        YTT(NUM) = 0.5f + 0.2f * (i % 10);  // the lower half of the plot
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.pdf"));
    services.messageAnswers.append(MsgOk);
    services.fileAnswers.enqueue(path);
    view->MNUGPRI_Action();
    ASSERT_EQ(services.messages.size(), 1);  // the question only
    const QImage page = RenderPdfPage(path);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";

    const QSize pageSize = PdfPrintPageSize(true);
    const PageScale s = PageScale::Of(pageSize.width(), pageSize.height(), window.Width(), window.Height());
    // The rendered page's pixels around window pixel (x, y).
    const auto around = [&](double x, double y, int reach) {
        const QPoint c = RenderedPdfPoint(QPointF(s.X(x) + s.sx / 2, s.Y(y) + s.sy / 2), true).toPoint();
        return QRect(c - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1));
    };
    for (int i = 1; i <= NUM; ++i) {
        float xp = 0, yp = 0;
        GraphView::Transform(XTT(i), YTT(i), xp, yp);
        ASSERT_TRUE(GraphView::Inside(xp, yp));
        EXPECT_GT(DarkPixels(page, around(xp + 103, yp + 75, 1)), 0) << "point " << i;
    }
    EXPECT_EQ(DarkPixels(page, around(103 + 212, 75 + 60, 20)), 0);  // the empty upper half
    // "100" at 12 points, its baseline at the label's top.
    const QPoint labelStart = RenderedPdfPoint(QPointF(s.X(473), s.Y(335 - 10)), true).toPoint();
    const QPoint labelEnd = RenderedPdfPoint(QPointF(s.X(473 + 20), s.Y(335)), true).toPoint();
    EXPECT_GT(DarkPixels(page, QRect(labelStart, labelEnd)), 20);
}

// Printed from a small window and from a large one, the texts have the same
// size on the page, the sizes of their parts in points: the title 18 and
// the labels 12; the title stands 20 points above the canvas's outline.
TEST_F(GraphPrint, TextKeepsItsSizeInPointsWhateverTheWindowsSize) {
    services.printer = nullptr;
    SetData({{50, 5}});
    QTemporaryDir dir;
    struct Printed {
        QRectF title, label;
        double outlineTop = 0;  // points from the page's top
    };
    auto print = [&](int width, int height) {
        window.SetSize(width, height);
        EXPECT_EQ(window.Width(), width);
        const QString path = dir.filePath(QStringLiteral("graph%1.pdf").arg(width));
        services.messageAnswers.append(MsgOk);
        services.fileAnswers.enqueue(path);
        view->MNUGPRI_Action();
        Printed printed;
        for (const PdfWord& word : PdfWords(path)) {
            if (word.text == QLatin1String("PLOTQUARRY")) printed.title = word.box;
            if (word.text == QLatin1String("100")) printed.label = word.box;
        }
        const QSize page = PdfPrintPageSize(true);
        const PageScale s = PageScale::Of(page.width(), page.height(), window.Width(), window.Height());
        printed.outlineTop = RenderedPdfPoint(QPointF(0, s.Y(75)), true, 72).y();
        return printed;
    };
    const Printed small = print(560, 420);
    const Printed large = print(1280, 960);
    if (small.title.isNull() && small.label.isNull()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(small.title.isNull() || small.label.isNull() || large.title.isNull() || large.label.isNull());
    EXPECT_NEAR(small.label.height(), large.label.height(), 0.2);
    EXPECT_NEAR(small.title.height(), large.title.height(), 0.2);
    // A word's box is its font's height, a little over its size.
    EXPECT_GT(small.label.height(), 12);
    EXPECT_LT(small.label.height(), 12 * 1.25);
    EXPECT_NEAR(small.title.height() / small.label.height(), 18.0 / 12.0, 0.05);
    for (const Printed& p : {small, large}) {
        // Below the baseline only the title's descent.
        EXPECT_GT(p.outlineTop - p.title.bottom(), 20 - 0.3 * 18);
        EXPECT_LT(p.outlineTop - p.title.bottom(), 20);
    }
}

// The x labels stand under the canvas's outline at every window size: in a
// tall window the scaled space under the canvas is less than a 12-point
// text, and the labels' tops go down to clear the outline; where the space
// is enough they stay at their scaled places. The y labels stay where the
// scale puts them.
TEST_F(GraphPrint, LabelsUnderTheCanvasClearItsOutlineAtEveryWindowSize) {
    SetData({{50, 5}});
    const struct {
        QSize window;
        bool moved;
    } cases[] = {{{550, 425}, false}, {{560, 420}, false}, {{1280, 600}, true},
                 {{1280, 800}, true}, {{1280, 960}, true},  {{700, 1100}, true}};
    for (const auto& c : cases) {
        window.SetSize(c.window.width(), c.window.height());
        device.clear();
        services.messageAnswers.append(MsgOk);
        view->MNUGPRI_Action();
        const PageScale s = PageScale::Of(1100, 850, window.Width(), window.Height());
        QRectF outline;
        for (const RecordedCall& r : device.callsOf(RecordedCall::Rect))
            if (r.rect.width() > outline.width()) outline = r.rect;
        const auto texts = device.callsOf(RecordedCall::Text);
        ASSERT_EQ(texts.size(), 5);
        for (const int k : {1, 2}) {  // "0" and "100" under the canvas
            QFont font(texts[k].fontFamily);
            font.setPixelSize(texts[k].fontPixelSize);
            const double top = texts[k].position.y() - QFontMetricsF(font).ascent();
            EXPECT_GT(top, outline.bottom()) << c.window.width() << " x " << c.window.height() << ": " << texts[k].text.toStdString();
            EXPECT_EQ(texts[k].position.y() != s.Y(335), c.moved) << c.window.width() << " x " << c.window.height();
        }
        EXPECT_EQ(texts[3].position, QPointF(s.X(4 + 25), s.Y(314))) << c.window.width();
        EXPECT_EQ(texts[4].position, QPointF(s.X(4 + 25), s.Y(71))) << c.window.width();
    }
}

// The same on a PDF rendered at 150 dpi from a tall window: the labels show
// under the outline, and no ink of theirs stands above its bottom line.
TEST_F(GraphPrint, LabelsUnderTheCanvasClearItsOutlineOnTheRenderedPdf) {
    services.printer = nullptr;
    SetData({{50, 5}});
    window.SetSize(1280, 800);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tall.pdf"));
    services.messageAnswers.append(MsgOk);
    services.fileAnswers.enqueue(path);
    view->MNUGPRI_Action();
    const QImage page = RenderPdfPage(path);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    const QSize pageSize = PdfPrintPageSize(true);
    const PageScale s = PageScale::Of(pageSize.width(), pageSize.height(), window.Width(), window.Height());
    const int bottom = qRound(RenderedPdfPoint(QPointF(0, s.Y(75) + s.Y(251)), true).y());
    // Each label's columns, from its start to a little past a digit's width.
    for (const int left : {107, 423 + 50}) {
        const int x0 = qRound(RenderedPdfPoint(QPointF(s.X(left), 0), true).x()) + 1;
        const QRect above(x0, bottom - 14, 14, 11), under(x0, bottom + 2, 14, 30);
        EXPECT_EQ(DarkPixels(page, above), 0) << "label at " << left;
        EXPECT_GT(DarkPixels(page, under), 10) << "label at " << left;
    }
}

// A PDF that cannot be saved whole keeps the file it would replace, leaves
// no temporary file and says the print failed.
TEST_F(GraphPrint, APdfOntoAFullDiskKeepsTheOldFile) {
    services.printer = nullptr;
    SetData({{0, 10}, {50, 5}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.pdf"));
    const QByteArray old = "%PDF-1.4 the old graph\n%%EOF\n";
    for (const WriteFault fault : {WriteFault::Write, WriteFault::Flush}) {
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        services.messages.clear();
        services.messageAnswers.append(MsgOk);
        services.fileAnswers.enqueue(path);
        {
            const FullDisk full(fault);
            view->MNUGPRI_Action();
        }
        ASSERT_EQ(services.messages.size(), 2);
        EXPECT_EQ(services.messages[1].text, QStringLiteral("PLOTQUARRY Printing Error"));
        EXPECT_EQ(services.messages[1].code, 16);
        EXPECT_EQ(services.messages[1].title, QStringLiteral("Printing Error"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old);
        EXPECT_TRUE(SaveTemporaries(dir.path()).isEmpty());
        EXPECT_EQ(MousePointerV, 0);
    }
    // With room on the disk the new page takes the old file's place.
    services.messageAnswers.append(MsgOk);
    services.fileAnswers.enqueue(path);
    view->MNUGPRI_Action();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray now = f.readAll();
    EXPECT_TRUE(now.startsWith("%PDF-"));
    EXPECT_NE(now, old);
    EXPECT_EQ(PdfPages(path).size(), 1);
    EXPECT_TRUE(SaveTemporaries(dir.path()).isEmpty());
}

}  // namespace
}  // namespace pq::test
