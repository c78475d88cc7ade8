// The step-wise set-up on the sample graphs, driven as a user drives it: the
// crosshair moved with presses and arrow keys, OK by Return, values typed
// into the value field, Backup from the menu bar.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "digitizer/formdig_stepwise.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/menus.h"
#include "platform/picture/loader.h"
#include "support/input_box_script.h"
#include "support/sample_chooser_script.h"
#include "support/scripted_services.h"
#include "tutorial/formdem1.h"
#include "digitizer_start.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using StepwiseRedispatch = test::ProgramStartTest;

QAction* FindAction(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions) {
        if (a->text() == text) return a;
        if (a->menu() != nullptr)
            if (QAction* inner = FindAction(a->menu()->actions(), text)) return inner;
    }
    return nullptr;
}

bool Shown(const QWidget* c) { return c != nullptr && ControlVisible(c); }

// One scripted answer: done once `ready` holds.
struct Act {
    std::function<bool()> ready;
    std::function<void()> act;
    bool optional = false;  // may be left unused when the session ends
};

class Stepwise : public test::DigitizerStartTest {
protected:
    void SetUp() override {
        const uint32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int i = 0; i < 16; ++i) QBColor(i) = colours[i];
        D1COL1 = 12, D1COL2 = 12, D1COL3 = 1;
        fileroot = test::ProgramFolder();
        SHOWLOOP = 0, PR = 1, NUMFOR = 0, MNUM = 30000, XDELAY = 0;
        SETM = 2, PS = 1, PA = 1, LL = 1, LD = 1, LA = 1, RS = 1, GREM = 1, MLM = 3, PAM = 1, DLM = 0;
        NUM = NUMOLD = 0, EFLAG = 0, KK = 0, DUMCT9 = DUMCT13 = DUMCT6 = 0, DTOTAL = 0;
        DI = QStringLiteral("D");
        DEMOVAR1 = 0;
        connect();
    }
    void TearDown() override {
        timer.stop();
        if (FORMDIG::exists()) w().Close();
        DoEvents(0);
    }
    FORMDIG& w() { return FORMDIG::instance(); }

    // The window open on sample `k` with scan mode `sm2` (family `sm`) and
    // colour type `ct` laid out for the step-wise set-up.
    void open(int k, int32_t sm2, int32_t sm, int32_t ct) {
        const QString path = test::ProgramFolder() + SampleImageFiles()[k - 1];
        const PictureLoad loaded = LoadPictureFile(path);
        ASSERT_NE(loaded.picture, nullptr);
        FV5 = 20, FV6 = 20, FV7 = 900, FV8 = 700;
        SM2 = sm2, SM = sm, CT = ct, ICT = ct;
        w().OpenOnPicture(loaded.picture, path);
        DoEvents(50);
        PCXNAME = path;
        DTOTAL = 0;
        VX = iWidth / 2, VY = iDepth / 2;
        w().DCMOVE2();
    }

    // ---- The script ----
    void connect() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (busy) return;
            busy = true;
            leaveStep();
            busy = false;
            if (acts.empty()) return;
            if (!acts.front().ready()) return;
            busy = true;
            Act a = std::move(acts.front());
            acts.pop_front();
            a.act();
            busy = false;
        });
        timer.start(5);
    }
    // The key wait of step `n` (not a value entry, a measurement, the tilt
    // panel or the pause-bar placement).
    bool waitingAt(int n) {
        if (!FORMDIG::exists() || DTOTAL != static_cast<float>(n) || KK != 0) return false;
        const QString caption = w().Panel3D1()->Caption();
        return !Shown(w().Text1()) && !Shown(w().Panel3D5()) && !caption.startsWith(QStringLiteral("Please Wait")) &&
               !caption.contains(QStringLiteral("Pause Bar"));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        services.modifiers = mods;
        QTest::keyClick(&w(), k, mods);
        services.modifiers = Qt::NoModifier;
    }
    // The crosshair onto image pixel (x, y): a press near it, then the arrow keys.
    void moveTo(int x, int y) {
        QTest::mouseClick(w().client(), Qt::LeftButton, Qt::NoModifier, QPoint(ImageToWindowX(x), ImageToWindowY(y)));
        while (VX - x >= 10) key(Qt::Key_Left, Qt::ControlModifier);
        while (x - VX >= 10) key(Qt::Key_Right, Qt::ControlModifier);
        while (VX > x) key(Qt::Key_Left);
        while (VX < x) key(Qt::Key_Right);
        while (VY - y >= 10) key(Qt::Key_Up, Qt::ControlModifier);
        while (y - VY >= 10) key(Qt::Key_Down, Qt::ControlModifier);
        while (VY > y) key(Qt::Key_Up);
        while (VY < y) key(Qt::Key_Down);
        ASSERT_EQ(QPoint(VX, VY), QPoint(x, y));
    }
    // At the wait of step `n`: the crosshair to (x, y), then Return.
    void at(int n, int x, int y) {
        acts.push_back({[this, n] { return waitingAt(n); },
                        [this, n, x, y] {
                            steps << n;
                            moveTo(x, y);
                            key(Qt::Key_Return);
                        }});
    }
    // The value field: `text` typed, then Return; an empty text is Esc.
    void value(const QString& text) {
        acts.push_back({[this] { return FORMDIG::exists() && Shown(w().Text1()) && KK == 0; },
                        [this, text] {
                            if (text.isEmpty()) {
                                QTest::keyClick(w().Text1(), Qt::Key_Escape);
                                return;
                            }
                            w().Text1()->clear();
                            QTest::keyClicks(w().Text1(), text);
                            QTest::keyClick(w().Text1(), Qt::Key_Return);
                        }});
    }
    void axis(int n, int x, int y, const char* v) {
        at(n, x, y);
        value(QString::fromLatin1(v));
    }
    // The Backup item of the menu bar at the wait of step `n`.
    void backup(int n) {
        acts.push_back({[this, n] { return waitingAt(n); },
                        [this, n] {
                            steps << -n;
                            QAction* a = FindAction(w().menuBarWidget()->actions(),
                                                    FORMDIG_menu().item(QStringLiteral("MNUBAC")).Text());
                            ASSERT_NE(a, nullptr);
                            a->trigger();
                        }});
    }
    // Anything at the wait of step `n`.
    void when(int n, std::function<void()> f) {
        acts.push_back({[this, n] { return waitingAt(n); }, [this, n, f] {
                            steps << n;
                            f();
                        }});
    }
    void whenReady(std::function<bool()> ready, std::function<void()> f, bool optional = false) {
        acts.push_back({ready, f, optional});
    }
    // The pause-bar placement ended with OK.
    void pauseBarsDone() {
        whenReady(
            [this] {
                return FORMDIG::exists() && DTOTAL == 10 && KK == 0 &&
                       w().Panel3D1()->Caption().contains(QStringLiteral("Pause Bar"));
            },
            [this] {
                steps << 10;
                QTest::mouseClick(w().Command1(), Qt::LeftButton);
            });
    }
    // "Correct for Tilt" when the tilt panel shows.
    void keepTilt() {
        whenReady([this] { return FORMDIG::exists() && Shown(w().Panel3D5()) && KK == 0; },
                  [this] { key(Qt::Key_Return); });
    }
    // Step 12: the pass left at once (Exit), the accept panel answered with
    // "Accept ... and Return to Main Menu".
    // Step 12: the pass left at once (Exit) when its driver runs; then the
    // bar conversion declined and the accept panel answered with "Accept
    // ... and Return to Main Menu".
    void leaveAtDigitizing() { leaving = true; }
    void leaveStep() {
        if (!leaving || !FORMDIG::exists() || DTOTAL != 12) return;
        if (!steps.endsWith(12)) steps << 12;
        if (Shown(w().Panel3D3())) {
            if (KK != 0) return;
            QTest::mouseClick(w().radio(QStringLiteral("Option3D1")), Qt::LeftButton, {}, {5, 5});
            QTest::mouseClick(w().Command1(), Qt::LeftButton);
        } else if (QWidget* no = w().control(QStringLiteral("BARC2")); no != nullptr && no->isVisible()) {
            QTest::mouseClick(static_cast<QAbstractButton*>(no), Qt::LeftButton);
        } else if (EFLAG != 1 && passRunning()) {
            w().MNUEX_Action();
        }
    }
    // Step 12 with its driver running: a trace (Pause on the command
    // button) or the manual capture.
    bool passRunning() {
        return FORMDIG::exists() && DTOTAL == 12 &&
               (w().Command1()->text() == QLatin1String("Pause") || DUMCT6 == 99 ||
                (Shown(w().Panel3D6()) && w().Panel3D6()->Caption().startsWith(QStringLiteral("Manual"))));
    }
    // The begin point and the four axis points of sample 1, its tilt kept.
    void sampleOneAxes() {
        at(1, 494, 1192);
        axis(2, 250, 1295, "0");
        axis(3, 1663, 1293, "40");
        axis(4, 162, 1295, "0");
        axis(5, 158, 121, "100");
        keepTilt();
    }
    // A standard line on sample 1 up to an upper limit on the lower limit's
    // row, which is refused.
    void upperLimitOnTheLowerLimitsRow() {
        open(1, 1, 1, 1);
        sampleOneAxes();
        at(6, 250, 1258);
        at(7, 1141, 1289);
        at(8, 935, 1289);
    }
    void acceptAndReturn(bool optional = false) {
        whenReady([this] { return FORMDIG::exists() && Shown(w().Panel3D3()) && KK == 0; },
                  [this] {
                      QTest::mouseClick(w().radio(QStringLiteral("Option3D1")), Qt::LeftButton, {}, {5, 5});
                      QTest::mouseClick(w().Command1(), Qt::LeftButton);
                  },
                  optional);
    }
    // Runs the session until it returns; every scripted answer must be used.
    void run() {
        w().StepwiseSetup();
        while (!acts.empty() && acts.front().optional) acts.pop_front();
        EXPECT_TRUE(acts.empty()) << acts.size() << " scripted answers left";
        acts.clear();
    }
    QString cell(int32_t row, int col) { return row < 0 ? QString() : w().Grid1()->Cell(row, col); }
    QPoint icon(const char* name) {
        const QWidget* c = w().control(QString::fromLatin1(name));
        return {ControlLeft(c), ControlTop(c)};
    }
    QPoint twin(const char* name, int dx, int dy) { return icon(name) + QPoint(dx, dy); }

    test::ScriptedServices services;
    test::InputBoxScript input;
    QTimer timer;
    std::deque<Act> acts;
    bool busy = false;
    bool leaving = false;
    QList<int> steps;  // the waits answered: the step, or minus the step for Backup
};

