// The results stage reached through real sessions on gels drawn here: the
// lane results (band boxes, labels across lanes without bands, tables,
// display groups), the stage's layout and lines at exact window places, the
// sequence view of A/C/G/T lanes, and the segment results.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/engine/image_view.h"
#include "gel/formdig2.h"
#include "gel/formdig2_menu.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/menus.h"
#include "platform/shapes.h"
#include "support/scripted_services.h"

#include <QImage>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace pq {
namespace {

struct ResultsStageBand {
    int lane, top, bottom, value;
};

constexpr int kResultsStageLaneLeft[4] = {20, 90, 160, 230};

// A positive grey gel 300 x 240 with four lanes 31 pixels wide: a measured
// value v is grey 255 - v over a background of 10.
QImage ResultsStageGel(const std::vector<ResultsStageBand>& bands) {
    QImage image(300, 240, QImage::Format_RGB32);
    image.fill(qRgb(245, 245, 245));
    for (const ResultsStageBand& b : bands)
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = kResultsStageLaneLeft[b.lane - 1] - 5; x <= kResultsStageLaneLeft[b.lane - 1] + 35; ++x)
                image.setPixel(x, y, qRgb(255 - b.value, 255 - b.value, 255 - b.value));
    return image;
}

QRect ResultsStageBounds(const FORMDIG2& w, const char* name) {
    const QWidget* c = w.control(QString::fromLatin1(name));
    return {ControlLeft(c), ControlTop(c), c->width(), c->height()};
}

class GelResultsStage : public ::testing::Test {
protected:
    void SetUp() override {
        GSM = 1, GSQ = 1, GLL = 1, GLW = 1, GNEG = 0, GCT = 2, GCA = 1, GBEER = 1, GRS = 1, GDELAY = 0, PGLP = 0;
        GTHRESH1 = 5, GTHRESH2 = 0.022f;
        FV9 = 30, FV10 = 40, FV11 = 580, FV12 = 387, FV9A = 0;
        DHEIGHT3 = 0;
        const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                   0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int c = 0; c < 16; ++c) QBColor(c) = colours[c];
    }
    void TearDown() override { w.ChooseGelMode = nullptr; }

    // A lane session on `bands` with four lanes (sequence lanes A, C, G, T
    // when `sequence`): every lane's bands accepted as found, then `results`
    // runs in the results wait; the main button leaves after it.
    void LaneSession(const std::vector<ResultsStageBand>& bands, bool sequence,
                     const std::function<void()>& results) {
        w.ChooseGelMode = [sequence] {
            GSM = 1, GSQ = sequence ? 2 : 1, GNEG = 0, GLL = 1, GCT = 2;
            DUMCT4 = 2;
            DHV2 = 0;
        };
        reached = false;
        w.OpenOnPicture(std::make_shared<const Picture>(ResultsStageGel(bands)), QStringLiteral("lanes.png"), [&] {
            const char* letters[] = {"A", "C", "G", "T"};
            for (int i = 1; i <= 4; ++i) {
                GBOXL(i) = kResultsStageLaneLeft[i - 1], GBOXR(i) = GBOXL(i) + 30;
                GBOXT(i) = 10, GBOXB(i) = 230;
                SEQLAB(i) = SEQLAB(4 + i) = QString::fromLatin1(letters[i - 1]);
                w.AddBoxControls(i);
            }
            DINDEX = 5;
            test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
                for (int n = 0; n < 20 && BINDEX != DINDEX && GCOUNT == 2; ++n) w.GTool2C1_Action();
                test::ActWhen([&] { return w.ResultsWaitDepth == 1; }, [&] {
                    reached = true;
                    results();
                    w.Command1()->click();
                }, 20000);
            }, 20000);
            w.DigitizeBoxes();
            EFLAG = 1;
        });
        DoEvents(0);
        EXPECT_TRUE(reached);
    }

    FORMDIG2& w = FORMDIG2::instance();
    test::ScriptedServices services;
    bool reached = false;
};

