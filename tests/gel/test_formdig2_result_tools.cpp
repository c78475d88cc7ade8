// The results stage's tools in a live gel window: the standard curve graph
// of each model, the results grid's click and hover, the results palette,
// the screen colour panel and the copy to the gel clipboard window.
#include "common/settings_file.h"
#include "common/text_signs.h"
#include "dataset/data_file_commands.h"
#include "dataset/formclip2.h"
#include "dataset/table_commands.h"
#include "gel_pointer_fixture.h"
#include "gel_two_lane_session.h"
#include "main_window/formmain.h"
#include "platform/shapes.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>

#include <cmath>

namespace pq {
namespace {

// The settings these sessions change, put back when a test ends: later
// tests read them as they found them.
class ResultToolsSettings {
public:
    ResultToolsSettings() : saved_(values()) {}
    // The values go back through the addresses taken at construction. GTHRESH2 is stored apart
    // because it is a float and the list holds pointers to int32_t.
    ~ResultToolsSettings() {
        for (size_t k = 0; k < saved_.size(); ++k) *std::get<0>(saved_[k]) = std::get<1>(saved_[k]);
        GTHRESH2 = thresh2_;
    }

private:
    // Each entry pairs a setting's address with its value at the moment of the call. A test that
    // changes a setting missing from this list must put it back itself, as the copy test does with
    // the SPV choices.
    static std::vector<std::pair<int32_t*, int32_t>> values() {
        std::vector<std::pair<int32_t*, int32_t>> v;
        for (int32_t* g : {&GCT, &GSM, &GSQ, &GLL, &GLW, &GNEG, &MWC, &GCOUNT, &GCOUNT2, &DHEIGHT3, &D2COL1, &D2COL2,
                           &D2COL3, &D2COL4, &D2COL5, &GCA, &GBEER, &GRS, &GDELAY, &GTHRESH1})
            v.emplace_back(g, *g);
        return v;
    }
    std::vector<std::pair<int32_t*, int32_t>> saved_;
    float thresh2_ = GTHRESH2;
};

class GelResultTools : public test::GelPointer {
protected:
    // As a member this is built before SetUp runs, so it holds the values from before DHEIGHT3 is
    // zeroed there, and it puts them back when the fixture is destroyed.
    ResultToolsSettings settings;
    void SetUp() override {
        const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                   0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        // The table turns a colour code into RGB. The checks on pixels and line colours below rely
        // on it: code 10 is 0x00FF00 and code 9 is 0x0000FF.
        for (int c = 0; c < 16; ++c) QBColor(c) = colours[c];
        DHEIGHT3 = 0;  // the results grid at its least height
    }
    // Results of n bands: Pixel Totals and Y positions; labels "1·i".
    static void Bands(const std::vector<std::pair<float, float>>& bands) {
        // DINDEX is one past the last band, so three bands give 4 and the loop fills slots 1 to 3
        // from entries 0 to 2.
        DINDEX = int32_t(bands.size()) + 1;
        for (int32_t i = 1; i < DINDEX; ++i) {
            SEGNAME(i) = QStringLiteral("1") + BandDot + QString::number(i);
            SEGTOTA(i) = bands[size_t(i - 1)].first;
            SEGCENT(i) = bands[size_t(i - 1)].second;
            // Values and their flags are cleared together, so that standards left by an earlier
            // case do not count towards the next fit.
            SEGCONC(i) = SEGMW(i) = SEGRM(i) = 0.0f;
            SEGCONCI(i) = SEGMWI(i) = 0;
        }
    }
    // The results stage as the session enters it: the grid filled, the help
    // panel in the zoom box's place.
    static void Results(FORMDIG2& w) {
        GCOUNT = 3;
        // 0 shows the grid rather than one of the two curve views.
        GCOUNT2 = 0;
        w.FillResultsGrid();
        w.Panel3D2()->setVisible(true);
    }
    static void Standard(FORMDIG2& w, int32_t band, bool mw, float value) {
        (mw ? SEGMW : SEGCONC)(band) = value;
        (mw ? SEGMWI : SEGCONCI)(band) = 1;
        // The fit is run once two standards exist, since a line needs two points. The first call
        // for a quantity therefore just stores its value, and the second one brings the fit or its
        // refusal.
        if ((mw ? w.CountMwStandards() : w.CountConcStandards()) >= 2) mw ? w.DIGLSQ() : w.DIGLSQ2();
    }
    // The colour found in a square of `half` pixels about (x, y) on the graph.
    static bool ColourNear(FORMDIG2& w, int x, int y, uint32_t rgb, int half = 1) {
        Canvas* graph = w.canvas(QStringLiteral("Picture2"));
        // The square has a side of 2 * half + 1: the default 1 searches 3 by 3 pixels, and 0 tests
        // the one pixel. The margin absorbs rounding in the placing of points.
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx)
                if (graph->Pixel(x + dx, y + dy) == rgb) return true;
        return false;
    }
    static int CountColour(FORMDIG2& w, uint32_t rgb) {
        Canvas* graph = w.canvas(QStringLiteral("Picture2"));
        int n = 0;
        for (int y = 0; y < graph->height(); ++y)
            for (int x = 0; x < graph->width(); ++x) n += graph->Pixel(x, y) == rgb ? 1 : 0;
        return n;
    }
    static QString Caption(FORMDIG2& w, const char* name) { return w.label(QString::fromLatin1(name))->Caption(); }
    // Numbers are returned in the order of the text. A fixed number in a formula is taken too,
    // such as the 1 of "1/((", so callers that want the slope and the intercept count from the
    // end.
    static std::vector<double> Numbers(const QString& text) {
        std::vector<double> v;
        static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?(E[-+][0-9]+)?"));
        for (auto it = number.globalMatch(text); it.hasNext();) v.push_back(it.next().captured().toDouble());
        return v;
    }
    // Red marks a standard, blue a band whose value was computed, and the dark blue is the fitted
    // line.
    static constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kLine = 0x000080;
};

TEST_F(GelResultTools, CurveGraphOfEachModelPlacesTheBandsAndTheLineAndWritesTheEquation) {
    struct Case {
        int view, model;  // view 1 concentration, 2 molecular weight
        float low, high;  // the standards of bands 1 and 3
        const char* equation;  // the text with the numbers taken out
        double slope, intercept;
        const char* yTitle;
        const char* bottom;  // the y end labels
        const char* top;
    };
    // Slope and intercept follow from the two standards, at totals 100 and 300 or Y positions 40
    // and 60. For the concentration, (3 - 1) / 200 = 0.01 and 1 - 100 * 0.01 = 0. For model 2,
    // (300 - 100) / 20 = 10 and 100 - 40 * 10 = -300. For model 4, (1/4 - 1/2) / 20 = -0.0125 and
    // 0.5 + 40 * 0.0125 = 1. Models 1 and 3 do the same with ln MW and 1 / ln MW.
    const Case cases[] = {
        {1, 1, 1, 3, "Conc. = (# * Pixel Total) + (#)", 0.01, 0.0, "Conc.", "1", "3"},
        {2, 1, 10, 1000, "MW = Exp((# * Y Position) + (#))", std::log(100.0) / 20, std::log(10.0) - 2 * std::log(100.0),
         "Log MW", "1\r(10)", "3\r(1000)"},
        {2, 2, 100, 300, "MW = (# * Y Position) + (#)", 10.0, -300.0, "MW", "100", "300"},
        {2, 3, 7.39f, 20.09f, "MW = Exp(1/((# * Y Position) + (#)))", (1 / std::log(20.09) - 1 / std::log(7.39)) / 20,
         1 / std::log(7.39) - 2 * (1 / std::log(20.09) - 1 / std::log(7.39)), "1/LOG MW", "0.77\r(20)", "1.15\r(7)"},
        {2, 4, 2, 4, "MW = 1/((# * Y Position) + (#))", -0.0125, 1.0, "1/MW", "0.25\r(4)", "0.5\r(2)"},
    };
    Session([&](FORMDIG2& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "view " << c.view << " model " << c.model);
            MWC = c.model;
            // The middle band lies halfway between the standards in both total and position, so
            // its computed value must fall in the middle of the graph in every model.
            Bands({{100, 40}, {200, 50}, {300, 60}});
            Results(w);
            const bool mw = c.view == 2;
            Standard(w, 1, mw, c.low);
            Standard(w, 3, mw, c.high);
            // The view is switched after the standards are in, so the redraw finds a finished fit.
            GCOUNT2 = c.view;
            w.REDRAW();

            Canvas* graph = w.canvas(QStringLiteral("Picture2"));
            ASSERT_TRUE(graph->isVisible());
            EXPECT_EQ(graph->geometry(), QRect(1, 1, w.Width() - 148 - 2, w.Height() - 110 - 2));
            // The plot area begins at (50, 30) and is 70 smaller than the canvas each way, which
            // leaves 20 pixels at the right and 40 below it for the labels.
            const int pw = graph->width() - 70, ph = graph->height() - 70;
            // Standards at the range's ends, red; the computed middle band blue
            // halfway; the curve's samples between them.
            const bool falling = c.model == 3 || c.model == 4;  // the transform falls as the weight grows
            // In model 4 the weight 2 gives 0.5 and the weight 4 gives 0.25, so the first standard
            // sits at the top left and the second at the bottom right. In a rising model it is the
            // other way round.
            EXPECT_TRUE(ColourNear(w, 52, falling ? 32 : 32 + ph, kRed));
            EXPECT_TRUE(ColourNear(w, 52 + pw, falling ? 32 + ph : 32, kRed));
            EXPECT_TRUE(ColourNear(w, 52 + pw / 2, 32 + ph / 2, kBlue, 2));
            // A quarter of the way across, a rising line is a quarter of the way up, which is 3 *
            // ph / 4 from the top; a falling one is ph / 4 from the top. The mirrored point must
            // be free of the line, which a graph drawn upside down would fail.
            const int qy = falling ? ph / 4 : 3 * ph / 4;
            EXPECT_TRUE(ColourNear(w, 50 + pw / 4, 30 + qy, kLine, 2));
            EXPECT_FALSE(ColourNear(w, 50 + pw / 4, 30 + ph - qy, kLine, 2));
            // The frame 5 pixels outside the plot area.
            EXPECT_EQ(graph->Pixel(45, 30 + ph / 2), 0xC0C0C0u);
            EXPECT_EQ(graph->Pixel(50 + pw / 2, 25), 0xC0C0C0u);

            QString shape = Caption(w, "GLAB7");
            const std::vector<double> numbers = Numbers(shape);
            shape.replace(QRegularExpression(QStringLiteral("-?[0-9]+(\\.[0-9]+)?(E[-+][0-9]+)?")), QStringLiteral("#"));
            // The pattern has also replaced the fixed 1 of the reciprocal models, so it is put
            // back before the texts are compared.
            if (c.model >= 3 && mw) shape.replace(QStringLiteral("#/(("), QStringLiteral("1/(("));
            EXPECT_EQ(shape, QString::fromLatin1(c.equation));
            ASSERT_GE(numbers.size(), 2u);
            // The last two numbers are used because models 3 and 4 have the fixed 1 in front of
            // them.
            EXPECT_NEAR(numbers[numbers.size() - 2], c.slope, std::abs(c.slope) * 1e-3 + 1e-6);
            EXPECT_NEAR(numbers.back(), c.intercept, std::abs(c.intercept) * 1e-3 + 1e-4);
            EXPECT_TRUE(w.label(QStringLiteral("GLAB7"))->isVisible());
            EXPECT_EQ(Caption(w, "GLAB5"), mw ? "Y Position" : "Pixel Total");
            EXPECT_EQ(Caption(w, "GLAB6"), c.yTitle);
            EXPECT_EQ(Caption(w, "GLAB1"), mw ? "40" : "100");
            EXPECT_EQ(Caption(w, "GLAB2"), mw ? "60" : "300");
            // The labels use logarithms to base 10, while the equation uses natural ones. For
            // model 3 the ends are 1 / log10(20.09) = 0.77 and 1 / log10(7.39) = 1.15, with the
            // rounded weight in brackets on a second line.
            EXPECT_EQ(Caption(w, "GLAB3"), c.bottom);
            EXPECT_EQ(Caption(w, "GLAB4"), c.top);
            // One of two pictures is shown with the graph, according to the view; the other must
            // be hidden, also when the case before had it up.
            EXPECT_TRUE(w.control(QString::fromLatin1(mw ? "Imagedens3" : "Imagedens2"))->isVisible());
            EXPECT_FALSE(w.control(QString::fromLatin1(mw ? "Imagedens2" : "Imagedens3"))->isVisible());
        }
    });
}

