// Printing from the graph window as the user does it: the window sized by
// its frame, Ctrl+P, OK. Limits of digitized data (numbers of 8 to 11
// characters, 12 points on the page) end before the canvas outline's left
// line and inside the page at every window size; the rest stays where the
// window's places scale to.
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
    AtThePagesEdge,    // wider than the room left of the outline: from the page's edge
};

// The recording printer's page: A4 across at 1200 dots per inch, no margins.
TEST_F(FormGraphPrint, LongLimitsEndBeforeTheOutlineAndInsideThePageAtEveryWindowSize) {
    RecordingDevice device(QPageSize::A4, 1200, QPageLayout::Landscape);
    services.printer = [&](const PrintRequest&) { return MakeRecordingPrintJob(device); };
    const double pt = 1200.0 / 72;
    const struct {
        QSize window;
        YLabel ymin, ymax;  // "0.086330935" (70 points wide), "0.29514563" (63 points)
        bool xmaxMoved;     // "19.91367" (50 points) moved left to end inside the page
    } cases[] = {
        {{560, 420}, YLabel::AtItsPlace, YLabel::AtItsPlace, false},
        {{700, 1100}, YLabel::AtItsPlace, YLabel::AtItsPlace, false},
        {{800, 600}, YLabel::AtItsPlace, YLabel::AtItsPlace, false},
        {{1024, 768}, YLabel::BeforeTheOutline, YLabel::BeforeTheOutline, true},
        {{1200, 800}, YLabel::BeforeTheOutline, YLabel::BeforeTheOutline, true},
        {{1280, 800}, YLabel::AtThePagesEdge, YLabel::BeforeTheOutline, true},
        {{1600, 1181}, YLabel::AtThePagesEdge, YLabel::AtThePagesEdge, true},
    };
    RunSession([&](FORMGRAPH& w) {
        const GraphControls& c = w.view().controls();
        for (const auto& row : cases) {
            SCOPED_TRACE(testing::Message() << row.window.width() << " x " << row.window.height());
            Size(w, row.window);
            device.clear();
            PressCtrlP(w);
            const QSize page = device.pageSize();
            const PageScale s = PageScale::Of(page.width(), page.height(), w.Width(), w.Height());
            QRectF outline;  // its top side, the widest of the rectangles
            for (const RecordedCall& r : device.callsOf(RecordedCall::Rect))
                if (r.rect.width() > outline.width()) outline = r.rect;
            ASSERT_EQ(outline.left(), s.X(ControlLeft(w.Picture1())));
            const QList<RecordedCall> texts = device.callsOf(RecordedCall::Text);
            ASSERT_EQ(texts.size(), 5);
            EXPECT_EQ(texts[1].text, QStringLiteral("0"));
            EXPECT_EQ(texts[2].text, QStringLiteral("19.91367"));
            EXPECT_EQ(texts[3].text, QStringLiteral("0.086330935"));
            EXPECT_EQ(texts[4].text, QStringLiteral("0.29514563"));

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
                switch (l.expected) {
                case YLabel::AtItsPlace:
                    EXPECT_EQ(l.text.position.x(), s.X(ControlLeft(l.label) + 25));
                    EXPECT_LT(end, outline.left() - pt);
                    break;
                case YLabel::BeforeTheOutline:
                    EXPECT_LT(l.text.position.x(), s.X(ControlLeft(l.label) + 25));
                    EXPECT_NEAR(end, outline.left() - pt, 1.0);
                    break;
                case YLabel::AtThePagesEdge:
                    EXPECT_EQ(l.text.position.x(), 0);
                    EXPECT_GT(end, outline.left() - pt);
                    break;
                }
            }

            // Under the canvas: XMIN at its place, XMAX ends inside the page.
            EXPECT_EQ(texts[1].position.x(), s.X(ControlLeft(c.Label1)));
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

// The same printed into a PDF file from a 1280 x 800 window and rendered
// at 150 dpi: no ink of the limits left of the canvas stands right of the
// outline's left line (the longer one takes the room of the file's margin),
// and the last digit of "19.91367" stands inside the printable area.
TEST_F(FormGraphPrint, LongLimitsClearTheOutlineOnTheRenderedPdf) {
    services.printer = nullptr;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.pdf"));
    RunSession([&](FORMGRAPH& w) {
        Size(w, QSize(1280, 800));
        services.fileAnswers.enqueue(path);
        PressCtrlP(w);
        const QImage page = RenderPdfPage(path);
        if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
        const QSize pageSize = PdfPrintPageSize(true);
        const PageScale s = PageScale::Of(pageSize.width(), pageSize.height(), w.Width(), w.Height());
        const auto at = [](double x, double y) { return RenderedPdfPoint(QPointF(x, y), true).toPoint(); };
        const double pt = 150.0 / 72;  // rendered pixels to the point
        const QPoint outlineTopLeft = at(s.X(ControlLeft(w.Picture1())), s.Y(ControlTop(w.Picture1())));
        const int line = outlineTopLeft.x();
        // The outline's left line is there, one window pixel wide.
        EXPECT_GE(DarkPixels(page, QRect(line, outlineTopLeft.y() + 20, 3, 40)), 40);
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
        const QRect row(QPoint(right - int(80 * pt), labelTop), QPoint(page.width() - 1, labelTop + int(14 * pt)));
        int lastInk = -1;
        for (int x = row.left(); x <= row.right(); ++x)
            if (DarkPixels(page, QRect(x, row.top(), 1, row.height())) > 0) lastInk = x;
        EXPECT_GT(lastInk, right - int(10 * pt));
        EXPECT_LT(lastInk, right);
        const QList<PdfWord> words = PdfWords(path);
        if (!words.isEmpty()) {
            bool whole = false;
            for (const PdfWord& word : words) whole = whole || word.text == QLatin1String("19.91367");
            EXPECT_TRUE(whole);
        }
    });
}

}  // namespace
}  // namespace pq::test