// ---- The order of steps by scan mode ----

struct OrderCase {
    const char* name;
    int sample;
    int32_t sm2, sm, ct, mlm, pam;
    QList<int> expected;  // waits answered, 12 for the pass
};

class StepOrder : public Stepwise, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(StepOrder, FollowsTheScanMode) {
    const OrderCase& c = GetParam();
    MLM = c.mlm, PAM = c.pam;
    open(c.sample, c.sm2, c.sm, c.ct);
    if (c.sample == 1) {
        sampleOneAxes();
        if (c.sm == 3) {
            at(6, 700, 900);
            at(7, 600, 1000);
        } else {
            if (c.sm2 != 6) at(6, 250, 1258);
            if (c.sm == 1) {
                at(7, 1141, 1289);
                at(8, 935, 677);
            }
            if (c.sm2 != 4) at(9, 1221, 1220);
            if (c.sm2 != 6) at(11, 1705, 1258);
        }
    } else if (c.sample == 4) {
        at(1, 231, 372);
        axis(2, 112, 922, "0");
        axis(3, 1712, 922, "8");
        axis(4, 112, 922, "0");
        axis(5, 112, 92, "2.5");
        at(6, 116, 551);
        at(7, 1052, 906);
        at(8, 1609, 177);
        at(9, 424, 194);
        pauseBarsDone();
        at(11, 1708, 227);
    } else if (c.sm == 4) {
        axis(2, 51, 514, "0");
        axis(3, 891, 514, "8");
        axis(4, 53, 514, "0");
        axis(5, 53, 54, "2.5");
    } else {
        input.answers << QStringLiteral("8") << QStringLiteral("0") << QStringLiteral("4") << QStringLiteral("90");
        at(2, 51, 514);
        at(3, 891, 514);
        at(4, 51, 94);
    }
    leaveAtDigitizing();
    run();
    EXPECT_EQ(steps, c.expected);
    if (c.sm2 == 4) {
        EXPECT_EQ(LW, 0);
    }
    if (c.sm == 2) {
        EXPECT_EQ(MINAX, iDepth - 1);
        EXPECT_EQ(MAXAX, -1);
    }
    if (c.sm2 == 6) {
        EXPECT_EQ(QPointF(XAB, YAB), QPointF(158, 121));  // the crosshair after Ymax
    }
    if (c.sm == 5) {
        EXPECT_EQ(w().label(QStringLiteral("Label6"))->Caption(), "r:");
        EXPECT_EQ(w().label(QStringLiteral("Label7"))->Caption(), ThetaSign + ":");
        EXPECT_EQ(cell(DDGP2, 3), "8,0");
        EXPECT_EQ(cell(DDGP3, 3), "4,90");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachFamily, StepOrder,
    ::testing::Values(OrderCase{"StandardLine", 1, 1, 1, 1, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}},
                      OrderCase{"IntersectingManualPauseBars", 4, 2, 1, 1, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      OrderCase{"CyclicGraph", 1, 3, 1, 1, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}},
                      OrderCase{"BarGraph", 1, 4, 1, 1, 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}},
                      OrderCase{"DashedLine", 1, 5, 2, 1, 3, 1, {1, 2, 3, 4, 5, 6, 9, 11, 12}},
                      OrderCase{"ContourPlot", 1, 6, 2, 1, 3, 1, {1, 2, 3, 4, 5, 9, 12}},
                      OrderCase{"Symbols", 1, 8, 3, 1, 3, 1, {1, 2, 3, 4, 5, 6, 7, 12}},
                      OrderCase{"Tablet", 5, 9, 4, 2, 3, 1, {2, 3, 4, 5, 12}},
                      OrderCase{"PolarTablet", 5, 10, 5, 2, 3, 1, {2, 3, 4, 12}}),
    [](const ::testing::TestParamInfo<OrderCase>& i) { return std::string(i.param.name); });

