// The set-up icons on the digitizer window: the palette laid out for the scan
// mode, the setup table rewritten from the points, and icons dragged with the
// mouse onto the image (axis points, colour samples, pause bars, divider,
// polar points), with the Control key and after key moves; the slide pad.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/setup_icon_table.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "support/fixtures.h"
#include "support/input_box_script.h"
#include "support/scripted_services.h"
#include "setup_icon_drag.h"
#include "digitizer_start.h"

#include <QLocale>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Caption expected in Panel3D1 once a drop has been handled and the set-up is still incomplete.
// While an icon is held the panel shows that icon's own hint instead, which the drag helper saves
// in `pickedUp`.
const QString kDragPrompt = "Drag Each of the Above Icons" + QString(kCr) + "to their Corresponding Graphical Locations...";

QPoint Pos(const QWidget* c) { return {ControlLeft(c), ControlTop(c)}; }

// Drives the digitizer window through real mouse events and then compares three views of one
// set-up point: the global coordinates, the row of the setup table and the position of the icon.
// The window and the globals are shared state, so a test begins with open(), which sets the modes
// and fills `grid` (null until then). A point at (0, 0) counts as not placed.
class SetupIcons : public test::DigitizerStartTest {
protected:
    // A white 400 x 300 image with grey bands 10 rows high at rows 20 + 35 k.
    void open(int sm, int sm2, const QList<int>& greys = {}) {
        // The modes are set before the window opens, so that the palette comes out for them. A
        // test that changes GREM, MLM or PA afterwards calls DDRAWICON2 to lay the palette out
        // again.
        SM = sm, SM2 = sm2, SETM = 1, PAM = 1, GREM = 1, MLM = 2, PA = 1, CT = 1, ICT = 1, PS = 1, NUMFOR = 0;
        LD = 1, LL = 1;
        // Clears the colour and flat-spot points, because a sample left from earlier would count
        // towards a complete set-up in DTESTICON.
        XX4 = YY4 = XX4A = YY4A = XX5 = YY5 = XX5A = YY5A = 0;
        QImage image = fixture::BlankImage({400, 300});
        // Eight bands fit: band 7 is drawn at row 265, while band 8 would be drawn at row 300, one
        // past the last row of the image.
        for (int k = 0; k < greys.size(); ++k)
            fixture::DrawLine(image, {0, 20 + 35 * k}, {399, 20 + 35 * k}, QColor(greys[k], greys[k], greys[k]), 10);
        FV5 = 40, FV6 = 60, FV7 = 538, FV8 = 459;
        w.OpenOnPicture(std::make_shared<const Picture>(image, 24), QStringLiteral("graph.png"));
        DoEvents(100);
        grid = w.Grid1();
    }
    void TearDown() override {
        w.Close();
        DoEvents(0);
    }
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < 4; ++c) cells << grid->Cell(r, c);
        return cells;
    }
    // Drags `icon` with the mouse gripped at `grip` so that its marked pixel
    // ends on the window point of image pixel `to`; `held` runs before the
    // release.
    void drag(QWidget* icon, QPoint marked, QPoint to, QPoint grip = {3, 3}, const std::function<void()>& held = {}) {
        // The last callback copies the caption while the icon is still held; after the drop the
        // panel has gone back to its general prompt.
        test::DragIcon(icon, marked, to, grip, held, [this] { pickedUp = w.Panel3D1()->Caption(); });
    }
    // Takes the icon's name and marked pixel from the icon table, so `code` must be one the table
    // knows. `index` picks one icon of a control array, such as pause bar 7; -1 is for an icon
    // that stands alone.
    void dragItem(const char* code, QPoint to, const std::function<void()>& held = {}, int index = -1) {
        const SetupIconEntry& e = *SetupIconByCode(QString::fromLatin1(code));
        drag(w.canvas(e.icon, index), e.marked, to, {3, 3}, held);
    }
    // The icon rests in its twin.
    bool inTwin(const char* code) const {
        // An unplaced icon does not lie exactly on its twin but at the twin's corner plus the
        // table's `rest` offset.
        const SetupIconEntry& e = *SetupIconByCode(QString::fromLatin1(code));
        return Pos(w.canvas(e.icon)) == Pos(w.canvas(e.twin)) + e.rest;
    }
    test::ScriptedServices services;
    FORMDIG& w = FORMDIG::instance();
    ListBox* grid = nullptr;
    QString pickedUp;
};

