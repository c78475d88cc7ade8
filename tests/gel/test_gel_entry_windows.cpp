// The gel results' value entry windows under a user's hands: a double-click
// on a results cell opens its entry window over the gel window, active, with
// the keyboard in its field; on a 96-dot blot the double-click, the arrow
// keys and the scroll arrows reach the row the user means.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "common/window_helpers.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "main_window/ibvwindow.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "support/scripted_services.h"
#include "gel_click.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace pq {
namespace {

// A dot blot of 8 rows by 12 columns on a light ground: dot r, c (from 0)
// is a square of 12 pixels, darker along the dilution series.
constexpr int kBlotRows = 8, kBlotColumns = 12, kBlotPitch = 30, kBlotMargin = 12, kDotSide = 12;

QImage DrawDotBlot() {
    QImage image(kBlotMargin * 2 + kBlotColumns * kBlotPitch, kBlotMargin * 2 + kBlotRows * kBlotPitch,
                 QImage::Format_RGB32);
    image.fill(qRgb(240, 240, 240));
    for (int r = 0; r < kBlotRows; ++r)
        for (int c = 0; c < kBlotColumns; ++c) {
            const int v = 240 - 15 * (c + 1) - 2 * r;
            const int left = kBlotMargin + c * kBlotPitch + 9, top = kBlotMargin + r * kBlotPitch + 9;
            for (int y = top; y < top + kDotSide; ++y)
                for (int x = left; x < left + kDotSide; ++x) image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

// The box of dot n (from 1, row by row) around its square.
QRect DotBox(int n) {
    const int r = (n - 1) / kBlotColumns, c = (n - 1) % kBlotColumns;
    return {kBlotMargin + c * kBlotPitch + 3, kBlotMargin + r * kBlotPitch + 3, 24, 24};
}

bool EntryWindowWaiting() { return IBVwindow::exists() && IBVwindow::instance().isVisible() && KK == 0; }

class GelEntryWindows : public ::testing::Test {
protected:
    void SetUp() override {
        GSM = 3, GSQ = 1, GLL = 1, GLW = 1, GNEG = 0, GCT = 2, GCA = 1, GBEER = 1, GRS = 1, GDELAY = 0, PGLP = 0;
        FV9 = 30, FV10 = 40, FV11 = 760, FV12 = 560, FV9A = 0;
        DHEIGHT3 = 0;
        NUMFOR = 0;
        EFLAG = 0;
        // The real input box, as the program installs it at start-up.
        SetInputBoxWindow(ShowIBVwindow);
    }
    void TearDown() override {
        SetInputBoxWindow(nullptr);
        w.ChooseGelMode = nullptr;
        test::CancelPendingActions();
    }

    // A dot-blot session on the 96 dots; `results` runs in the results wait,
    // then the main button leaves.
    void BlotSession(const std::function<void()>& results, bool leaveByButton = true) {
        w.ChooseGelMode = [] {
            GSM = 3, GSQ = 1, GNEG = 0, GLL = 1, GCT = 2;
            DUMCT4 = 2;
            DHV2 = 0;
        };
        reached = false;
        w.OpenOnPicture(std::make_shared<const Picture>(DrawDotBlot()), QStringLiteral("blot.png"), [&] {
            for (int i = 1; i <= kBlotRows * kBlotColumns; ++i) {
                const QRect b = DotBox(i);
                GBOXL(i) = b.left(), GBOXT(i) = b.top(), GBOXR(i) = b.right(), GBOXB(i) = b.bottom();
                w.AddBoxControls(i);
            }
            DINDEX = kBlotRows * kBlotColumns + 1;
            test::ActWhen([&] { return w.ResultsWaitDepth == 1; }, [&] {
                reached = true;
                w.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
                results();
                if (leaveByButton && !w.isClosed()) w.Command1()->click();
            }, 60000);
            w.DigitizeBoxes();
            EFLAG = 1;
        });
        DoEvents(0);
        EXPECT_TRUE(reached);
    }

    // The screen point of a cell's centre and the widget under it there.
    QPoint CellCentre(int row, int column) {
        ListBox* g = w.Grid2();
        const QRect cell = g->visualRect(g->model()->index(row, column));
        return g->viewport()->mapToGlobal(cell.center());
    }
    static QWidget* Under(QPoint global) { return QApplication::widgetAt(global); }

    // A double-click where the user points, answered in the entry window by
    // typing `typed` and Return; returns the title the window showed.
    QString DoubleClickAndType(QPoint global, const QString& typed, const std::function<void()>& meanwhile = {}) {
        QString title;
        test::ActWhen(EntryWindowWaiting, [&] {
            if (meanwhile) meanwhile();
            IBVwindow& box = IBVwindow::instance();
            title = box.windowTitle();
            test::WaitFor([&box] { return QApplication::activeWindow() == &box; });
            EXPECT_EQ(QApplication::activeWindow(), &box) << "the entry window is the active window";
            ASSERT_NE(box.windowHandle(), nullptr);
            EXPECT_EQ(box.windowHandle()->transientParent(), w.windowHandle())
                << "the entry window belongs to the gel window and stands above it";
            auto* edit = box.controlAs<QLineEdit>(QStringLiteral("IBVedit"));
            EXPECT_EQ(QApplication::focusWidget(), edit) << "the keyboard is in the entry field";
            EXPECT_EQ(QApplication::activeModalWidget(), &box) << "the gel window takes no input meanwhile";
            QWidget* keys = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &box;
            QTest::keyClicks(keys, typed);
            QTest::keyClick(keys, Qt::Key_Return);
        });
        QWidget* target = Under(global);
        EXPECT_NE(target, nullptr);
        if (target == nullptr) return title;
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(global));
        EXPECT_TRUE(test::WaitFor([] { return !EntryWindowWaiting(); }));
        EXPECT_TRUE(test::WaitFor([this] { return QApplication::activeWindow() == &w; }))
            << "the keyboard is the gel window's again";
        return title;
    }

    FORMDIG2& w = FORMDIG2::instance();
    test::ScriptedServices services;
    bool reached = false;
};

// Both entry windows of the grid open over the gel window, active and with
// the keyboard in the field; what is typed there becomes the standard.
TEST_F(GelEntryWindows, ValueEntryWindowsOpenOverTheGelWindowAndTakeTheTyping) {
    BlotSession([&] {
        ListBox* g = w.Grid2();
        ASSERT_TRUE(g->isVisible());
        ASSERT_EQ(g->ListCount(), 97);
        EXPECT_EQ(DoubleClickAndType(CellCentre(0, 2), QStringLiteral("2.5")), QStringLiteral("Enter Concentration Value"));
        EXPECT_EQ(SEGCONC(1), 2.5f);
        EXPECT_EQ(SEGCONCI(1), 1);
        EXPECT_EQ(g->Cell(0, 2), QStringLiteral("2.5*"));
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        DoEvents(0);
        EXPECT_EQ(DoubleClickAndType(CellCentre(0, 5), QStringLiteral("66")), QStringLiteral("Enter Mol Weight Value"));
        EXPECT_EQ(SEGMW(1), 66.0f);
        EXPECT_EQ(g->Cell(0, 5), QStringLiteral("66*"));
        // The keyboard is the gel window's again.
        EXPECT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &w; }));
    });
}