// ---- Back-up ----

// Backup from several steps of a standard line on sample 1: each takes the
// previous item back (point 0, icon to its slot, crosshair on the old point)
// and asks for it again; Esc in the value field takes the step's own point
// back; the Backup menu is off while the colour is asked for.
TEST_F(Stepwise, BackupTakesThePreviousItemBack) {
    open(1, 1, 1, 1);
    const QPoint x1Slot = twin("Imagex1a", 6, 6), llSlot = twin("Imagella", 5, 4), ulSlot = twin("Imageula", 5, 4),
                 flSlot = twin("Imagefla", 5, 4);
    struct Seen {
        QPoint crosshair;
        float x, y;
        QPoint icon;
        QString row;
    };
    QList<Seen> seen;
    const auto look = [&](float x, float y, const char* ic, int32_t row) {
        seen << Seen{{VX, VY}, x, y, icon(ic), cell(row, 0)};
    };
    bool backupOnAtColour = true;
    when(1, [&] {
        backupOnAtColour = FORMDIG_menu().item(QStringLiteral("MNUBACKUP")).Enabled();
        moveTo(494, 1192);
        key(Qt::Key_Return);
    });
    axis(2, 250, 1295, "0");
    at(3, 1663, 1293);
    value(QString());  // Esc: Xmax withdrawn, step 3 again
    backup(3);         // Xmin withdrawn, step 2 again
    when(2, [&] {
        look(XX0, YY0, "Imagex1", DDGX1);
        moveTo(250, 1295);
        key(Qt::Key_Return);
    });
    value(QStringLiteral("0"));
    axis(3, 1663, 1293, "40");
    axis(4, 162, 1295, "0");
    axis(5, 158, 121, "100");
    keepTilt();
    at(6, 250, 1258);
    at(7, 1141, 1289);
    backup(8);  // lower limit withdrawn
    when(7, [&] {
        look(MINAXX, MINAX, "Imagell", DDGLL);
        moveTo(1141, 1289);
        key(Qt::Key_Return);
    });
    at(8, 935, 677);
    backup(9);  // upper limit withdrawn
    when(8, [&] {
        look(MAXAXX, MAXAX, "Imageul", DDGUL);
        moveTo(935, 677);
        key(Qt::Key_Return);
    });
    at(9, 1221, 1220);
    backup(11);  // flat spot withdrawn
    when(9, [&] {
        look(XX5, YY5, "Imagefl", DDGFL);
        w().MNUEX_Action();
    });
    run();
    EXPECT_FALSE(backupOnAtColour);
    EXPECT_EQ(steps, QList<int>({1, 2, 3, -3, 2, 3, 4, 5, 6, 7, -8, 7, 8, -9, 8, 9, -11, 9}));
    ASSERT_EQ(seen.size(), 4);
    const QPoint crosshairs[] = {{250, 1295}, {1141, 1289}, {935, 677}, {1221, 1220}};
    const QPoint parked[] = {x1Slot, llSlot, ulSlot, flSlot};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].crosshair, crosshairs[i]) << i;
        EXPECT_EQ(QPointF(seen[i].x, seen[i].y), QPointF(0, 0)) << i;
        EXPECT_EQ(seen[i].icon, parked[i]) << i;
        EXPECT_EQ(seen[i].row, "") << i;
    }
    // Exit keeps every item taken so far.
    EXPECT_EQ(QPointF(XX1, YY1), QPointF(1663, 1293));
    EXPECT_EQ(QPointF(MAXAXX, MAXAX), QPointF(935, 677));
    EXPECT_EQ(cell(DDGX1, 3), "0");
    EXPECT_EQ(cell(DDGUL, 0), "U Lim");
    EXPECT_EQ(cell(DDGTILT, 3), "0.08");
}