// ---- Palette ----

TEST_F(SetupIcons, PaletteOfTheLineModeSitsAboveTheInstructionPanel) {
    open(1, 1);
    // Vertical places are measured up from the top of the instruction panel, so the expectations
    // hold wherever the window puts that panel. The strip is 46 high and ends where the panel
    // begins.
    const int p = ControlTop(w.Panel3D1());
    QWidget* strip = w.control("Imagebkg");
    EXPECT_EQ(QRect(Pos(strip), strip->size()), QRect(0, p - 46, w.Width() - 138, 46));
    EXPECT_EQ(grid->ListCount(), 11);
    EXPECT_EQ(Pos(w.canvas("Imagex1a")), QPoint(39, p - 45));
    EXPECT_EQ(Pos(w.canvas("Imageenda")), QPoint(291, p - 41));
    EXPECT_EQ(Pos(w.canvas("Imageula")), QPoint(253, p - 45));
    for (const char* code : {"COL1", "X1", "X2", "Y1", "Y2", "BEG", "UL", "LL", "FL", "END"}) {
        EXPECT_TRUE(inTwin(code)) << code;
        EXPECT_TRUE(ControlVisible(w.canvas(SetupIconByCode(code)->icon))) << code;
        EXPECT_TRUE(w.canvas(SetupIconByCode(code)->icon)->isEnabled()) << code;
    }
    // The raster corner and the polar origin belong to other scan modes and must stay hidden here.
    EXPECT_FALSE(ControlVisible(w.canvas("Imagerc")));
    EXPECT_FALSE(ControlVisible(w.canvas("Imagep1")));
    // Off while a panel uses the image; the slide command with them.
    w.DICONOFF();
    // DICONOFF disables the icons without hiding them, so the palette stays on view while it
    // cannot be dragged.
    EXPECT_FALSE(w.canvas("Imagex1")->isEnabled());
    EXPECT_TRUE(ControlVisible(w.canvas("Imagex1")));
    // DICONON enables the icons only for SETM 1. With SETM 2 the same call has to leave them
    // disabled.
    SETM = 2;
    w.DICONON();
    EXPECT_FALSE(w.canvas("Imagex1")->isEnabled());
    SETM = 1;
    w.DICONON();
    EXPECT_TRUE(w.canvas("Imagepb", 9)->isEnabled());
}

// Without a colour icon the table has no colour row, yet the colour's row number is still 0, the
// same as DDGX1. A leftover colour point could therefore be written into the Xmin row unless the
// table code checks for this mode.
TEST_F(SetupIcons, TabletWithCrosshairAssignmentHasNoColourIconAndNoColourInTheXminRow) {
    open(4, 9);
    EXPECT_EQ(grid->ListCount(), 5);
    EXPECT_EQ(DDGX1, 0);
    EXPECT_FALSE(ControlVisible(w.canvas("Imagecol1")));
    // With no colour slot in front of it, the Xmin twin moves to the left edge of the strip, from
    // 39 to 1.
    EXPECT_EQ(Pos(w.canvas("Imagex1a")).x(), 1);
    // A colour sample kept from earlier does not fill the row of the
    // unplaced Xmin point.
    XX4 = 120, YY4 = 50;
    w.DDRAWGRID();
    EXPECT_EQ(row(0), QStringList({"", "", "", ""}));
    // The rows are still empty, so the completeness check must leave DEMOVAR3 at 0 despite the
    // leftover colour point.
    w.DTESTICON();
    EXPECT_EQ(DEMOVAR3, 0);
}