// Only "0" and "99999" typed into a concentration erase its standard; zero
// spelt otherwise is a standard of value 0, marked "0*".
TEST_F(GelEntryWindows, ZeroSpeltOtherwiseIsAConcentrationStandardOfValueZero) {
    BlotSession([&] {
        ListBox* g = w.Grid2();
        const struct {
            const char* typed;
            int32_t standard;
            const char* cell;
        } cases[] = {{"0.0", 1, "0*"}, {"0", 0, "0"}, {"00", 1, "0*"}, {"99999", 0, "0"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            DoubleClickAndType(CellCentre(0, 2), QString::fromLatin1(c.typed));
            EXPECT_EQ(SEGCONCI(1), c.standard);
            EXPECT_EQ(SEGCONC(1), 0.0f);
            EXPECT_EQ(g->Cell(0, 2), QString::fromLatin1(c.cell));
        }
    });
}

// A click on the down arrow of the grid's vertical scroll bar, where the
// user finds it.
void ClickScrollArrow(ListBox* g) {
    QScrollBar* bar = g->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum(), option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = bar->singleStep(), option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
    ASSERT_FALSE(arrow.isEmpty());
    const QPoint global = bar->mapToGlobal(arrow.center());
    QWidget* under = QApplication::widgetAt(global);
    ASSERT_EQ(under, bar) << "the arrow is not covered";
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFromGlobal(global));
}