// A back-up passes through the steps that do not wait: from the flat spot of
// a dashed line to its begin prompt, of a contour plot to its Ymax prompt.
TEST_F(Stepwise, BackupPassesSilentSteps) {
    for (const int32_t sm2 : {5, 6}) {
        steps.clear();
        open(1, sm2, 2, 1);
        sampleOneAxes();
        if (sm2 == 5) at(6, 250, 1258);
        backup(9);
        when(sm2 == 5 ? 6 : 5, [this] { w().MNUEX_Action(); });
        run();
        leaving = false;
        const QList<int> expected = sm2 == 5 ? QList<int>{1, 2, 3, 4, 5, 6, -9, 6} : QList<int>{1, 2, 3, 4, 5, -9, 5};
        EXPECT_EQ(steps, expected) << sm2;
        EXPECT_EQ(MINAX, 0);
        EXPECT_EQ(MAXAX, 0);
        w().Close();
        DoEvents(0);
    }
}

// ---- Checks of the steps ----

// Refused items repeat their step: an upper limit below the lower one, an
// end point left of the begin point, raster corners in the wrong order.
TEST_F(Stepwise, RefusedItemsAskAgain) {
    upperLimitOnTheLowerLimitsRow();
    at(8, 935, 677);
    at(9, 1221, 1220);
    at(11, 200, 1258);  // left of the begin point
    when(11, [this] { w().MNUEX_Action(); });
    run();
    EXPECT_EQ(steps, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 11, 11}));
    QStringList titles;
    for (const auto& m : services.messages) titles << m.title;
    EXPECT_TRUE(titles.contains("Vertical Limits"));
    EXPECT_TRUE(titles.contains("Direction Warning"));
    EXPECT_EQ(cell(DDGEND, 1), "200");  // the refused end point stays shown
    EXPECT_EQ(XXAMAX2, 200);
    EXPECT_GT(LW, 0);  // the flat spot's line was measured
}