TEST_F(GelResultTools, ARefusedFitDrawsNoLineAndBandsWithoutAPlaceAreLeftOut) {
    Session([&](FORMDIG2& w) {
        // 1/ln MW has no value for a weight of 1: the fit is refused.
        MWC = 3;
        Bands({{1, 40}, {1, 50}, {1, 60}, {1, 70}});
        Results(w);
        services.messages.clear();
        // ln 1 is 0 and has no reciprocal. This first standard raises no message, as there is no
        // fit yet; the second one starts the fit and brings the single message.
        Standard(w, 1, true, 1.0f);
        Standard(w, 2, true, 100.0f);
        ASSERT_EQ(services.messages.size(), 1);
        // The slope stays 0 after the refusal. The redraw must then leave out both the line and
        // the equation.
        EXPECT_EQ(w.SEGMWM, 0.0f);
        GCOUNT2 = 2;
        w.REDRAW();
        EXPECT_EQ(CountColour(w, kLine), 0);
        EXPECT_FALSE(w.label(QStringLiteral("GLAB7"))->isVisible());
        // The standard of 100 is drawn, the weight of 1 is not; bands 3 and 4
        // (no weight) sit on the axis at 0, the bottom of the range.
        EXPECT_GT(CountColour(w, kRed), 0);
        EXPECT_GT(CountColour(w, kBlue), 0);
        const int ph = w.canvas(QStringLiteral("Picture2"))->height() - 70;
        const int pw = w.canvas(QStringLiteral("Picture2"))->width() - 70;
        // Band 4 has the greatest position, 70, and no weight, so it is expected in the bottom
        // right corner.
        EXPECT_TRUE(ColourNear(w, 52 + pw, 32 + ph, kBlue));
        // Band 1 would be at the left edge; a wider square of 7 by 7 pixels is searched to be sure
        // that no part of its mark was drawn.
        EXPECT_FALSE(ColourNear(w, 52, 32 + ph, kRed, 3));
        // The axis ends: no weight where 1/ln MW has none.
        EXPECT_EQ(Caption(w, "GLAB3"), "0");
        // 1 / log10(100) = 0.5, with the weight below it.
        EXPECT_EQ(Caption(w, "GLAB4"), "0.5\r(100)");
        // The window is shared by the tests, so a concentration fit from an earlier one could
        // still be in these fields; clearing them gives the line y = 0.
        w.SEGCONCM = w.SEGCONCB = 0.0f;

        // No standard at all in the concentration view: the line y = 0 along
        // the bottom, no equation.
        GCOUNT2 = 1;
        w.REDRAW();
        EXPECT_FALSE(w.label(QStringLiteral("GLAB7"))->isVisible());
        EXPECT_TRUE(ColourNear(w, 50 + pw / 2, 30 + ph, kLine, 0));
    });
}

