// Printing from the graph window as the user does it: the window sized by
// its frame, Ctrl+P, OK. Limits of digitized data (numbers of 8 to 13
// characters, 12 points on the page) end before the canvas outline's left
// line and inside the page at every window size; where the wider one cannot
// even from the page's edge, the canvas's left edge moves right for it.
// The rest stays where the window's places scale to.
#include "formgraph_fixture.h"
#include "graph/engine/view_marks.h"
#include "graph/graph_view.h"
#include "support/recording_device.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTest>

namespace pq::test {
namespace {

class FormGraphPrint : public FormGraphTest {
protected:
    // 31 points from (0, 0.086330935) to (19.91367, 0.29514563).
    FormGraphPrint() {
        NUM = 31;
        for (int i = 1; i <= NUM; ++i) {
            const float t = float(i - 1) / 30.0f;
            XTT(i) = 19.91367f * t;
            YTT(i) = 0.086330935f + (0.29514563f - 0.086330935f) * t;
        }
        XTT(NUM) = 19.91367f;
        YTT(NUM) = 0.29514563f;
    }

    // Sizes the window as the window manager does for a drag of its frame
    // and waits for its layout.
    static void Size(FORMGRAPH& w, QSize size) {
        w.resize(size);
        ASSERT_TRUE(WaitFor([&] { return w.Width() == size.width() && w.Picture1()->width() == w.Width() - 115; }));
    }

    // Ctrl+P on the window, OK to the question; returns once the page is
    // drawn (the question asked and the cursor back to the arrow).
    void PressCtrlP(FORMGRAPH& w) {
        const qsizetype asked = services.messages.size();
        services.messageAnswers.append(MsgOk);
        MousePointerV = -1;
        QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([&] { return services.messages.size() == asked + 1 && MousePointerV == 0; }));
    }