// An error inside the session (here the box of a refused upper limit fails)
// ends it through the window's report, titled with the whole tag.
TEST_F(Stepwise, AnErrorInsideTheSessionIsReportedUnderItsWholeTag) {
    upperLimitOnTheLowerLimitsRow();
    bool failed = false;
    services.onMessage = [&failed](const test::ShownMessage& m) {
        if (m.title != QLatin1String("Vertical Limits") || failed) return;
        failed = true;
        throw std::runtime_error("message box failed");
    };
    run();
    ASSERT_TRUE(failed);
    ASSERT_FALSE(services.messages.isEmpty());
    const test::ShownMessage& report = services.messages.last();
    EXPECT_EQ(report.text, QStringLiteral("PLOTQUARRY Digitize Error...\r\rERROR (FORMDIG.DIGSETB)"));
    EXPECT_EQ(report.code, 16);
    EXPECT_EQ(report.title, QStringLiteral("ERROR (FORMDIG.DIGSETB)"));
    EXPECT_EQ(EFLAG, 1);
}

TEST_F(Stepwise, RasterCornersInOrder) {
    open(1, 8, 3, 1);
    sampleOneAxes();
    at(6, 700, 900);
    at(7, 700, 1000);  // same x: refused
    at(7, 600, 900);   // same y: refused
    backup(7);         // the upper-right corner again
    at(6, 720, 880);
    when(7, [this] { w().MNUEX_Action(); });
    run();
    EXPECT_EQ(steps, QList<int>({1, 2, 3, 4, 5, 6, 7, 7, -7, 6, 7}));
    QStringList texts;
    for (const auto& m : services.messages)
        if (m.title == "Raster Limits") texts << m.text;
    EXPECT_EQ(texts, QStringList({"The Upper Right Raster Limit Must be to the Right of the Lower Left Raster Limit.",
                                  "The Upper Right Raster Limit Must be Above the Lower Left Raster Limit."}));
    EXPECT_EQ(QPointF(XARMAX, YARMAX), QPointF(720, 880));
}