TEST_F(GelResultTools, CellClickMakesTheBandCurrentAndHoverLendsTheScrollBar) {
    Session([&](FORMDIG2& w) {
        // Three real boxes are drawn first, because the click on the results grid must also select
        // a row of the box grid. Bands then replaces their results with known values.
        drag({20, 20}, {60, 60});
        drag({100, 20}, {140, 60});
        drag({180, 20}, {220, 60});
        ASSERT_EQ(w.Grid1()->ListCount(), 3);
        Bands({{1, 10}, {2, 20}, {3, 30}});
        Results(w);
        ListBox* grid = w.Grid2();
        grid->setGeometry(0, 300, 300, 70);  // short, with both scroll bars
        DoEvents(20);
        auto click = [&](int row, int column) {
            // visualRect answers in the viewport's coordinates, so the cell has to be scrolled
            // into view before it is clicked.
            const QRect cell = grid->visualRect(grid->model()->index(row, column));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        };
        grid->scrollToItem(grid->item(2, 1));
        click(2, 1);
        EXPECT_EQ(BINDEX, 3);
        // ROWV counts rows from 1 and COLUMNV counts columns from 0, so grid row 2, column 1 is
        // recorded as 3 and 1.
        EXPECT_EQ(w.ROWV, 3);
        EXPECT_EQ(w.COLUMNV, 1);
        EXPECT_TRUE(w.Grid1()->Selected(2));
        EXPECT_FALSE(w.Grid1()->Selected(0));
        EXPECT_TRUE(grid->Selected(2));
        // The blank last row beeps and keeps the current box.
        ResetBeepCount();
        grid->scrollToBottom();
        // Three bands fill rows 0 to 2, so row 3 is the blank one. ROWV still moves to 4 although
        // the current box does not change.
        click(3, 2);
        EXPECT_EQ(BeepCount(), 1);
        EXPECT_EQ(BINDEX, 3);
        EXPECT_EQ(w.ROWV, 4);
        // With a floating panel up every click beeps and records nothing.
        w.control(QStringLiteral("Panel3D4"))->setVisible(true);
        grid->scrollToTop();
        click(0, 0);
        EXPECT_EQ(BeepCount(), 2);
        // An accepted click on row 0 would have set ROWV to 1.
        EXPECT_EQ(w.ROWV, 4);
        w.control(QStringLiteral("Panel3D4"))->setVisible(false);

        // Hover: over the vertical bar's strip the horizontal bar goes, and it
        // comes back at the same place when the pointer moves left again.
        grid->horizontalScrollBar()->setValue(60);
        // The bar limits the value to its range, so the place is read back instead of being taken
        // as 60. It must be above 0, or a bar that came back at its start could not be told from
        // one that kept its place.
        const int kept = grid->horizontalScrollBar()->value();
        ASSERT_GT(kept, 0);
        auto moveOver = [&](QWidget* part, QPoint inGrid) {
            // The move is sent as an event, with its position mapped from the grid to the part
            // that receives it, so the test does not depend on the real pointer.
            QMouseEvent e(QEvent::MouseMove, part->mapFrom(grid, inGrid), part->mapToGlobal(part->mapFrom(grid, inGrid)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(part, &e);
        };
        moveOver(grid->viewport(), {50, 30});  // the grid watches its bars from its first move
        moveOver(grid->verticalScrollBar(), {grid->width() - 5, 30});
        EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // GSBH holds the place of the horizontal bar while the bar is hidden, and the move back to
        // the left restores it from there.
        EXPECT_EQ(w.GSBH, kept);
        moveOver(grid->viewport(), {50, 30});
        EXPECT_NE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(grid->horizontalScrollBar()->value(), kept);
        // A grid of 80 pixels or more keeps its bar.
        grid->setGeometry(0, 300, 300, 90);
        moveOver(grid->verticalScrollBar(), {grid->width() - 5, 30});
        EXPECT_NE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        // Esc leaves a curve view: the graph goes with its labels.
        w.controlAs<BevelButton>(QStringLiteral("GTool3C3"))->click();
        ASSERT_EQ(GCOUNT2, 1);
        EXPECT_TRUE(w.label(QStringLiteral("GLAB5"))->isVisible());
        key(Qt::Key_Escape);
        EXPECT_EQ(GCOUNT2, 0);
        EXPECT_FALSE(w.label(QStringLiteral("GLAB5"))->isVisible());
        EXPECT_FALSE(w.label(QStringLiteral("GLAB1"))->isVisible());
    });
}

TEST_F(GelResultTools, CurveButtonsSwitchTheViewAndTheGridSizeCanvasStepsTheGrid) {
    Session([&](FORMDIG2& w) {
        auto press = [&](const char* button) { w.controlAs<BevelButton>(QString::fromLatin1(button))->click(); };
        Bands({{1, 10}});
        Results(w);
        press("GTool3C3");
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, "Insufficient Segments");
        // With a single band the button shows its message and stays on the grid. That differs from
        // the cases below, where there are enough bands but no standards and the curve opens after
        // the message.
        EXPECT_EQ(GCOUNT2, 0);

        Bands({{1, 10}, {2, 20}, {3, 30}});
        Results(w);
        struct Case {
            const char* button;
            int view, code;
            const char* title;
        };
        for (const Case& c : {Case{"GTool3C3", 1, 64, "Insufficient Conc. Calibration Points"},
                              Case{"GTool3C4", 2, 0, "Insufficient MW Calibration Points"}}) {
            services.messages.clear();
            press(c.button);
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].title, c.title);
            EXPECT_EQ(services.messages[0].code, c.code);
            EXPECT_EQ(GCOUNT2, c.view);
            EXPECT_TRUE(w.canvas(QStringLiteral("Picture2"))->isVisible());
            // The same button leads back to the grid. The count staying at 1 shows that the
            // warning belongs to opening the view.
            press(c.button);
            EXPECT_EQ(services.messages.size(), 1) << "leaving the curve asks nothing";
            EXPECT_EQ(GCOUNT2, 0);
            EXPECT_FALSE(w.canvas(QStringLiteral("Picture2"))->isVisible());
        }
        // A floating panel up: the buttons only beep.
        ResetBeepCount();
        w.control(QStringLiteral("Panel3D4"))->setVisible(true);
        press("GTool3C3");
        EXPECT_EQ(BeepCount(), 1);
        EXPECT_EQ(GCOUNT2, 0);
        w.control(QStringLiteral("Panel3D4"))->setVisible(false);

        // The grid size canvas: the upper band enlarges, the middle does
        // nothing, the lower band reduces.
        QWidget* sizer = w.control(QStringLiteral("ImageTool36"));
        DHEIGHT3 = 0;
        // One step is 12. The first click goes from 0 to 12, the middle one keeps it, the third
        // goes back to 0, and the fourth shows that 0 is the lower limit.
        for (auto [y, expected] : {std::pair{5, 12}, {20, 12}, {35, 0}, {35, 0}}) {
            sizer->setVisible(true);
            QTest::mouseClick(sizer, Qt::LeftButton, Qt::NoModifier, QPoint(7, y));
            EXPECT_EQ(DHEIGHT3, expected) << y;
        }
    });
}