TEST_F(SetupIcons, FollowArrowsBySideAndDirection) {
    open(1, 1);
    struct Case {
        int sm, pa, autom, ll, ld;
        const char* store;  // empty: hidden
        bool right;
    };
    // LD picks the direction: 1 puts the arrow right of the mode icon, 2 puts it left. In the
    // first four cases LL picks the pair of pictures, 1 and 2 or 3 and 4. PA 3 takes pictures 5
    // and 6, and SM 4 takes 7 and 8. The arrow is hidden for SM 4 with AUTOM 2 and for SM 5.
    const Case cases[] = {
        {1, 1, 1, 1, 1, "Imagear1a", true}, {2, 1, 1, 1, 2, "Imagear2a", false},
        {3, 2, 1, 2, 1, "Imagear3a", true}, {1, 1, 1, 2, 2, "Imagear4a", false},
        {1, 3, 1, 2, 1, "Imagear5a", true}, {1, 3, 1, 1, 2, "Imagear6a", false},
        {4, 1, 1, 1, 1, "Imagear7a", true}, {4, 1, 1, 1, 2, "Imagear8a", false},
        {4, 1, 2, 1, 1, "", false},          {5, 1, 1, 1, 1, "", false},
    };
    Canvas* mode = w.canvas("Imagetemp3");
    Canvas* arrow = w.canvas("Imagetemp4");
    for (const Case& c : cases) {
        SM = c.sm, PA = c.pa, AUTOM = c.autom, LL = c.ll, LD = c.ld;
        w.DDARROW();
        ASSERT_EQ(ControlVisible(arrow), *c.store != 0) << c.store;
        // A hidden arrow has no picture or place worth comparing.
        if (*c.store == 0) continue;
        EXPECT_EQ(arrow->Backdrop(), w.canvas(c.store)->Backdrop()) << c.store;
        EXPECT_EQ(Pos(arrow), QPoint(c.right ? ControlLeft(mode) + 60 : ControlLeft(mode) - 37, ControlTop(mode) + 4));
    }
    // The limit arrow beside the limit icon of the side followed.
    QWidget* upper = w.canvas("Imageul");
    QWidget* lower = w.canvas("Imagell");
    // The two limit icons are put at known places so that the arrow's offset can be read off. With
    // LL 2 it goes by the upper icon: 21 px left of its corner and 26 px below, from (200, 100) to
    // (179, 126).
    MoveControl(upper, 200, 100);
    MoveControl(lower, 200, 160);
    LL = 2, LD = 2;
    w.DDARROW2();
    Canvas* limit = w.canvas("Imagetemp2");
    EXPECT_EQ(limit->Backdrop(), w.canvas("Imagear4")->Backdrop());
    EXPECT_EQ(Pos(limit), QPoint(179, 126));
    EXPECT_TRUE(ControlVisible(limit));
    // Hiding the upper icon takes the arrow away although the lower one is still shown, since LL 2
    // ties it to the upper one.
    upper->setVisible(false);
    w.DDARROW2();
    EXPECT_FALSE(ControlVisible(limit));
}

// ---- Setup table ----

TEST_F(SetupIcons, TableOfTheWorkedExample) {
    open(1, 1);
    // The table counts rows upwards from the bottom as iDepth - y - 1. With a depth of 400, y 50
    // shows as 349 and y 380 as 19. The depth is set by hand because the opened image has only 300
    // rows.
    iDepth = 400;
    XX4 = 120, YY4 = 50;
    XX0 = 50, YY0 = 380, XV0 = 0;
    XX1 = 550, YY1 = 370, XV1 = 100;
    XX2 = 40, YY2 = 375, YV2 = 0;
    XX3 = 40, YY3 = 30, YV3 = 50;
    XAB = 60, YAB = 300;
    // The tilt that fits these X axis points: 10 rows up over 500 columns is an angle of 1.1458
    // degrees, negative because image rows count downwards. The table shows it without the sign,
    // rounded to 1.15.
    THETAD = -1.1457628f;
    w.DDRAWGRID();
    const QStringList expected[] = {
        {"Color", "120", "349", ""}, {"Xmin", "50", "19", "0"}, {"Xmax", "550", "29", "100"},
        {"Ymin", "40", "24", "0"},   {"Ymax", "40", "369", "50"}, {"Tilt", "N/A", "N/A", "1.15"},
        {"Begin", "60", "99", "N/A"},
    };
    for (int r = 0; r < 7; ++r) EXPECT_EQ(row(r), expected[r]) << r;
    // Items without a point leave their whole row blank, label included.
    for (int r = 7; r < 11; ++r) EXPECT_EQ(row(r), QStringList({"", "", "", ""})) << r;
}