TEST_F(GelResultsStage, LaneResultsLabelBandsAcrossLanesWithoutBandsAndLayTheStageOut) {
    // Lanes 1 to 4 with 3, 0, 0 and 2 bands.
    const std::vector<ResultsStageBand> bands = {
        {1, 30, 40, 120}, {1, 90, 100, 150}, {1, 160, 170, 90}, {4, 60, 75, 200}, {4, 190, 200, 110}};
    LaneSession(bands, false, [&] {
        const QString dot = BandDot;
        const QStringList labels = {"1" + dot + "1", "1" + dot + "2", "1" + dot + "3", "4" + dot + "1", "4" + dot + "2"};
        ASSERT_EQ(DINDEX, 6);
        EXPECT_EQ(w.DINDEX2, 5);
        for (int e = 1; e <= 5; ++e) {
            SCOPED_TRACE(e);
            EXPECT_EQ(SEGNAME(e), labels[e - 1]);
            EXPECT_EQ(w.Grid1()->Cell(e - 1, 0), labels[e - 1]);
            EXPECT_EQ(w.Grid2()->Cell(e - 1, 0), labels[e - 1]);
            ASSERT_NE(w.SLABEL2(e), nullptr);
            EXPECT_EQ(w.SLABEL2(e)->Caption(), labels[e - 1]);
            const int lane = e <= 3 ? 1 : 4;
            EXPECT_EQ(QRect(QPoint(GBOXL(e), GBOXT(e)), QPoint(GBOXR(e), GBOXB(e))),
                      QRect(QPoint(GBOXDL(lane), w.RCPP(e)), QPoint(GBOXDR(lane), w.LCPP(e))));
            EXPECT_EQ(SEGCENT(e), float(bands[size_t(e - 1)].top));
        }
        EXPECT_EQ(GBOXDL(4), 230);
        // Tables: five band rows under their caption, the results grid one more.
        EXPECT_EQ(w.Grid1()->ListCount(), 5);
        EXPECT_EQ(w.label("GridLabel1")->Caption(), "Segment Positions");
        ASSERT_EQ(w.Grid2()->ListCount(), 6);
        for (int c = 0; c < 11; ++c) EXPECT_TRUE(w.Grid2()->Cell(5, c).isEmpty()) << c;
        EXPECT_EQ(w.Grid2()->Cell(3, 3), "60");
        EXPECT_EQ(w.Command1()->text(), "Exit Digitizing");
        EXPECT_EQ(QPoint(GCOUNT, GCOUNT2), QPoint(3, 0));
        EXPECT_EQ(QPoint(w.LDV2, w.LDV(1)), QPoint(1, 4));
        EXPECT_EQ(w.LDV4, 5);
        EXPECT_EQ(PEXIT, "Y");
        EXPECT_EQ(NUM, 0);
        EXPECT_TRUE(w.windowTitle().endsWith(" - Lane Results"));
        const QString help = w.label("Panel3D2t")->Caption();
        EXPECT_EQ(help, "Results:" + kCr2 + "Click on column headings for information regarding each gel parameter.");

        // The layout at the smallest window, then with the grid 60 rows taller.
        struct Place {
            const char* name;
            QRect at;
        };
        const Place small[] = {
            {"Shape1", {434, 2, 145, 145}},      {"Panel3D2", {434, 2, 145, 145}},
            {"Panel3D2t", {436, 8, 141, 145}},   {"GridLabel1", {434, 148, 145, 14}},
            {"Grid1", {436, 162, 141, 115}},     {"Panel3D1", {0, 328, 432, 59}},
            {"Grid2", {0, 328, 432, 59}},        {"Imagebkg", {0, 278, 432, 50}},
            {"Panel3D7", {434, 278, 145, 50}},   {"Command1", {450, 333, 112, 48}},
            {"Imagetemp3", {WholePixels(476.5), 280, 60, 46}},
        };
        ASSERT_EQ(QSize(w.Width(), w.Height()), QSize(580, 387));
        for (const Place& p : small) EXPECT_EQ(ResultsStageBounds(w, p.name), p.at) << p.name;
        EXPECT_FALSE(w.ImageControl1()->isVisible());
        EXPECT_TRUE(w.label("Panel3D2t")->isVisible());
        EXPECT_EQ(QSize(SSX, SSY), QSize(432, 277));
        for (int k = 0; k < 5; ++k) w.ZMNUGR1_Click();
        ASSERT_EQ(DHEIGHT3, 60);
        const Place tall[] = {{"Grid2", {0, 268, 432, 119}},  {"Grid1", {436, 162, 141, 55}},
                              {"Imagebkg", {0, 218, 432, 50}}, {"Panel3D7", {434, 218, 145, 50}},
                              {"Command1", {450, 273, 112, 108}}};
        for (const Place& p : tall) EXPECT_EQ(ResultsStageBounds(w, p.name), p.at) << p.name;
        EXPECT_EQ(w.Grid1()->ListCount(), 5) << "the positions table is rebuilt, not added to";

        // Position lines: the middle 30 % of the band box at the band's row;
        // the reference lines across the image area, the dye two pixels right.
        w.RMV1 = 20, w.RMV2 = 220;
        w.REDRAW();
        const double sx = 432.0 / 300, sy = 217.0 / 240;
        for (int e = 1; e <= 5; ++e) {
            const Record* y = w.Line1(e);
            ASSERT_NE(y, nullptr);
            const int x1 = WholePixels(sx * (GBOXL(e) + 0.5) + 0.35 * sx * 30);
            const int x2 = WholePixels(sx * (GBOXR(e) + 0.5) - 0.35 * sx * 30);
            const int row = WholePixels(sy * (SEGCENT(e) + 0.5));
            EXPECT_EQ(QLine(y->X1(), y->Y1(), y->X2(), y->Y2()), QLine(x1, row, x2, row)) << e;
            EXPECT_EQ(QRect(w.Shape2(e)->Left(), w.Shape2(e)->Top(), w.Shape2(e)->Width(), w.Shape2(e)->Height()),
                      QRect(WholePixels(sx * (GBOXL(e) + 0.5)), WholePixels(sy * (GBOXT(e) + 0.5)),
                            WholePixels(sx * 30.5), WholePixels(sy * (GBOXB(e) - GBOXT(e) + 0.5))));
        }
        const LineControl* start = w.line("Line5");
        const LineControl* dye = w.line("Line6");
        EXPECT_TRUE(start->isVisible());
        EXPECT_EQ(QLine(start->X1(), start->Y1(), start->X2(), start->Y2()),
                  QLine(0, WholePixels(sy * 20.5), 432, WholePixels(sy * 20.5)));
        EXPECT_EQ(QLine(dye->X1(), dye->Y1(), dye->X2(), dye->Y2()),
                  QLine(2, WholePixels(sy * 220.5), 434, WholePixels(sy * 220.5)));
        // Bottom-to-top lanes mirror every row.
        GLL = 2;
        w.REDRAW();
        EXPECT_EQ(w.Line1(4)->Y1(), WholePixels(sy * (240 - 60 + 0.5)));
        EXPECT_EQ(start->Y1(), WholePixels(sy * (240 - 20 + 0.5)));
        GLL = 1;
        w.RMV1 = w.RMV2 = 0;

        // Display groups hold whole lanes: at most 3 bands a group puts lane
        // 4's two bands in a second group, with the message and the menu item.
        MAXSEGS = 3;
        for (int g = 1; g <= 20; ++g) w.LDV(g) = 0;
        w.LDV1 = 0, w.LDV2 = 1;
        w.DETLDV();
        EXPECT_EQ(QPoint(w.LDV(1), w.LDV(2)), QPoint(3, 1));
        EXPECT_EQ(w.LDV2, 2);
        EXPECT_EQ(services.messages.last().title, "Segment Limit");
        EXPECT_TRUE(FORMDIG2_menu().item("MNUSHOW").Visible());
        MAXSEGS = 1000;
        FORMDIG2_menu().item("MNUSHOW").setVisible(false);
    });
    EXPECT_EQ(EFLAG, 1);
    EXPECT_EQ(SEGNAME(4), "4" + BandDot + "1") << "the results stay for the main window";
}