TEST_F(GelResultTools, ColourPanelSetsTheCodesRecoloursCrosshairAndBoxesAndTheCodesPersist) {
    Session([&](FORMDIG2& w) {
        drag({20, 20}, {60, 60});
        ASSERT_EQ(DINDEX, 2);
        // These are the codes the panel must turn back into its buttons when it opens: 2, 6 and
        // 11. They are also the ones Default gives further down.
        D2COL1 = 0, D2COL2 = 12, D2COL3 = 12, D2COL4 = 13, D2COL5 = 9;
        GNEG = 0;
        auto radio = [&](int k) { return w.controlAs<RadioButton>(QStringLiteral("Option3D%1").arg(k)); };
        QWidget* panel = w.control(QStringLiteral("Panel3D4"));
        bool menusOff = false;
        // The action for the open panel is set up before _MNUSCREEN_Action is called, because that
        // call does not return until the panel has been closed.
        test::ActWhen([&] { return panel->isVisible(); },
                      [&] {
                          EXPECT_TRUE(radio(2)->Value());
                          EXPECT_TRUE(radio(6)->Value());
                          EXPECT_TRUE(radio(11)->Value());
                          EXPECT_EQ(panel->pos(), QPoint((w.Width() - 377) / 2, (w.Height() - 213) / 2));
                          // The state is kept in a variable and checked after the call. Since it
                          // starts as false, the later check also fails if the panel never opened.
                          menusOff = !w.Command1()->isEnabled();
                          radio(5)->click();   // green crosshair
                          radio(8)->click();   // blue boxes
                          radio(12)->click();  // blue / cyan peaks
                          w.controlAs<PushButton>(QStringLiteral("Command5"))->click();
                      });
        w._MNUSCREEN_Action();
        EXPECT_TRUE(menusOff);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(w.Command1()->isEnabled());
        // One button can stand for two codes: the blue boxes set the second and third code to 9,
        // and the blue and cyan peaks set the last two to 11 and 12.
        EXPECT_EQ(std::vector<int32_t>({D2COL1, D2COL2, D2COL3, D2COL4, D2COL5}), std::vector<int32_t>({10, 9, 9, 11, 12}));
        EXPECT_EQ(w.line(QStringLiteral("Line3"))->LineColor(), 0x00FF00u);
        EXPECT_EQ(w.SCOL, 0x0000FFu);
        // The darker companion of the box colour is entry 1 of the table, eight below the chosen
        // 9.
        EXPECT_EQ(w.SCOL2, 0x000080u);
        EXPECT_EQ(w.LCOL, 0x00FFFFu);
        // The box was drawn before the change, so its outline and its label had to be recoloured
        // in place.
        EXPECT_EQ(w.Shape2(1)->BorderColor(), 0x0000FFu);
        EXPECT_EQ(uint32_t(w.element(QStringLiteral("ShapeL1"), 1)->FillColor()), 0x0000FFu);

        // The codes go to the settings file and come back from it.
        const QStringList lines = SettingsFileLines();
        // The codes are zeroed after the lines are taken, so the values checked next can come from
        // nowhere but those lines.
        D2COL1 = D2COL2 = D2COL3 = D2COL4 = D2COL5 = 0;
        ApplySettingsFields(lines[0].split(','), lines[1].split(','));
        EXPECT_EQ(std::vector<int32_t>({D2COL1, D2COL2, D2COL3, D2COL4, D2COL5}), std::vector<int32_t>({10, 9, 9, 11, 12}));

        // Default, then OK: the standard codes, each group showing its button.
        test::ActWhen([&] { return panel->isVisible(); },
                      [&] {
                          EXPECT_TRUE(radio(5)->Value());
                          // Default changes the buttons and leaves the panel open; the codes take
                          // effect with OK.
                          w.controlAs<PushButton>(QStringLiteral("Command4"))->click();
                          EXPECT_TRUE(panel->isVisible());
                          EXPECT_TRUE(radio(2)->Value());
                          EXPECT_TRUE(radio(6)->Value());
                          EXPECT_TRUE(radio(11)->Value());
                          w.controlAs<PushButton>(QStringLiteral("Command5"))->click();
                      });
        w._MNUSCREEN_Action();
        EXPECT_EQ(std::vector<int32_t>({D2COL1, D2COL2, D2COL3, D2COL4, D2COL5}), std::vector<int32_t>({0, 12, 12, 13, 9}));
        EXPECT_EQ(w.Shape2(1)->BorderColor(), 0xFF0000u);
    });
}

