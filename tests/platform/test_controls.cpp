// The canvas, the list box grid and the timer.
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "support/scripted_services.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pq {
namespace {

// Each call makes a new Picture, so two calls with equal arguments give handles that compare
// unequal though their pixels match. The first canvas test relies on this.
PictureHandle Filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return std::make_shared<const Picture>(image);
}

// What was drawn is read back in two ways: grab() gives what the widget paints on screen, Pixel()
// what the canvas holds. Both have to agree after the widget has been hidden and shown.
TEST(Canvas, DrawingPersistsOverTheBackdropUntilErased) {
    QWidget window;
    window.resize(60, 40);
    auto* canvas = new Canvas(&window);
    canvas->setGeometry(0, 0, 40, 30);
    const PictureHandle blue = Filled({40, 30}, Qt::blue);
    canvas->SetBackdrop(blue);
    EXPECT_EQ(canvas->Backdrop(), blue);
    EXPECT_NE(canvas->Backdrop(), Filled({40, 30}, Qt::blue));  // identity, not pixels

    // Colours are 0xRRGGBB. The rectangle covers 5 to 14 in both directions, so (7, 7) lies inside
    // it and (20, 20) outside, where the blue backdrop has to show through.
    canvas->graphics().ForeColor = 0xFF0000;
    canvas->graphics().FillRect(5, 5, 10, 10);
    canvas->graphics().SetPixel(30, 20, 0x00FF00);
    window.show();
    // Hiding and showing the canvas makes it paint anew, so the red square can appear in the grab
    // only if the canvas kept the drawing itself.
    canvas->hide();
    canvas->show();
    const QImage shown = canvas->grab().toImage();
    // QImage::pixel() returns the alpha in its top byte; the mask drops it so that the value
    // compares with a plain 0xRRGGBB.
    EXPECT_EQ(shown.pixel(7, 7) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(20, 20) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(canvas->Pixel(7, 7), 0xFF0000u);
    EXPECT_EQ(canvas->Pixel(30, 20), 0x00FF00u);
    EXPECT_EQ(canvas->graphics().Pixel(20, 20), 0x0000FFu);

    // Refresh(true) erases the drawing but leaves the backdrop, so (7, 7) turns from red to blue.
    // Only when the backdrop is taken away too does the white ground appear.
    canvas->Refresh(true);
    EXPECT_EQ(canvas->Pixel(7, 7), 0x0000FFu);
    canvas->SetBackdrop(nullptr);
    EXPECT_EQ(canvas->Pixel(7, 7), 0xFFFFFFu);
}

// A redraw that lets the event loop run between clearing and drawing holds
// the screen: it shows the drawing as it was until the hold ends, then the
// new one. A canvas that keeps no cleared drawing shows its clearing at once.
TEST(Canvas, AHeldScreenShowsTheClearedDrawingUntilTheHoldEnds) {
    for (const bool keeps : {true, false}) {
        QWidget window;
        window.resize(60, 40);
        auto* canvas = new Canvas(&window);
        canvas->setGeometry(0, 0, 40, 30);
        canvas->SetBackdrop(Filled({40, 30}, Qt::blue));
        canvas->SetKeepsClearedDrawing(keeps);
        canvas->graphics().SetPixel(7, 7, 0xFF0000);
        window.show();
        // Grabs the canvas afresh on every call, so it tells what the screen shows at that moment,
        // while canvas->Pixel() tells what has been drawn. Under a hold the two may differ.
        auto shown = [&](int x, int y) { return canvas->grab().toImage().pixel(x, y) & 0xFFFFFF; };
        EXPECT_EQ(shown(7, 7), 0xFF0000u);
        {
            // Two holds on one canvas have to nest. Both end at the closing brace, inner first, so
            // the checks after the block see the screen once the last hold has gone.
            const ScreenHeld outer(*canvas);
            const ScreenHeld inner(*canvas);
            canvas->Refresh(true);
            // Runs the event loop at the worst moment, after the clearing and before the new
            // drawing, when a pending repaint could put the half-made picture on screen.
            DoEventsOnce();
            canvas->graphics().SetPixel(20, 20, 0x00FF00);
            EXPECT_EQ(canvas->Pixel(7, 7), 0x0000FFu) << keeps;  // the drawing is cleared
            EXPECT_EQ(canvas->Pixel(20, 20), 0x00FF00u) << keeps;
            // With the cleared drawing kept, the screen still has the old red at (7, 7) and blue
            // at (20, 20). Without it, the clearing and the new green pixel are visible at once.
            EXPECT_EQ(shown(7, 7), keeps ? 0xFF0000u : 0x0000FFu);
            EXPECT_EQ(shown(20, 20), keeps ? 0x0000FFu : 0x00FF00u);
        }
        EXPECT_EQ(shown(7, 7), 0x0000FFu) << keeps;
        EXPECT_EQ(shown(20, 20), 0x00FF00u) << keeps;
        // Once shown, a clearing under no hold shows at once.
        canvas->Refresh(true);
        EXPECT_EQ(shown(20, 20), 0x0000FFu) << keeps;
    }
}

TEST(Canvas, PicturesDrawOnlyWhereTheSourceLiesInsideThePicture) {
    struct Case {
        QRect destination, source;
        QList<QPoint> green, untouched;
    };
    // In the first case the source spans -5 to 14 but the picture only 0 to 9. Source 0 lands on
    // destination 5, so 5 to 14 turn green while 4 and 15 stay white. In the second, ten pixels
    // stretch over 20 to 39, so 19 and 40 lie just outside.
    const QList<Case> cases = {
        // 1:1 with the source hanging over the picture's top-left corner.
        {{0, 0, 20, 20}, {-5, -5, 20, 20}, {{5, 5}, {14, 14}}, {{4, 4}, {15, 15}}},
        // The whole picture stretched to twice its size.
        {{20, 0, 20, 20}, {0, 0, 10, 10}, {{20, 0}, {39, 19}}, {{19, 0}, {40, 0}}},
    };
    const PictureHandle green = Filled({10, 10}, Qt::green);
    for (const Case& c : cases) {
        // A new canvas for each case has no backdrop and no earlier drawing, so an untouched pixel
        // reads as white.
        Canvas canvas;
        canvas.resize(50, 30);
        const QRect d = c.destination, s = c.source;
        canvas.graphics().DrawPicture(*green, d.x(), d.y(), d.width(), d.height(), s.x(), s.y(), s.width(),
                                      s.height());
        for (QPoint p : c.green) EXPECT_EQ(canvas.Pixel(p.x(), p.y()), 0x00FF00u) << p.x() << "," << p.y();
        for (QPoint p : c.untouched) EXPECT_EQ(canvas.Pixel(p.x(), p.y()), 0xFFFFFFu) << p.x() << "," << p.y();
    }
}

TEST(Canvas, APressTakenByMouseDownBringsItsDragAndRelease) {
    for (bool takes : {true, false}) {
        QWidget window;
        window.resize(100, 100);
        auto* canvas = new Canvas(&window);
        canvas->setGeometry(10, 20, 50, 50);
        QStringList log;
        // Makes a handler that logs its label and position. It returns nothing, so MouseDown,
        // which must answer whether it takes the press, wraps it below.
        auto note = [&log](const char* what) {
            return [&log, what](int x, int y) { log.append(QStringLiteral("%1 %2,%3").arg(what).arg(x).arg(y)); };
        };
        canvas->MouseDown = [&, takes](int x, int y) {
            note("down")(x, y);
            return takes;
        };
        canvas->MouseDrag = note("drag");
        canvas->MouseUp = note("up");
        window.show();
        // Positions are the canvas's own: it stands at (10, 20) in the window, yet the log must
        // say 5,6.
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(5, 6));
        QTest::mouseMove(canvas, QPoint(8, 9));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(8, 9));
        const QStringList expected =
            takes ? QStringList({"down 5,6", "drag 8,9", "up 8,9"}) : QStringList({"down 5,6"});
        EXPECT_EQ(log, expected) << "takes " << takes;
    }
}