TEST_F(SetupIcons, PolarRowsWithTheDecimalComma) {
    open(5, 10);
    PAM = 1;
    w.DDRAWICON2();
    // NUMFOR 1 writes numbers with a decimal comma, while the separator between r and theta is a
    // comma as well. So r 2.5 and theta 45 read "2,5,45", and the origin reads "0,0".
    NUMFOR = 1;
    PXX0 = 100, PYY0 = 100;
    PXX1 = 200, PYY1 = 50, PXV1 = 2.5f, PYV1 = 45;
    w.DDRAWGRID();
    EXPECT_EQ(row(0), QStringList({"Orig", "100", "199", "0,0"}));
    EXPECT_EQ(row(1), QStringList({"(r, " + ThetaSign + ")", "200", "249", "2,5,45"}));
    // The third polar point was not set, so its row stays blank.
    EXPECT_EQ(row(2), QStringList({"", "", "", ""}));
    NUMFOR = 0;
}

// ---- Dragging ----

TEST_F(SetupIcons, XminDragAsksItsValueAndKeepsTheTiltRow) {
    open(1, 1);
    test::InputBoxScript input;
    // Answers are used in the order of the drops: Xmax gets 0 and Xmin gets 10. Xmax is placed
    // first so that the Xmin drop finds both ends of the axis and can work out the tilt.
    input.answers << QStringLiteral("0") << QStringLiteral("10");
    dragItem("X2", {350, 250});
    dragItem("X1", {50, 255});
    EXPECT_EQ(pickedUp, " Locate this Icon on the Lowest (Leftmost) " + QString(kCr) + " X Axis Tick/Scaling Mark... " +
                            kCr + "(hold mouse + arrow keys for fine movement)");
    EXPECT_EQ(input.prompts, QStringList({"Enter the Value of Xmax...", "Enter the Value of Xmin..."}));
    EXPECT_EQ(QPointF(XX0, YY0), QPointF(50, 255));
    EXPECT_EQ(XV0, 10.0f);
    // Image row 255 of 300 shows as 300 - 255 - 1 = 44.
    EXPECT_EQ(row(DDGX1), QStringList({"Xmin", "50", "44", "10"}));
    // The icon's marked pixel stands on the stored point.
    QWidget* icon = w.canvas("Imagex1");
    // For this icon the marked pixel is 15 px from the left edge on its top row. Converting that
    // window point back to image pixels must give the stored point exactly.
    EXPECT_EQ(QPoint(WindowToImageX(ControlLeft(icon) + 15), WindowToImageY(ControlTop(icon))), QPoint(50, 255));
    EXPECT_EQ(QPoint(VX, VY), QPoint(50, 255));
    EXPECT_EQ(row(DDGTILT), QStringList({"Tilt", "N/A", "N/A", "0.95"}));  // 5 px up over 300
    // An empty DDICON after the release shows that no icon is held any more.
    EXPECT_EQ(DDICON, "");
    EXPECT_EQ(w.Panel3D1()->Caption(), kDragPrompt);
}