TEST_F(GelResultTools, CopyGivesTheMainWindowsClipboardTable) {
    Session([&](FORMDIG2& w) {
        Bands({{152, 40}, {12, 50}});
        SEGNAME(2) = QStringLiteral("b 2");
        // Band 1 gets a concentration flagged as a standard, and band 2 a weight without the flag,
        // so the table holds both kinds of value.
        SEGCONC(1) = 12.5f, SEGCONCI(1) = 1;
        SEGMW(2) = 300.0f;
        Results(w);
        SPV1 = SPV2 = SPV3 = SPV4 = SPV5 = SPV6 = SPV7 = SPV8 = SPV9 = SPV10 = SPV11 = 0;
        auto* panel = static_cast<QGroupBox*>(w.control(QStringLiteral("PANGELCOL")));
        test::ActWhen([&] { return panel->isVisible(); },
                      [&] {
                          EXPECT_EQ(panel->title(), "Clipboard Gel Columns");
                          // The eleventh box is hidden while the panel chooses columns for the
                          // clipboard, and must be back afterwards because the file chooser uses
                          // the same panel.
                          EXPECT_FALSE(w.control(QStringLiteral("Check3D11"))->isVisibleTo(panel));
                          // Boxes 1 and 5 alone are ticked. They bring the Pixel Total and Mol
                          // Weight columns; the Segment column leads the table without being asked
                          // for.
                          for (int k = 1; k <= 10; ++k)
                              w.controlAs<CheckBox>(QStringLiteral("Check3D%1").arg(k))->SetValue(k == 1 || k == 5);
                          w.controlAs<PushButton>(QStringLiteral("PANGELB1"))->click();
                      });
        w.controlAs<BevelButton>(QStringLiteral("GTool3C1"))->click();
        EXPECT_EQ(SPV1, 1);
        EXPECT_EQ(SPV5, 1);
        EXPECT_EQ(SPV2, 0);
        EXPECT_EQ(DTYPE, "GEL2D");
        EXPECT_EQ(DHV2, 2);
        EXPECT_TRUE(w.control(QStringLiteral("Check3D11"))->isVisibleTo(panel)) << "the file chooser shows it again";
        ASSERT_TRUE(FORMCLIP2::exists());
        // Command1 puts the table on the clipboard. Command2 then closes the window, if it is
        // still there, so that the next step opens a new one.
        FORMCLIP2::instance().Command1()->click();
        const QString mine = services.clipboard;
        if (FORMCLIP2::exists()) FORMCLIP2::instance().Command2()->click();
        EXPECT_TRUE(mine.startsWith(QStringLiteral("Segment\tPixel Total\tMol Weight"))) << mine.toStdString();

        // The clipboard is emptied so that the comparison below cannot pass on the text of the
        // first copy.
        services.clipboard.clear();
        FORMMAIN& main = FORMMAIN::instance();
        MainWindowLink link = main.dataLink();
        // The chooser is replaced by one that agrees at once, so the main window's command works
        // with the columns already chosen in the gel window. Equal texts then show that both ways
        // build the same table.
        link.chooseGelColumns = [](const QString&) { return true; };
        MNUCLIP_Action(link);
        ASSERT_TRUE(FORMCLIP2::exists());
        FORMCLIP2::instance().Command1()->click();
        EXPECT_EQ(services.clipboard, mine);
        if (FORMCLIP2::exists()) FORMCLIP2::instance().Command2()->click();

        // Cancel: no clipboard window, the choice kept.
        test::ActWhen([&] { return panel->isVisible(); },
                      [&] { w.controlAs<PushButton>(QStringLiteral("PANGELB2"))->click(); });
        w.ZMNUSAVEPC_Click();
        EXPECT_FALSE(FORMCLIP2::exists());
        EXPECT_EQ(SPV5, 1);
        // The window outlives the test: its chooser is left as it was found.
        for (int k = 1; k <= 11; ++k) w.controlAs<CheckBox>(QStringLiteral("Check3D%1").arg(k))->SetValue(false);
        // These choices are not among the settings the fixture restores, so they are cleared by
        // hand.
        SPV1 = SPV2 = SPV3 = SPV4 = SPV5 = SPV6 = SPV7 = SPV8 = SPV9 = SPV10 = SPV11 = 0;
    });
}