// ---- Polar tablet ----

// Theta bounds in degrees and radians, a cancelled r, a point on the
// origin, and a polar check refused for want of a vertical component.
TEST_F(Stepwise, PolarPointsAndTheirChecks) {
    for (const int32_t pr : {1, 2}) {
        leaving = false;
        DTOTAL = 0;
        steps.clear();
        services.messages.clear();
        PR = pr;
        PAM = 1;
        open(5, 10, 5, 2);
        const QString full = pr == 1 ? QStringLiteral("360") : QStringLiteral("6.283185");
        const QString quarter = pr == 1 ? QStringLiteral("90") : QStringLiteral("1.570796");
        at(2, 51, 514);
        at(3, 51, 514);  // on the origin: refused
        input.answers << std::nullopt;  // r cancelled: point 2 withdrawn
        at(3, 891, 514);
        input.answers << QStringLiteral("8") << full << QStringLiteral("0");
        at(3, 891, 514);
        input.answers << QStringLiteral("4") << QStringLiteral("0");
        at(4, 471, 514);  // flat like point 2: the scale is refused
        input.answers << QStringLiteral("4") << quarter;
        at(4, 51, 94);
        leaveAtDigitizing();
        run();
        EXPECT_EQ(steps, QList<int>({2, 3, 3, 3, 4, 4, 12})) << pr;
        QStringList titles;
        for (const auto& m : services.messages) titles << m.title;
        EXPECT_TRUE(titles.contains("Polar Position Conflict")) << pr;
        EXPECT_TRUE(titles.contains("Theta Value")) << pr;
        EXPECT_TRUE(titles.contains("Polar Scale")) << pr;
        EXPECT_EQ(cell(DDGP2, 3), "8,0");
        EXPECT_EQ(cell(DDGP3, 3), "4," + quarter);
        w().Close();
        DoEvents(0);
    }
}

// Going back to the image in the polar tablet asks for the polar points
// again and checks them, instead of asking for limits it has none of.
TEST_F(Stepwise, PolarReturnAsksForThePolarPoints) {
    PAM = 1;
    open(5, 10, 5, 2);
    DI = QStringLiteral("R");
    input.answers << QStringLiteral("8") << QStringLiteral("0") << QStringLiteral("4") << QStringLiteral("90");
    at(2, 51, 514);
    at(3, 891, 514);
    at(4, 51, 94);
    leaveAtDigitizing();
    run();
    EXPECT_EQ(steps, QList<int>({2, 3, 4, 12}));
    for (const auto& m : services.messages) EXPECT_NE(m.title, "Vertical Limits");
}

// The step a loaded set-up resumes at.
TEST_F(StepwiseRedispatch, ResumesAtTheStoredStep) {
    struct Case {
        float dtotal;
        int sm, step;
    } cases[] = {{1, 1, 1},  {5, 1, 5},  {6, 1, 6},   {6, 4, 12}, {7, 3, 7}, {8, 1, 8}, {8, 3, 12},
                 {9, 2, 9},  {10, 1, 10}, {11, 1, 11}, {12, 1, 12}, {12, 5, 12}, {6, 5, 2}, {9, 5, 2},
                 {0, 1, 0},  {13, 1, 0},  {2.5f, 1, 0}, {-1, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(StepwiseRedispatchStep(c.dtotal, c.sm), c.step) << c.dtotal << " " << c.sm;
}

}  // namespace
}  // namespace pq