TEST_F(SetupIcons, ControlDragMovesOnlyTheIconUntilTheDrop) {
    open(1, 1);
    test::InputBoxScript input;
    input.answers << QStringLiteral("5");
    QStringList during;
    QPoint crosshair;
    dragItem("Y1", {40, 280});
    // Control is pressed only for the second drag, so the first one has already stored (40, 280),
    // against which the values seen during the hold are compared.
    services.modifiers = Qt::ControlModifier;
    // A second drop of the same icon asks for its value again, so it needs an answer of its own.
    input.answers << QStringLiteral("5");
    QWidget* icon = w.canvas("Imagey1");
    const QPoint before = Pos(icon);
    dragItem("Y1", {60, 150}, [&] {
        during = row(DDGY1);
        crosshair = QPoint(VX, VY);
    });
    EXPECT_NE(Pos(icon), before);
    // During the hold the table still shows the old point, x 40 and 300 - 280 - 1 = 19, and the
    // crosshair has not moved either. Both change at the release, where the row becomes 300 - 150
    // - 1 = 149.
    EXPECT_EQ(during.mid(1, 2), QStringList({"40", "19"}));
    EXPECT_EQ(crosshair, QPoint(40, 280));
    EXPECT_EQ(QPointF(XX2, YY2), QPointF(60, 150));
    EXPECT_EQ(row(DDGY1).mid(1, 2), QStringList({"60", "149"}));
}

TEST_F(SetupIcons, KeyMovesThenTheDropSnapsToTheCrosshair) {
    open(1, 1);
    test::InputBoxScript input;
    input.answers << QStringLiteral("1");
    dragItem("X1", {100, 250}, [&] {
        // Stands in for arrow keys pressed during the hold: the crosshair goes from (100, 250) to
        // (103, 248), DCMOVE2 brings the display up to date, and the held icon is then put on the
        // crosshair.
        VX += 3, VY -= 2;
        w.DCMOVE2();
        w.HeldIconToCrosshair();
        EXPECT_EQ(row(DDGX1).mid(1, 2), QStringList({QString::number(VX), QString::number(iDepth - VY - 1)}));
        // Once keys have moved the icon, further mouse movement must not pull it away, or the drop
        // would store the mouse position instead of (103, 248).
        QTest::mouseMove(w.canvas("Imagex1"), {20, 20});  // no longer follows the mouse
    });
    EXPECT_EQ(QPointF(XX0, YY0), QPointF(103, 248));
    // The icon comes to rest with its marked pixel, 15 px from its left edge, on the crosshair's
    // window position.
    EXPECT_EQ(Pos(w.canvas("Imagex1")), QPoint(CX - 15, CY));
    EXPECT_EQ(DDICN, 1);
}