TEST_F(GelResultTools, LabelButtonEditsTheLabelWithoutTabsAndTheMobilityPanelOpensOnce) {
    Session([&](FORMDIG2& w) {
        // The label buttons belong to boxes, so two boxes must be drawn before the label of band 2
        // can be fetched.
        drag({20, 20}, {60, 60});
        drag({100, 20}, {140, 60});
        Bands({{1, 10}, {2, 20}});
        Results(w);
        GSQ = 1;
        Record* button = w.SLABEL2(2);
        ASSERT_NE(button, nullptr);
        button->SetVisible(true);
        // The copied table separates its columns with tabs, so a tab or a line end inside a label
        // would break its rows. Both are turned into blanks.
        services.inputAnswers.enqueue(QStringLiteral("x\ty\rz"));
        const QPoint at(button->Left() + button->Width() / 2, button->Top() + button->Height() / 2);
        // The press goes to the client area at the button's centre, not to the Record itself.
        QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_EQ(services.inputPrompts.size(), 1);
        EXPECT_EQ(services.inputPrompts[0], "Enter New Segment Label...");
        EXPECT_EQ(SEGNAME(2), "x y z");
        // The new label has to reach four places: the stored name, the button on the picture and
        // the first column of both grids.
        EXPECT_EQ(button->Caption(), "x y z");
        EXPECT_EQ(w.Grid1()->Cell(1, 0), "x y z");
        EXPECT_EQ(w.Grid2()->Cell(1, 0), "x y z");

        // Asked again from the column heading while the panel waits: the
        // panel stays the one open, and its OK ends the single wait.
        bool again = false;
        test::ActWhen([&] { return w.control(QStringLiteral("PANRM"))->isVisible(); },
                      [&] {
                          services.messageAnswers.enqueue(1);
                          // The heading is pressed while GRELMOB is still waiting. A second wait
                          // would need a second OK, and the outer call would not come back after
                          // the one click below.
                          w.Grid2_HeaderPressed(4);
                          again = w.control(QStringLiteral("PANRM"))->isVisible();
                          w.controlAs<TextField>(QStringLiteral("PANRMT1"))->setText(QStringLiteral("5"));
                          w.controlAs<TextField>(QStringLiteral("PANRMT2"))->setText(QStringLiteral("25"));
                          w.controlAs<PushButton>(QStringLiteral("PANRMC1"))->click();
                      });
        w.GRELMOB();
        EXPECT_TRUE(again);
        EXPECT_EQ(w.RMV1, 5);
        EXPECT_EQ(w.RMV2, 25);
        // The first band is at 10, so its mobility is (10 - 5) / (25 - 5) = 0.25.
        EXPECT_EQ(w.Grid2()->Cell(0, 4), "0.25");
    });
}