    static double RightEnd(const RecordedCall& text) {
        QFont font(text.fontFamily);
        font.setPixelSize(text.fontPixelSize);
        return text.position.x() + QFontMetricsF(font).horizontalAdvance(text.text);
    }
};

// Where a label left of the canvas is printed.
enum class YLabel {
    AtItsPlace,        // its window place scaled: the text ends before the outline
    BeforeTheOutline,  // moved to end 1 point before the outline's left line
    AtThePagesEdge,    // the wider, from the page's edge to 1 point before the outline moved right for it
};

// The limits shown left of the canvas.
enum class Limits {
    Positive,  // "0.086330935" (70 points wide), "0.29514563" (63 points)
    Negative,  // "-0.086330935", "-0.0012345678": 12 and 13 characters, as small negative values are written
};

// The recording printer's page: A4 across at 1200 dots per inch, no margins,
// as a printer's printable area.
TEST_F(FormGraphPrint, LongLimitsEndBeforeTheOutlineAndInsideThePageAtEveryWindowSize) {
    RecordingDevice device(QPageSize::A4, 1200, QPageLayout::Landscape);
    services.printer = [&](const PrintRequest&) { return MakeRecordingPrintJob(device); };
    const double pt = 1200.0 / 72;
    const struct {
        Limits limits;
        QSize window;
        YLabel ymin, ymax;
        bool xmaxMoved;  // "19.91367" (50 points) moved left to end inside the page
        bool pressed;    // the canvas's left edge moved right, the canvas pressed into the narrower width
    } cases[] = {
        {Limits::Positive, {560, 420}, YLabel::AtItsPlace, YLabel::AtItsPlace, false, false},
        {Limits::Positive, {700, 1100}, YLabel::AtItsPlace, YLabel::AtItsPlace, false, false},
        {Limits::Positive, {800, 600}, YLabel::AtItsPlace, YLabel::AtItsPlace, false, false},
        {Limits::Positive, {1024, 768}, YLabel::BeforeTheOutline, YLabel::BeforeTheOutline, true, false},
        {Limits::Positive, {1200, 800}, YLabel::BeforeTheOutline, YLabel::BeforeTheOutline, true, false},
        {Limits::Positive, {1280, 800}, YLabel::AtThePagesEdge, YLabel::BeforeTheOutline, true, true},
        {Limits::Positive, {1600, 1181}, YLabel::AtThePagesEdge, YLabel::BeforeTheOutline, true, true},
        {Limits::Negative, {800, 600}, YLabel::AtItsPlace, YLabel::BeforeTheOutline, false, false},
        {Limits::Negative, {1024, 768}, YLabel::BeforeTheOutline, YLabel::BeforeTheOutline, true, false},
        {Limits::Negative, {1200, 800}, YLabel::BeforeTheOutline, YLabel::AtThePagesEdge, true, true},
        {Limits::Negative, {1380, 940}, YLabel::BeforeTheOutline, YLabel::AtThePagesEdge, true, true},
        {Limits::Negative, {1600, 1181}, YLabel::BeforeTheOutline, YLabel::AtThePagesEdge, true, true},
    };
    for (const Limits limits : {Limits::Positive, Limits::Negative}) {
        const bool negative = limits == Limits::Negative;
        for (int i = 1; i <= NUM; ++i) {
            const float t = float(i - 1) / 30.0f;
            YTT(i) = negative ? -0.086330935f + (0.086330935f - 0.0012345678f) * t
                              : 0.086330935f + (0.29514563f - 0.086330935f) * t;
        }
        YTT(NUM) = negative ? -0.0012345678f : 0.29514563f;
        RunSession([&](FORMGRAPH& w) {
            const GraphControls& c = w.view().controls();
            for (const auto& row : cases) {
                if (row.limits != limits) continue;
                SCOPED_TRACE(testing::Message() << row.window.width() << " x " << row.window.height()
                                                << (negative ? ", negative" : ""));
                Size(w, row.window);
                device.clear();
                PressCtrlP(w);
                const QSize page = device.pageSize();
                const PageScale s = PageScale::Of(page.width(), page.height(), w.Width(), w.Height());
                const Canvas* canvas = w.Picture1();
                QRectF outline;  // its top side, the widest of the rectangles
                for (const RecordedCall& r : device.callsOf(RecordedCall::Rect))
                    if (r.rect.width() > outline.width()) outline = r.rect;
                const QList<RecordedCall> texts = device.callsOf(RecordedCall::Text);
                ASSERT_EQ(texts.size(), 5);
                EXPECT_EQ(texts[1].text, QStringLiteral("0"));
                EXPECT_EQ(texts[2].text, QStringLiteral("19.91367"));
                EXPECT_EQ(texts[3].text, negative ? QStringLiteral("-0.086330935") : QStringLiteral("0.086330935"));
                EXPECT_EQ(texts[4].text, negative ? QStringLiteral("-0.0012345678") : QStringLiteral("0.29514563"));

                // The outline's right line stays; its left one stays, or
                // moves right only where the wider limit needs it to.
                const double canvasRight = ControlLeft(canvas) + canvas->width();
                EXPECT_NEAR(outline.right(), s.X(canvasRight), 1.0);
                if (row.pressed) {
                    EXPECT_GT(outline.left(), s.X(ControlLeft(canvas)));
                } else {
                    EXPECT_EQ(outline.left(), s.X(ControlLeft(canvas)));
                    EXPECT_EQ(outline.width(), s.X(canvas->width()));
                }
                // What stands across the canvas keeps its share of the
                // outline's width: the title and XMIN at their places, the
                // points where the plot puts them.
                const double across = outline.width() / canvas->width();
                EXPECT_NEAR(texts[0].position.x(), outline.left(), 1.0);
                const double xminShare = across * (ControlLeft(c.Label1) - ControlLeft(canvas));
                EXPECT_NEAR(texts[1].position.x(), outline.left() + xminShare, 1.5);
                // The points of one window pixel are the page's last rectangles,
                // after the outline's sides.
                const QList<RecordedCall> rects = device.callsOf(RecordedCall::Rect);
                ASSERT_GE(rects.size(), NUM + 1);
                EXPECT_NEAR(rects[rects.size() - NUM].rect.left(), outline.left() + across * GX1, 1.5);
                EXPECT_NEAR(rects.back().rect.left(), outline.left() + across * GX2, 1.5);

                const struct {
                    const RecordedCall& text;
                    const Label* label;
                    YLabel expected;
                } lefts[] = {{texts[3], c.Label3, row.ymin}, {texts[4], c.Label4, row.ymax}};
                for (const auto& l : lefts) {
                    SCOPED_TRACE(l.text.text.toStdString());
                    const double end = RightEnd(l.text);
                    EXPECT_EQ(l.text.position.y(), s.Y(ControlTop(l.label)));  // its height stays
                    EXPECT_GE(l.text.position.x(), 0);
                    EXPECT_LT(end, outline.left() - pt + 1);  // no label crosses the outline
                    switch (l.expected) {
                    case YLabel::AtItsPlace:
                        EXPECT_EQ(l.text.position.x(), s.X(ControlLeft(l.label) + 25));
                        EXPECT_LT(end, outline.left() - pt);
                        break;
                    case YLabel::BeforeTheOutline:
                        EXPECT_GT(l.text.position.x(), 0);
                        EXPECT_NEAR(end, outline.left() - pt, 1.0);
                        break;
                    case YLabel::AtThePagesEdge:
                        EXPECT_EQ(l.text.position.x(), 0);
                        EXPECT_NEAR(end, outline.left() - pt, 1.0);
                        break;
                    }
                }

                // Under the canvas: XMAX ends inside the page.
                const double xmaxEnd = RightEnd(texts[2]);
                EXPECT_LE(xmaxEnd, page.width() - pt + 1);
                if (row.xmaxMoved) {
                    EXPECT_LT(texts[2].position.x(), s.X(ControlLeft(c.Label2) + 50));
                    EXPECT_NEAR(xmaxEnd, page.width() - pt, 1.0);
                } else {
                    EXPECT_EQ(texts[2].position.x(), s.X(ControlLeft(c.Label2) + 50));
                }
                EXPECT_EQ(texts[1].position.y(), texts[2].position.y());
                EXPECT_GE(texts[2].position.y(), s.Y(ControlTop(c.Label2)));
            }
        });
    }
}

// The same printed into PDF files and rendered at 150 dpi: from a 1280 x 800
// window the longer limit takes the room of the file's margin; from the
// maximised window the canvas's left edge moves right for the wider limit.
// No ink of the limits left of the canvas stands right of the outline's
// left line, and the last digit of "19.91367" stands inside the printable
// area.
TEST_F(FormGraphPrint, LongLimitsClearTheOutlineOnTheRenderedPdf) {
    services.printer = nullptr;
    QTemporaryDir dir;
    const struct {
        QSize window;
        bool negative;  // limits "-0.086330935" and "-0.0012345678"
        bool pressed;   // the outline's left line stands right of its scaled place
    } cases[] = {
        {{1280, 800}, false, false},
        {{1600, 1181}, false, true},
        {{1600, 1181}, true, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.window.width() << " x " << row.window.height()
                                        << (row.negative ? ", negative" : ""));
        for (int i = 1; i <= NUM; ++i) {
            const float t = float(i - 1) / 30.0f;
            YTT(i) = row.negative ? -0.086330935f + (0.086330935f - 0.0012345678f) * t
                                  : 0.086330935f + (0.29514563f - 0.086330935f) * t;
        }
        YTT(NUM) = row.negative ? -0.0012345678f : 0.29514563f;
        const QString path = dir.filePath(QStringLiteral("wide-%1-%2.pdf").arg(row.window.width()).arg(row.negative));
        RunSession([&](FORMGRAPH& w) {
            Size(w, row.window);
            services.fileAnswers.enqueue(path);
            PressCtrlP(w);
            const QImage page = RenderPdfPage(path);
            if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
            const QSize pageSize = PdfPrintPageSize(true);
            const PageScale s = PageScale::Of(pageSize.width(), pageSize.height(), w.Width(), w.Height());
            const auto at = [](double x, double y) { return RenderedPdfPoint(QPointF(x, y), true).toPoint(); };
            const double pt = 150.0 / 72;  // rendered pixels to the point
            const QPoint scaledTopLeft = at(s.X(ControlLeft(w.Picture1())), s.Y(ControlTop(w.Picture1())));
            // The outline's left line: the first column from the left that
            // is dark all down a stretch of the canvas's side.
            const int rows = scaledTopLeft.y() + 20;
            int line = -1;
            for (int x = 0; x < page.width() && line < 0; ++x)
                if (DarkPixels(page, QRect(x, rows, 1, 40)) == 40) line = x;
            ASSERT_GE(line, 0);
            if (row.pressed)
                EXPECT_GT(line, scaledTopLeft.x() + 2);
            else
                EXPECT_NEAR(line, scaledTopLeft.x(), 1);
            const GraphControls& c = w.view().controls();
            for (const Label* label : {c.Label3, c.Label4}) {
                SCOPED_TRACE(label->Caption().toStdString());
                const int baseline = at(0, s.Y(ControlTop(label))).y();
                // The digits' rows: from the baseline up to a little over their height.
                const int top = baseline - int(std::lround(10 * pt));
                EXPECT_GT(DarkPixels(page, QRect(QPoint(0, top), QPoint(line - 1, baseline))), 200);
                // From just right of the line (a window pixel wide) to 12 points in.
                const int inside = line + int(std::ceil(s.sx * 72.0 / 1200 * pt)) + 1;
                EXPECT_EQ(DarkPixels(page, QRect(QPoint(inside, top), QPoint(inside + int(12 * pt), baseline))), 0);
            }
            // The last label under the canvas: its ink ends inside the printable
            // area, and it reads whole.
            const int right = at(pageSize.width(), 0).x();
            const int labelTop = at(0, s.Y(ControlTop(w.Picture1())) + s.Y(w.Picture1()->height())).y() + 2;
            const QRect under(QPoint(right - int(80 * pt), labelTop),
                              QPoint(page.width() - 1, labelTop + int(14 * pt)));
            int lastInk = -1;
            for (int x = under.left(); x <= under.right(); ++x)
                if (DarkPixels(page, QRect(x, under.top(), 1, under.height())) > 0) lastInk = x;
            EXPECT_GT(lastInk, right - int(10 * pt));
            EXPECT_LT(lastInk, right);
            const QList<PdfWord> words = PdfWords(path);
            if (!words.isEmpty()) {
                QStringList wanted = {QStringLiteral("19.91367"), c.Label3->Caption(), c.Label4->Caption()};
                for (const PdfWord& word : words) wanted.removeAll(word.text);
                EXPECT_TRUE(wanted.isEmpty()) << wanted.join(u' ').toStdString();
            }
        });
    }
}

}  // namespace
}  // namespace pq::test