TEST_F(SetupIcons, ColourPairFormsTheThresholdWithItsWarnings) {
    struct Case {
        int data, grid;   // inverted grey: 255 is black
        const char* title;
        const char* text;
    };
    // A ratio of 1.2 with a difference of 25 passes (150 and 125). The same ratio with a
    // difference of 20 gives the difference warning (120 and 100). For 100 and 90 both are small,
    // and the ratio warning is the one shown. A data line weaker than the grid line has its own
    // text.
    const Case cases[] = {
        {150, 125, nullptr, nullptr},
        {120, 100, "Grid Line Filter", "The Intensity Difference Between the Data Line and the Grid Line is 20."},
        {100, 90, "Grid Line Filter", "The Intensity Ratio Between the Data Line and the Grid Line is "},
        {100, 140, "Grid Line Filter", "The Data Line Intensity is Less than the Grid Line Intensity."},
    };
    QList<int> greys;
    // Intensities are inverted greys, so data 150 is painted as grey 105. Each case adds two
    // bands, data first and grid second, which is the order the drops below count through.
    for (const Case& c : cases) greys << 255 - c.data << 255 - c.grid;
    open(1, 1, greys);
    // GREM 2 replaces the single colour icon with the pair COL2 and COL3, so the palette has to be
    // laid out again before they can be dragged.
    GREM = 2, CT = 2, ICT = 2;
    w.DDRAWICON2();
    int band = 0;
    for (const Case& c : cases) {
        // Cleared for each case, so that the threshold and any warning come from this pair and not
        // from the one before.
        FCC = GCC = TCC = 0;
        services.messages.clear();
        dragItem("COL2", {100, 24 + 35 * band++});
        EXPECT_EQ(FCC, c.data);
        // The data colour alone must raise no warning; the two are compared when the grid colour
        // follows.
        EXPECT_TRUE(services.messages.isEmpty());
        const int gridRow = 24 + 35 * band++;
        dragItem("COL3", {100, gridRow});
        EXPECT_EQ(GCC, c.grid);
        // The threshold is the whole-number mean of the two: 150 and 125 give 275 / 2 = 137.
        EXPECT_EQ(TCC, (c.data + c.grid) / 2);
        EXPECT_EQ(QPointF(XX4A, YY4A), QPointF(100, gridRow));
        // The colour row keeps showing the data point, one band (35 rows) above the grid point. In
        // the first case the drops are at rows 24 and 59, and the cell reads 300 - 24 - 1 = 275.
        EXPECT_EQ(row(0).mid(0, 3), QStringList({"Color", "100", QString::number(300 - (gridRow - 35) - 1)}));
        if (c.title == nullptr) {
            EXPECT_TRUE(services.messages.isEmpty());
        } else {
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].title, c.title);
            EXPECT_EQ(services.messages[0].code, 48);
            // Only the beginning is compared, because the ratio text goes on with the computed
            // number.
            EXPECT_TRUE(services.messages[0].text.startsWith(c.text)) << services.messages[0].text.toStdString();
        }
    }
}