TEST_F(GelResultTools, SegmentBackupClearsTheCalibrationAndReturnsToBoxDrawing) {
    Session([&](FORMDIG2& w) {
        drag({20, 20}, {60, 60});
        drag({100, 20}, {140, 60});
        Bands({{100, 10}, {200, 20}});
        Results(w);
        Standard(w, 1, false, 1);
        // Two standards are given so that a finished fit, not just stored values, is there to be
        // cleared.
        Standard(w, 2, false, 2);
        w.RMV1 = 3, w.RMV2 = 9;
        w.controlAs<BevelButton>(QStringLiteral("GTool3C5"))->click();
        EXPECT_EQ(GCOUNT, 0);
        EXPECT_EQ(SEGCONCI(1), 0);
        EXPECT_EQ(SEGCONC(2), 0.0f);
        // The two limits started as 3 and 9, and the sum checks both at once.
        EXPECT_EQ(w.RMV1 + w.RMV2, 0);
        EXPECT_EQ(w.Command1()->text(), "Digitize");
        EXPECT_FALSE(w.Grid2()->isVisible());
        EXPECT_TRUE(w.Grid1()->isVisible());
        EXPECT_TRUE(w.Grid1()->Selected(0));
        EXPECT_EQ(BINDEX, 1);
        EXPECT_EQ(DINDEX, 3) << "the boxes stay";
        EXPECT_EQ(KK, 27) << "the running pass makes way for a new one";
        // KK is not among the settings the fixture restores, so the request for a new pass is
        // withdrawn here before it can reach a later test.
        KK = 0;
    });
}

// Two bands in lane 1, one in lane 2, each of one grey.
const test::GelBand kBackupBands[] = {{1, 60, 75, 120}, {1, 150, 160, 80}, {2, 100, 119, 200}};