TEST_F(GelResultsStage, SequenceLanesShowTheLadderAndMarkBandsAtOneRow) {
    // A at 30 and 120, C at 60, G at 90, T at 120: A·2 and T·1 share a row.
    const std::vector<ResultsStageBand> bands = {
        {1, 30, 40, 150}, {1, 120, 130, 150}, {2, 60, 70, 150}, {3, 90, 100, 150}, {4, 120, 130, 150}};
    LaneSession(bands, true, [&] {
        const QString dot = BandDot;
        EXPECT_EQ(SEQLAB(10), "ACGat");
        EXPECT_EQ(CC, "A" + dot + "2 / T" + dot + "1" + kCr);
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_EQ(services.messages.last().title, "Sequence Conflict");
        EXPECT_TRUE(services.messages.last().text.contains(CC));
        const QStringList captions = {"A" + dot + "1", "a" + dot + "2", "C" + dot + "1", "G" + dot + "1",
                                      "t" + dot + "1"};
        ASSERT_EQ(DINDEX, 6);
        for (int e = 1; e <= 5; ++e) EXPECT_EQ(w.SLABEL2(e)->Caption(), captions[e - 1]) << e;
        EXPECT_EQ(w.Grid2()->Heading(11), "Sequence");
        EXPECT_EQ(w.Grid2()->Cell(0, 11), "ACGat");
        Label* caption = w.label("GridLabel1");
        EXPECT_EQ(caption->Caption(), "ACGat");
        EXPECT_EQ(caption->font().pixelSize(), 12);
        EXPECT_FALSE(w.Grid1()->isVisible());
        Canvas* ladder = w.canvas("Picture4");
        EXPECT_TRUE(ladder->isVisible());
        EXPECT_EQ(ResultsStageBounds(w, "Picture4"), QRect(434, 161, 145, 115));
        // Each band's mark in its lane's column and colour at its height.
        struct Mark {
            int column, row, colour;
        };
        for (const Mark m : {Mark{1, 30, 9}, Mark{2, 60, 12}, Mark{3, 90, 10}, Mark{4, 120, 11}}) {
            const int x = WholePixels(m.column * 145 / 6.0) - 10;
            const int y = WholePixels(115.0 / 240 * (m.row + 0.5) - 1);
            EXPECT_EQ(ladder->Pixel(x, y) & 0xFFFFFF, uint32_t(QBColor(m.colour))) << m.column;
            EXPECT_EQ(ladder->Pixel(x - 7, y) & 0xFFFFFF, uint32_t(QBColor(m.colour))) << m.column;
            EXPECT_NE(ladder->Pixel(x - 8, y) & 0xFFFFFF, uint32_t(QBColor(m.colour))) << m.column;
        }

        // Moving T·1 down a row resolves the conflict: capitals again.
        services.inputAnswers.enqueue(QStringLiteral("125"));
        w.ROWV = 5, w.COLUMNV = 3;
        w.Grid2_DoubleClick();
        EXPECT_EQ(SEQLAB(10), "ACGAT");
        EXPECT_TRUE(CC.isEmpty());
        EXPECT_EQ(w.SLABEL2(2)->Caption(), "A" + dot + "2");
        EXPECT_EQ(w.SLABEL2(5)->Caption(), "T" + dot + "1");
        services.messages.clear();
    });
    EXPECT_TRUE(services.messages.isEmpty()) << "leaving without conflicts asks nothing";
}