// The first row the grid shows whole.
int FirstShownRow(ListBox* g) { return g->rowAt(1); }

// On 96 dots: a double-click edits the row under the pointer, a click on the
// scroll arrow moves the grid one row, an arrow key moves the selection one
// row and keeps it in view; values typed into rows 1, 13, 50 and 96 read back
// from those rows and nowhere else.
TEST_F(GelEntryWindows, OnA96DotBlotEveryWayToARowReachesThatRow) {
    BlotSession([&] {
        ListBox* g = w.Grid2();
        ASSERT_EQ(g->ListCount(), 97);
        const auto enterAtTopRow = [&](int expectRow, const QString& value) {
            const int row = FirstShownRow(g);
            EXPECT_EQ(row, expectRow);
            DoubleClickAndType(CellCentre(row, 2), value);
        };
        enterAtTopRow(0, QStringLiteral("1"));
        for (int step = 1; step <= 12; ++step) {
            ClickScrollArrow(g);
            ASSERT_EQ(FirstShownRow(g), step) << "one row per click";
        }
        enterAtTopRow(12, QStringLiteral("13"));
        // A click selects row 13; 37 presses of Down take the selection to row 50.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                          g->viewport()->mapFromGlobal(CellCentre(12, 0)));
        ASSERT_EQ(g->ListIndex(), 12);
        for (int step = 1; step <= 37; ++step) {
            QWidget* keys = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w;
            QTest::keyClick(keys, Qt::Key_Down);
            ASSERT_EQ(g->ListIndex(), 12 + step) << "one row per key";
            ASSERT_TRUE(g->viewport()->rect().contains(g->visualRect(g->model()->index(12 + step, 2)).center()))
                << "the selected row stays in view";
        }
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w, Qt::Key_Up);
        EXPECT_EQ(g->ListIndex(), 48);
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w, Qt::Key_Down);
        ASSERT_EQ(g->ListIndex(), 49);
        DoubleClickAndType(CellCentre(49, 2), QStringLiteral("50"));
        // The arrow takes the grid to its last row; the double-click finds it there.
        const auto lastRowShown = [&] {
            return g->viewport()->rect().contains(g->visualRect(g->model()->index(95, 2)));
        };
        for (int clicks = 0; !lastRowShown() && clicks < 100; ++clicks) {
            const int top = FirstShownRow(g);
            ClickScrollArrow(g);
            ASSERT_EQ(FirstShownRow(g), top + 1) << "one row per click";
        }
        ASSERT_TRUE(lastRowShown());
        DoubleClickAndType(CellCentre(95, 2), QStringLiteral("96"));
        for (const int row : {0, 12, 49, 95}) {
            EXPECT_EQ(SEGCONCI(row + 1), 1) << row;
            EXPECT_EQ(SEGCONC(row + 1), float(row + 1)) << row;
            EXPECT_EQ(g->Cell(row, 2), QString::number(row + 1) + QStringLiteral("*")) << row;
        }
        int standards = 0;
        for (int32_t i = 1; i <= 96; ++i) standards += SEGCONCI(i);
        EXPECT_EQ(standards, 4) << "no value landed on another row";
    });
}