TEST(ListBox, ColumnWidthsFromText) {
    struct Case {
        const char* text;
        int columns, available;
        QList<int> widths;
    };
    // "60,40%,*" over 300 gives 60, then 120, then the 120 left. "50, 2*, *" over 350 shares the
    // remaining 300 as 200 and 100. Columns the text leaves out count as "*", so "10" over 110
    // gives 50 to each of the other two. Percentages adding up to 103 are not scaled back, and a
    // "*" with nothing left gets 0, not a negative width.
    const QList<Case> cases = {
        {"60,40%,*", 3, 300, {60, 120, 120}},
        {"24%,22%,22%,35%", 4, 200, {48, 44, 44, 70}},
        {"50, 2*, *", 3, 350, {50, 200, 100}},
        {"10", 3, 110, {10, 50, 50}},
        {"", 2, 100, {50, 50}},
        {"300,*", 2, 200, {300, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnWidthsFromText(c.text, c.columns, c.available), c.widths) << c.text;
}

TEST(ListBox, HeadingPressReturningTrueKeepsTheRowsUnsorted) {
    for (bool veto : {true, false}) {
        ListBox list;
        list.resize(200, 120);
        list.SetColumnCount(2);
        list.SetHasHeading(true);
        for (const char* text : {"b", "a", "c"}) list.AddRow({text});
        int pressed = -1;
        // The handler runs in both rounds; its answer decides whether the list goes on to sort by
        // that column.
        list.HeaderPressed = [&](int column) {
            pressed = column;
            return veto;
        };
        list.show();
        QHeaderView* header = list.horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
        EXPECT_EQ(pressed, 0);
        const QStringList rows = {list.Cell(0, 0), list.Cell(1, 0), list.Cell(2, 0)};
        EXPECT_EQ(rows, veto ? QStringList({"b", "a", "c"}) : QStringList({"a", "b", "c"})) << "veto " << veto;
    }
}

TEST(ListBox, CellClickTakenSelectsNothing) {
    for (bool taken : {true, false}) {
        ListBox list;
        list.resize(200, 120);
        list.SetColumnCount(2);
        list.AddRow({"x", "1"});
        list.AddRow({"y", "2"});
        // Starts outside the grid, so a handler that never ran cannot pass for a click on a cell.
        // The point holds the column as x and the row as y.
        QPoint cell{-1, -1};
        list.CellClick = [&](int row, int column, int, int) {
            cell = {column, row};
            return taken;
        };
        list.show();
        const QRect second = list.visualRect(list.model()->index(1, 1));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
        EXPECT_EQ(cell, QPoint(1, 1));
        EXPECT_EQ(list.ListIndex(), taken ? -1 : 1) << "taken " << taken;
    }
}

TEST(ListBox, SelectedRowsFromCode) {
    ListBox list;
    list.SetColumnCount(1);
    for (int i = 0; i < 4; ++i) list.AddRow({QString::number(i)});
    list.SetSelected(1, true);
    list.SetSelected(2, true);  // one row at a time
    EXPECT_EQ(QList<bool>({list.Selected(1), list.Selected(2)}), QList<bool>({false, true}));

    // With selection type 1 several rows can be selected together. Row 2 is still selected from
    // before, so it has to be switched off to leave just 0 and 3, and ListIndex() then gives the
    // lower of them.
    list.SetSelectionType(1);
    list.SetSelected(0, true);
    list.SetSelected(3, true);
    list.SetSelected(2, false);
    EXPECT_EQ(QList<bool>({list.Selected(0), list.Selected(1), list.Selected(2), list.Selected(3)}),
              QList<bool>({true, false, false, true}));
    EXPECT_EQ(list.ListIndex(), 0);
}

TEST(Timer, RepeatsInsideAWaitUntilItsModeIsZero) {
    Timer timer;
    int ticks = 0;
    timer.Action = [&] { ++ticks; };
    timer.SetPeriod(10);
    timer.SetMode(2);
    // The later checks count on from here, so the test stops if the timer never reaches three
    // ticks.
    ASSERT_TRUE(test::WaitFor([&] { return ticks >= 3; }));
    timer.SetMode(0);
    const int stopped = ticks;
    // Five periods of 10 ms pass, enough for a timer still running to show itself.
    DoEvents(50);
    EXPECT_EQ(ticks, stopped);

    timer.SetMode(1);  // one tick, then off
    DoEvents(80);
    EXPECT_EQ(ticks, stopped + 1);
    EXPECT_EQ(timer.Mode(), 0);
}

}  // namespace
}  // namespace pq
