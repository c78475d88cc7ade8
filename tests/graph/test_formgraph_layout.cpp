// The graph window as built from its table, and its control layout at the
// minimum size and at a larger one.
#include "graph/formgraph_layout.h"
#include "graph/graph_view.h"
#include "formgraph_fixture.h"
#include "platform/canvas.h"
#include "platform/shapes.h"
#include "support/layout_check.h"

namespace pq::test {
namespace {

using FormGraphLayoutTest = FormGraphTest;

// Checks the window as constructed, before LayoutControls has run. That is why the height is still
// the table's 356 and not the 401 that layout enforces as a minimum.
TEST_F(FormGraphLayoutTest, EveryControlStandsWhereItsTableRowSays) {
    FORMGRAPH& w = FORMGRAPH::instance();
    ExpectControlsMatchTable(w, FormGraphLayout());
    EXPECT_EQ(w.windowTitle(), "PLOTQUARRY [Graph]");
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(545, 356));
    EXPECT_NE(w.menuBarWidget(), nullptr);
    EXPECT_EQ(w.timer("Timer1")->Period(), 100);
    EXPECT_EQ(w.timer("Timer2")->Period(), 500);
    // Panels come after the main face, and the colour panel last.
    const QList<ControlRow>& table = FormGraphLayout();
    EXPECT_EQ(table.back().name, "Panel3D7Rt");
    for (const QString& panel : GraphPanelNames()) EXPECT_TRUE(w.panel(panel)->isHidden()) << panel.toStdString();
    // The design puts the default choices of the smooth panel on.
    for (const char* on : {"SMOOTHB1", "SMOOTHB13", "SMOOTHB16"}) EXPECT_TRUE(w.radio(on)->Value()) << on;
    for (const char* off : {"SORTB1", "LEASTB1", "TRANSB1", "SLOG1", "Option3D1", "OPTIONC1"})
        EXPECT_FALSE(w.radio(off)->Value()) << off;
}

// Expected bounds of one control, as left, top, width and height, at the minimum size and at the
// larger one.
struct Place {
    const char* name;
    QRect at545x401;
    QRect at801x601;
};

// From 545 x 401 to 801 x 601 the window gains 256 by 200. The frame takes up all of it (438 to
// 694, 305 to 505), controls at the right edge move by 256, those centred under or above the
// canvas by half of that, 128, and the row below the canvas moves down 200. The panels at the top
// left stay put.
TEST_F(FormGraphLayoutTest, LayoutPlacesTheControlsForTheWindowSize) {
    const Place places[] = {
        {"Panel3D6", {99, 71, 438, 305}, {99, 71, 694, 505}},
        {"Picture1", {103, 75, 430, 297}, {103, 75, 686, 497}},
        {"Command12", {226, 379, 76, 19}, {354, 579, 76, 19}},
        {"Command13", {334, 379, 76, 19}, {462, 579, 76, 19}},
        {"Panel3D5", {305, 378, 26, 21}, {433, 578, 26, 21}},
        {"Command14", {270, 51, 23, 19}, {398, 51, 23, 19}},
        {"Command15", {295, 51, 21, 19}, {423, 51, 21, 19}},
        {"Command16", {320, 51, 21, 19}, {448, 51, 21, 19}},
        {"Command17", {343, 51, 21, 19}, {471, 51, 21, 19}},
        {"Label1", {99, 381, 90, 14}, {99, 581, 90, 14}},
        {"Label2", {437, 381, 90, 14}, {693, 581, 90, 14}},
        {"Label3", {4, 362, 90, 14}, {4, 562, 90, 14}},
        {"Label4", {4, 71, 90, 14}, {4, 71, 90, 14}},
        {"Panel3D4", {375, 3, 162, 65}, {631, 3, 162, 65}},
        {"Panel3D4t", {378, 5, 156, 61}, {634, 5, 156, 61}},
        {"Panel3D1", {99, 3, 160, 21}, {99, 3, 160, 21}},
        {"Panel3D2", {99, 25, 160, 21}, {99, 25, 160, 21}},
        {"Panel3D3", {99, 47, 160, 21}, {99, 47, 160, 21}},
    };
    FORMGRAPH& w = FORMGRAPH::instance();
    // 500 x 350 is deliberately too small in both directions, so layout has to grow the window
    // back to 545 x 401 before placing anything.
    for (QSize size : {QSize(500, 350), QSize(801, 601)}) {
        const bool small = size.width() < 545;
        SCOPED_TRACE(small ? "shrunk below the minimum" : "801 x 601");
        w.SetSize(size.width(), size.height());
        w.LayoutControls();
        EXPECT_EQ(QSize(w.Width(), w.Height()), small ? QSize(545, 401) : size);
        for (const Place& p : places) EXPECT_EQ(Bounds(w.control(p.name)), small ? p.at545x401 : p.at801x601) << p.name;
        // The function buttons: a column centred on the frame, DTOTAL high.
        const int pitch = small ? 21 : 39, command6 = small ? 213 : 304;
        // Command6 is the middle of the eleven buttons. At the small size its centre is 213 + 21 /
        // 2 = 223.5, the same as the frame's, 71 + 305 / 2. The others step away by DTOTAL plus a
        // gap of 2, so Command1 starts at 213 - 5 x 23 = 98.
        EXPECT_EQ(DTOTAL, float(pitch));
        for (int i = 1; i <= 11; ++i)
            EXPECT_EQ(Bounds(w.Command(i)), QRect(6, command6 + (i - 6) * (pitch + 2), 90, pitch)) << i;
    }
}

TEST_F(FormGraphLayoutTest, BackdropGivesWayToThePlainColourOnceTheWindowOutgrowsIt) {
    FORMGRAPH& w = FORMGRAPH::instance();
    w.SetSize(545, 401);
    w.LayoutControls();
    EXPECT_TRUE(w.HasBackdrop());
    w.SetSize(900, 401);
    w.LayoutControls();
    EXPECT_FALSE(w.HasBackdrop());
    EXPECT_EQ(static_cast<Canvas*>(w.client())->BackColor(), 0x2F7082);
    // Losing the backdrop is one-way: returning to a size it once covered must not bring it back.
    // The order of the three sizes is therefore the point of the test.
    w.SetSize(545, 401);
    w.LayoutControls();
    EXPECT_FALSE(w.HasBackdrop());
}

// At this size the canvas centre is x = 103 + 430 / 2 = 318 and y = 75 + 297 / 2 = 223.5. A panel
// of even height therefore falls on a half pixel, and the expected corner has it rounded down.
TEST_F(FormGraphLayoutTest, PanelsAreCentredOverTheCanvasWithHalfPixelsDropped) {
    FORMGRAPH& w = FORMGRAPH::instance();
    w.SetSize(545, 401);
    w.LayoutControls();
    const std::pair<const char*, QPoint> expected[] = {
        {"PANSORT", {235, 157}}, {"PANEDIT", {231, 146}}, {"Panel3D7", {75, 50}}};
    for (const auto& [name, corner] : expected) {
        w.PlacePanel(w.panel(name));
        EXPECT_EQ(ControlWindowPos(w.panel(name)), corner) << name;
    }
    // Everything in a panel moves with it.
    EXPECT_EQ(ControlWindowPos(w.control("SORTC1")), QPoint(235 + 10, 157 + 97));
    EXPECT_EQ(ControlWindowPos(w.control("Panel3D7Rt")), QPoint(75 + 5, 50 + 3));
}

}  // namespace
}  // namespace pq::test