// Seen once by a user: after Calib Conc., double-clicks on Concentration
// cells and Show Grid, the results buttons stopped answering while the menu
// still worked. The sequence again and again, with pauses of several lengths
// between the steps: every button answers every time.
TEST_F(GelEntryWindows, ResultsButtonsAnswerAfterCurveViewAndEntries) {
    BlotSession([&] {
        ListBox* g = w.Grid2();
        const auto click = [&](const char* name) { test::ClickOnControl(w, w.control(QString::fromLatin1(name))); };
        int value = 0;
        for (const int pause : {0, 15, 60, 150}) {
            SCOPED_TRACE(pause);
            click("GTool3C3");  // Calib Conc.
            ASSERT_EQ(GCOUNT2, 1) << "Calib Conc. answers";
            DoEvents(pause);
            for (const int row : {0, 1}) {
                ++value;
                // The row is brought into view from the keyboard.
                QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w,
                                row == 0 ? Qt::Key_Up : Qt::Key_Down);
                ASSERT_EQ(g->ListIndex(), row);
                DoubleClickAndType(CellCentre(row, 2), QString::number(value));
                EXPECT_EQ(GCOUNT2, 1);
                EXPECT_EQ(SEGCONC(row + 1), float(value));
                DoEvents(pause);
            }
            click("GTool3C3");  // Show Grid
            ASSERT_EQ(GCOUNT2, 0) << "Show Grid answers";
            DoEvents(pause);
            // Save to File asks first which columns to save, in a panel over
            // the window: while it is open the results buttons only beep. Its
            // Cancel closes it.
            test::ActWhen([&] { return ControlVisible(w.control(QStringLiteral("PANGELCOL"))); }, [&] {
                QWidget* panel = w.control(QStringLiteral("PANGELCOL"));
                EXPECT_TRUE(w.client()->rect().contains(QRect(panel->mapTo(w.client(), QPoint(0, 0)), panel->size())))
                    << "the user sees the panel whole";
                click("PANGELB2");
            });
            click("GTool3C2");  // Save to File
            EXPECT_FALSE(ControlVisible(w.control(QStringLiteral("PANGELCOL"))));
            DoEvents(pause);
            click("GTool3C3");
            EXPECT_EQ(GCOUNT2, 1) << "Calib Conc. answers again";
            click("GTool3C3");
            EXPECT_EQ(GCOUNT2, 0);
            EXPECT_TRUE(g->isVisible());
        }
        // Backup to Dots takes the window back to drawing; the menu then ends the session.
        test::ActWhen([&] { return GCOUNT == 0 && w.passDepth() == 1 && KK == 0; }, [&] { w._MNUEX_Action(); }, 20000);
        click("GTool3C5");
        EXPECT_EQ(GCOUNT, 0) << "Backup to Dots answers";
    }, false);
}

}  // namespace
}  // namespace pq

namespace pq {
namespace {

// For a person with a window manager: the session waits in the results
// stage for a double-click given from outside (xdotool) on the printed
// point, and reports what the entry window got.
TEST_F(GelEntryWindows, UnderAWindowManager) {
    if (qEnvironmentVariableIsEmpty("PQ_GEL_ENTRY_LOOK")) GTEST_SKIP() << "set PQ_GEL_ENTRY_LOOK to try it by hand";
    BlotSession([&] {
        for (int row = 0; row < 2; ++row) {
            const QPoint at = CellCentre(row, 2);
            std::printf("[ look ] double-click at %d %d (gel window id 0x%llx)\n", at.x(), at.y(),
                        static_cast<unsigned long long>(w.winId()));
            std::fflush(stdout);
            test::WaitFor([row] { return SEGCONCI(row + 1) == 1; });
            std::printf("[ look ] row %d: %s\n", row + 1, qPrintable(w.Grid2()->Cell(row, 2)));
            std::fflush(stdout);
        }
    });
}

}  // namespace
}  // namespace pq