TEST(GelResultLanes, BackupGoesBackToTheLastLaneAndTheResultsComeAgain) {
    ResultToolsSettings settings;
    test::ScriptedServices services;
    FORMDIG2& w = FORMDIG2::instance();
    test::SetGreyLaneSettings();
    w.ChooseGelMode = test::ChooseGreyLanes;
    bool first = false, backedUp = false, again = false;
    float lastTotal = 0.0f;
    // One call can leave the pass in stage 2 with lanes still to do; the second call then moves it
    // on. It is skipped once the stage has changed or when BINDEX has reached DINDEX.
    auto advance = [&] {
        w.GTool2C1_Action();
        if (GCOUNT == 2 && BINDEX != DINDEX) w.GTool2C1_Action();
    };
    w.OpenOnPicture(std::make_shared<const Picture>(test::DrawTwoLaneGel(10, kBackupBands)), QStringLiteral("lanes.png"), [&] {
        test::AddTwoLaneBoxes(w);
        test::ActWhen([&] { return GCOUNT == 3; },
                      [&] {
                          first = true;
                          ASSERT_EQ(DINDEX, 4) << "three bands";
                          // The total of the last lane's band is kept, to be compared after that
                          // lane has been measured a second time.
                          lastTotal = SEGTOTA(3);
                          SEGCONC(1) = 2.0f, SEGCONCI(1) = 1;
                          w.RMV1 = 5, w.RMV2 = 50;
                          // The wait for the lane is set up before the backup button is clicked,
                          // so it is ready when the pass comes back to lane 2.
                          test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 2 && w.PCOUNT > 0; },
                                        [&] {
                                            backedUp = true;
                                            // The boxes are the two lanes again, so DINDEX falls
                                            // from 4, for three bands, to 3.
                                            EXPECT_EQ(DINDEX, 3);
                                            EXPECT_EQ(GBOXL(2), 100);
                                            EXPECT_EQ(GBOXB(1), 230);
                                            // The two bands of lane 1 are kept and the one of lane
                                            // 2 is dropped, to be found again.
                                            EXPECT_EQ(PINDEX, 2) << "the bands of lane 1";
                                            EXPECT_EQ(SEGCONCI(1), 0);
                                            EXPECT_EQ(w.RMV1 + w.RMV2, 0);
                                            EXPECT_NE(w.Shape2(2), nullptr);
                                            // Box 3 stood for the third band in the results and
                                            // has no counterpart among two lanes.
                                            EXPECT_EQ(w.Shape2(3), nullptr);
                                            test::ActWhen([&] { return GCOUNT == 3; },
                                                          [&] {
                                                              again = true;
                                                              EXPECT_EQ(DINDEX, 4);
                                                              // The same lane and the same settings must give
                                                              // exactly the same total, so no tolerance is
                                                              // allowed.
                                                              EXPECT_EQ(SEGTOTA(3), lastTotal);
                                                              w._MNUEX_Action();
                                                          },
                                                          20000);
                                            advance();
                                        },
                                        20000);
                          w.controlAs<BevelButton>(QStringLiteral("GTool3C5"))->click();
                      },
                      30000);
        // This wait is set up after the one for the results but is met first: it sees lane 1, and
        // its two advances carry the pass through both lanes.
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; },
                      [&] {
                          advance();
                          advance();
                      },
                      20000);
        // The call runs the whole pass, the backup and the second results, and comes back after
        // the exit chosen in the innermost step. All the waits must therefore be in place before
        // it.
        w.DigitizeBoxes();
        EFLAG = 1;
    });
    DoEvents(0);
    // The window outlives the test, so the scripted choice of mode is taken out again.
    w.ChooseGelMode = nullptr;
    // The checks inside the steps count for nothing if a step did not run, so each step leaves a
    // flag that is tested here.
    EXPECT_TRUE(first);
    EXPECT_TRUE(backedUp);
    EXPECT_TRUE(again);
}

// Grabs the results of a measured session, its curve views and the colour
// panel into the folder in PQ_GEL_LOOK.
TEST_F(GelResultTools, LookAtTheCurveViews) {
    const QString shots = qEnvironmentVariable("PQ_GEL_LOOK");
    if (shots.isEmpty()) GTEST_SKIP() << "set PQ_GEL_LOOK to a folder to look at the window";
    Session([&](FORMDIG2& w) {
        GCT = 2;
        // Six boxes go down to the right, 78 across and 30 down from one to the next; the last
        // runs from (402, 190) to (460, 240).
        for (int k = 0; k < 6; ++k) drag({12 + 78 * k, 40 + 30 * k}, {70 + 78 * k, 90 + 30 * k});
        // The answer is queued before the double click asks for it. ROWV and COLUMNV are set as a
        // click on the cell would leave them, with the row counted from 1.
        auto edit = [&](int row, int column, const char* answer) {
            services.inputAnswers.enqueue(QString::fromLatin1(answer));
            w.ROWV = row + 1;
            w.COLUMNV = column;
            w.Grid2_DoubleClick();
        };
        auto button = [&](const char* name) { w.controlAs<BevelButton>(QString::fromLatin1(name))->click(); };
        // The short delay after stage 3 is reached lets the session finish showing its results
        // before values are entered.
        test::ActWhen([&] { return GCOUNT == 3; }, [&] { test::ActLater(300, [&] {
                          MWC = 1;
                          // Two concentrations and two weights are entered, the least number for a
                          // fit, so both curves have a line to show.
                          edit(1, 2, "5");
                          edit(4, 2, "15");
                          edit(0, 5, "5000");
                          edit(5, 5, "200");
                          DoEvents(300);
                          w.grab().save(shots + "/results_grid.png");
                          button("GTool3C3");
                          DoEvents(300);
                          w.grab().save(shots + "/concentration_curve.png");
                          button("GTool3C3");
                          button("GTool3C4");
                          DoEvents(300);
                          w.grab().save(shots + "/mw_curve.png");
                          button("GTool3C4");
                          // The panel's step must be waiting before the action is called, since
                          // the action returns after OK.
                          test::ActWhen([&] { return w.control(QStringLiteral("Panel3D4"))->isVisible(); },
                                        [&] {
                                            DoEvents(200);
                                            w.grab().save(shots + "/colour_panel.png");
                                            w.controlAs<PushButton>(QStringLiteral("Command5"))->click();
                                        });
                          w._MNUSCREEN_Action();
                          w._MNUEX_Action();
                      }); },
                      20000);
        w.DigitizeBoxes();
    });
}

}  // namespace
}  // namespace pq