TEST_F(GelResultsStage, SegmentResultsShareTheTotalsAndShowTheBoxes) {
    const std::vector<ResultsStageBand> drawn = {{1, 50, 69, 110}, {2, 90, 99, 210}, {3, 140, 149, 60}};
    w.ChooseGelMode = [] {
        GSM = 2, GSQ = 1, GNEG = 0, GLL = 1, GCT = 2;
        DUMCT4 = 2;
        DHV2 = 0;
    };
    GSM = 2;
    reached = false;
    w.OpenOnPicture(std::make_shared<const Picture>(ResultsStageGel(drawn)), QStringLiteral("segments.png"), [&] {
        for (int i = 1; i <= 3; ++i) {
            GBOXL(i) = kResultsStageLaneLeft[i - 1], GBOXR(i) = GBOXL(i) + 30;
            GBOXT(i) = drawn[size_t(i - 1)].top - 10, GBOXB(i) = drawn[size_t(i - 1)].bottom + 10;
            w.AddBoxControls(i);
        }
        DINDEX = 4;
        test::ActWhen([&] { return w.ResultsWaitDepth == 1; }, [&] {
            reached = true;
            double percent = 0;
            for (int i = 1; i <= 3; ++i) {
                EXPECT_EQ(SEGTOTA(i), SEGTOT(i)) << "no background part after measuring";
                EXPECT_EQ(SEGNAME(i), w.SLABEL2(i)->Caption());
                EXPECT_EQ(w.Grid2()->Cell(i - 1, 0), QString::number(i));
                percent += SEGTOTP(i);
            }
            EXPECT_NEAR(percent, 100.0, 0.02);
            const double sizes = double(SEGAREA(1)) + SEGAREA(2) + SEGAREA(3);
            EXPECT_NEAR(SEGAREAP(1), SEGAREA(1) / sizes * 100, 0.005);
            EXPECT_EQ(w.Grid2()->ListCount(), 4);
            EXPECT_EQ(w.Grid2()->Heading(7), "Segment Size");
            EXPECT_FALSE(w.Panel3D1()->isVisible());
            EXPECT_TRUE(w.Grid2()->isVisible());
            EXPECT_EQ(ResultsStageBounds(w, "Grid2"), QRect(0, 328, 432, 59));
            EXPECT_EQ(w.Grid1()->Cell(2, 1), "160");
            const double sy = 277.0 / 240;
            for (int i = 1; i <= 3; ++i) EXPECT_EQ(w.Line1(i)->Y1(), WholePixels(sy * (SEGCENT(i) + 0.5))) << i;
            // The help panel's text follows the results view and its panel.
            GCOUNT2 = 1;
            w.PAN2CAP();
            EXPECT_TRUE(w.label("Panel3D2t")->Caption().startsWith("To Enter Conc. Values:" + kCr2));
            GCOUNT2 = 0;
            w.PAN2CAP();
            EXPECT_TRUE(w.label("Panel3D2t")->Caption().startsWith("Results:"));
            w.Panel3D2()->resize(145, 100);
            w.Panel3D2()->setVisible(false);
            w.PANTEXT2();
            EXPECT_EQ(ResultsStageBounds(w, "Panel3D2t"), QRect(436, 6, 141, 100));
            EXPECT_FALSE(w.label("Panel3D2t")->isVisible());
            w.Panel3D2()->setVisible(true);
            w.PANTEXT2();
            EXPECT_TRUE(w.label("Panel3D2t")->isVisible());

            // The background part: SEGAREA x SEGAVGBACK except for the edge and
            // corner interpolations, which keep what SEGBACK holds; the shares
            // are 0 when the totals sum to 0 or less, whatever an earlier pass left.
            struct Case {
                int gca;
                float back, tot, tot2, total2, share2;
            };
            for (const Case c : {Case{1, 10, 2000, 5000, 4000, 66.67f}, Case{3, 10, 2000, 5000, 4900, 56.32f},
                                 Case{1, 10, 2000, -9000, -10000, 0}, Case{1, 0, 2000, 5000, 5000, 55.56f},
                                 Case{1, 0, 0, 0, 0, 0}}) {
                SCOPED_TRACE(c.gca);
                GCA = c.gca;
                SEGAVGBACK = c.back;
                for (int i = 1; i <= 3; ++i) SEGAREA(i) = 100, SEGBACK(i) = 100, SEGTOT(i) = c.tot;
                SEGTOT(2) = c.tot2;
                test::ActWhen([&] { return w.ResultsWaitDepth == 2; }, [] { KK = 27; });
                w.DUN2DA();
                EXPECT_EQ(SEGTOTA(2), c.total2);
                EXPECT_EQ(SEGTOTP(2), c.share2);
                EXPECT_EQ(SEGAREAP(2), 33.33f);
            }
            GCA = 1;
            SEGAVGBACK = 0;
        }, 20000);
        w.DigitizeBoxes();
        EFLAG = 1;
    });
    DoEvents(0);
    EXPECT_TRUE(reached);
}