TEST_F(SetupIcons, ColourDroppedOffTheImageSamplesNothingAndLeavesTheRowAsStored) {
    open(1, 1);
    QWidget* icon = w.canvas("Imagecol1");
    // Right of the image view: the drag showed coordinates in the row.
    QTest::mousePress(icon, Qt::LeftButton, {}, {3, 3});
    // The move is given relative to the icon, so its present position is subtracted. That carries
    // its corner to 20 px beyond SSX, outside the image view.
    QTest::mouseMove(icon, QPoint(3, 3) + QPoint(SSX + 20 - ControlLeft(icon), 100 - ControlTop(icon)));
    EXPECT_FALSE(grid->Cell(0, 1).isEmpty());
    // The icon has followed the mouse, so the grip is at (3, 3) within it again.
    QTest::mouseRelease(icon, Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(QPointF(XX4, YY4), QPointF(0, 0));
    EXPECT_EQ(row(0), QStringList({"", "", "", ""}));
    // Every row filled without a sample is no complete set-up.
    for (int r = 0; r < DDGROWS; ++r) grid->SetCell(r, 2, "1");
    w.DTESTICON();
    EXPECT_EQ(DEMOVAR3, 0);
    XX4 = 10, YY4 = 10;
    w.DTESTICON();
    EXPECT_EQ(DEMOVAR3, 1);
    EXPECT_EQ(w.Panel3D1()->Caption(), "Click the Digitize Button to Begin...");
}

TEST_F(SetupIcons, ThicknessFilterWantsBothFlatSpots) {
    open(1, 1);
    GREM = 3;
    w.DDRAWICON2();
    XX4 = YY4 = 10;
    dragItem("GR", {100, 190});
    // GR writes into the row it shares with FL: image row 190 shows as 300 - 190 - 1 = 109.
    EXPECT_EQ(row(DDGFL), QStringList({"FlatW", "100", "109", "N/A"}));
    // With one row for two flat spots, a filled row cannot tell whether both were placed. The
    // check must look at the points themselves, and FL has none yet.
    for (int r = 0; r < DDGROWS; ++r) grid->SetCell(r, 2, "1");
    w.DTESTICON();
    EXPECT_EQ(DEMOVAR3, 0);
    dragItem("FL", {100, 90});
    EXPECT_EQ(QPointF(XX5, YY5), QPointF(100, 90));
    // Filled again because the drop rewrites the table from the points, which may blank the rows
    // that have none.
    for (int r = 0; r < DDGROWS; ++r) grid->SetCell(r, 2, "1");
    w.DTESTICON();
    EXPECT_EQ(DEMOVAR3, 1);
}

TEST_F(SetupIcons, PauseBarAndDividerStoreTheirPoints) {
    open(1, 2);
    // MLM 1 adds the pause bars to the palette and PA 2 brings in the divider; both take effect at
    // the DDRAWICON2 call below.
    MLM = 1, PA = 2;
    XX6 = 5, YY6 = 100;  // the divider on the image
    for (int i = 0; i <= 9; ++i) PBX(i) = PBY(i) = 0;
    PBNUM = 0;
    w.DDRAWICON2();
    EXPECT_TRUE(ControlVisible(w.canvas("Imagepb", 9)));
    // Drags the bar with index 7, so the point must land in slot 7 of PBX and PBY and not in the
    // first free one.
    dragItem("PB", {200, 105}, {}, 7);
    EXPECT_EQ(QPoint(PBX(7), PBY(7)), QPoint(200, 105));
    EXPECT_EQ(PBNUM, 0);  // counted by the set-up check before the scan, not by the drop
    EXPECT_EQ(pickedUp, " Locate this Icon on the Data Line " + QString(kCr) +
                            " Where You Wish to Pause the Digiting Process" + kCr +
                            "(hold mouse + arrow keys for fine movement)");
    QWidget* divider = w.control("Imageline");
    ASSERT_TRUE(ControlVisible(divider));
    // The divider is gripped 40 px along its length, yet the stored point is that of its upper
    // left corner, so the grip offset must be taken off.
    drag(divider, {0, 0}, {30, 180}, {40, 1});
    EXPECT_EQ(QPointF(XX6, YY6), QPointF(30, 180));
    EXPECT_EQ(w.Panel3D1()->Caption(), kDragPrompt);
}

// Held with the mouse, the divider follows the arrow keys with its left end
// on the crosshair; dropped, it goes to window x 10 on the crosshair's row
// and stores the crosshair's pixel.
TEST_F(SetupIcons, HeldDividerRidesOnTheCrosshairUnderTheArrowKeys) {
    open(1, 1);
    PA = 2;
    XX6 = 5, YY6 = 100;
    w.DDRAWICON2();
    QWidget* divider = w.control("Imageline");
    ASSERT_TRUE(ControlVisible(divider));
    QTest::mousePress(divider, Qt::LeftButton, {}, {40, 1});
    // Read after the press, because taking hold of the divider may itself move the crosshair; the
    // key steps are counted from here.
    const QPoint grabbed(VX, VY);
    services.modifiers = Qt::ControlModifier;
    // Control with an arrow moves 10 pixels and a plain arrow moves 1, so five and two presses
    // give the offset (50, 2) checked below.
    for (int i = 0; i < 5; ++i) QTest::keyClick(&w, Qt::Key_Right, Qt::ControlModifier);
    services.modifiers = Qt::NoModifier;
    for (int i = 0; i < 2; ++i) QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_EQ(QPoint(VX, VY), grabbed + QPoint(50, 2));
    EXPECT_EQ(Pos(divider), QPoint(ImageToWindowX(VX), ImageToWindowY(VY)));
    QTest::mouseRelease(divider, Qt::LeftButton, {}, {40, 1});
    EXPECT_EQ(Pos(divider), QPoint(10, ImageToWindowY(VY)));
    // What is stored is the crosshair's pixel, not the window x of 10 where the divider comes to
    // rest.
    EXPECT_EQ(QPointF(XX6, YY6), QPointF(grabbed + QPoint(50, 2)));
}

TEST_F(SetupIcons, PolarPointOnTheOriginIsSentBack) {
    open(5, 10);
    PXX0 = PYY0 = PXX1 = PYY1 = 0;
    // No answers are queued: the origin takes the value 0,0 by itself, and the second point is
    // refused.
    test::InputBoxScript input;
    dragItem("P1", {150, 150});
    EXPECT_EQ(row(DDGP1), QStringList({"Orig", "150", "149", "0,0"}));
    dragItem("P2", {150, 150});
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Polar Position Conflict");
    // The refused point stays at (0, 0), that is unplaced, and its icon goes back to its twin,
    // while the origin keeps its position.
    EXPECT_EQ(QPointF(PXX1, PYY1), QPointF(0, 0));
    EXPECT_TRUE(inTwin("P2"));
    EXPECT_EQ(QPointF(PXX0, PYY0), QPointF(150, 150));
}

// ---- Slide pad ----

TEST_F(SetupIcons, SlidePadMovesEveryPlacedPointByItsRegion) {
    open(1, 1);
    struct Case {
        QPoint at;
        QPoint step;
    };
    // The outer regions of the pad move by 10 pixels and the inner ones by 1. The last two places,
    // between regions and in the centre, move nothing. The steps add up to zero, so the points end
    // where they began.
    const Case cases[] = {
        {{52, 7}, {0, -10}}, {{70, 120}, {0, 10}}, {{10, 60}, {-10, 0}}, {{110, 60}, {10, 0}},
        {{65, 50}, {0, -1}}, {{65, 90}, {0, 1}},   {{45, 70}, {-1, 0}},  {{84, 63}, {1, 0}},
        {{51, 20}, {0, 0}},  {{70, 72}, {0, 0}},
    };
    XX0 = 120, YY0 = 200;
    // One coordinate of 0 does not make a point unplaced; only (0, 0) does. This point must
    // therefore slide along with the rest.
    XAB = 0, YAB = 50;
    QList<QPointF> seen;
    // Queued before the slide command is called, since MNUSLIDE_Action returns only after the pad
    // has been closed from within this callback.
    test::ActWhen([&] { return ControlVisible(w.control("Panel3D9")); },
                  [&] {
                      Canvas* pad = w.canvas("Imagears");
                      for (const Case& c : cases) {
                          const QPointF before(XX0, YY0);
                          QTest::mousePress(pad, Qt::LeftButton, {}, c.at);
                          QTest::mouseRelease(pad, Qt::LeftButton, {}, c.at);
                          EXPECT_EQ(QPointF(XX0, YY0) - before, QPointF(c.step)) << c.at.x() << "," << c.at.y();
                      }
                      EXPECT_EQ(QPointF(XAB, YAB), QPointF(0, 50));  // x 0 with y 50 moved too, and came back
                      EXPECT_EQ(row(DDGX1).mid(1, 2), QStringList({"120", "99"}));
                      // The command button and the icons are disabled while the pad is open and
                      // must be enabled again once it has closed.
                      EXPECT_FALSE(w.Command1()->isEnabled());
                      EXPECT_FALSE(w.canvas("Imagex1")->isEnabled());
                      // Pushed beyond the right edge: reset with the caution.
                      XX0 = static_cast<float>(iWidth) - 5;
                      QTest::mousePress(pad, Qt::LeftButton, {}, {110, 60});
                      QTest::mouseRelease(pad, Qt::LeftButton, {}, {110, 60});
                      EXPECT_EQ(QPointF(XX0, YY0), QPointF(0, 0));
                      // Closes the pad and so lets MNUSLIDE_Action return to the checks below.
                      w.Command8_Action();
                  });
    w.MNUSLIDE_Action();
    EXPECT_EQ(KK, 0.0f);
    EXPECT_FALSE(ControlVisible(w.control("Panel3D9")));
    EXPECT_TRUE(w.canvas("Imagex1")->isEnabled());
    EXPECT_TRUE(w.Command1()->isEnabled());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Icon Positions");
    EXPECT_EQ(services.messages[0].code, 48);
}

}  // namespace
}  // namespace pq