// Counts the paints of the widget it watches, and the most separate areas
// one paint covered.
class PaintWatch : public QObject {
public:
    int paints = 0;
    int mostAreas = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            mostAreas = std::max(mostAreas, static_cast<QPaintEvent*>(event)->region().rectCount());
        }
        return false;
    }
};

// The results of 1000 bands entered at once: the tables and boxes complete,
// the positions table painted only as the stage sets it up (not at each of
// the layout's yields), and the box layers painted as whole areas rather
// than as a thousand separate ones. Their speed: BM_GelLaneResults.
TEST_F(GelResultsStage, AThousandBandsEnterTheResults) {
    w.ChooseGelMode = [] {
        GSM = 1, GSQ = 1, GNEG = 0, GLL = 1, GCT = 2;
        DUMCT4 = 2;
        DHV2 = 0;
    };
    FV11 = 1100, FV12 = 900;
    reached = false;
    PaintWatch table, boxes, labels;
    w.OpenOnPicture(std::make_shared<const Picture>(ResultsStageGel({})), QStringLiteral("many.png"), [&] {
        // The blinks are not what this counts.
        w.Timer2()->SetMode(0);
        w.Timer3()->SetMode(0);
        // 20 lanes of 50 bands each, as the profile stage leaves them.
        for (int lane = 1; lane <= 20; ++lane) {
            GBOXL(lane) = 15 * (lane - 1), GBOXR(lane) = GBOXL(lane) + 12, GBOXT(lane) = 5, GBOXB(lane) = 235;
            NPEAK(lane) = 50;
        }
        DINDEX = 21;
        for (int e = 1; e <= 1000; ++e) {
            const int k = (e - 1) % 50;
            w.RCPP(e) = 5 + 4 * k, w.LCPP(e) = 8 + 4 * k;
            SEGCENT(e) = float(6 + 4 * k);
            SEGTOTA(e) = float(e), SEGAREA(e) = 36;
            SEGCONCI(e) = SEGMWI(e) = 0;
        }
        PINDEX = 1000;
        GCOUNT = 2;
        w.Grid1()->viewport()->installEventFilter(&table);
        w.layerOf(QStringLiteral("Shape2"))->installEventFilter(&boxes);
        w.layerOf(QStringLiteral("SLABEL2"))->installEventFilter(&labels);
        test::ActWhen([&] { return w.ResultsWaitDepth == 1; }, [&] {
            reached = true;
            EXPECT_EQ(w.Grid2()->ListCount(), 1001);
            EXPECT_EQ(w.Grid1()->ListCount(), 1000);
            EXPECT_EQ(SEGNAME(1000), "20" + BandDot + "50");
            ASSERT_NE(w.Line1(1000), nullptr);
            // A handful of paints, where one at every screen frame of the
            // layout's 1000 yields would be a hundred and more.
            EXPECT_LE(table.paints, 16);
            // A few dozen areas at most, where a thousand boxes marked one
            // by one would make thousands.
            EXPECT_GE(boxes.paints, 1);
            EXPECT_LE(boxes.mostAreas, 64);
            EXPECT_LE(labels.mostAreas, 64);
            w.Command1()->click();
        });
        w.DUN1DAResults();
        EFLAG = 1;
    });
    DoEvents(0);
    EXPECT_TRUE(reached);
}

// Pictures of the results stage for a person to look at.
class GelResultsStageLook : public GelResultsStage {
protected:
    void Look(bool sequence, const QString& file) {
        const QString shots = qEnvironmentVariable("PQ_GEL_LOOK");
        if (shots.isEmpty()) GTEST_SKIP() << "set PQ_GEL_LOOK to a folder to look at the window";
        FV11 = 760, FV12 = 560;
        D2COL3 = 12, D2COL4 = 13;
        const std::vector<ResultsStageBand> bands = {{1, 30, 40, 120},   {1, 90, 100, 150}, {1, 160, 170, 90},
                                                     {2, 50, 62, 180},   {3, 120, 130, 150}, {4, 60, 75, 200},
                                                     {4, 190, 200, 110}, {3, 190, 200, 140}};
        LaneSession(bands, sequence, [&] {
            w.RMV1 = sequence ? 0 : 20, w.RMV2 = sequence ? 0 : 220;
            w.DIGLSQ3();
            w.REDRAW();
            DoEvents(300);
            w.grab().save(shots + "/" + file);
            w.RMV1 = w.RMV2 = 0;
        });
    }
};

TEST_F(GelResultsStageLook, LanesWithReferenceLines) { Look(false, QStringLiteral("results_lanes.png")); }
TEST_F(GelResultsStageLook, SequenceView) { Look(true, QStringLiteral("results_sequence.png")); }

}  // namespace
}  // namespace pq
