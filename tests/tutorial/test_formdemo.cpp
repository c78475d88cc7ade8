#include "tutorial/formdemo.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "main_window/formmain.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/picture/window_pictures.h"
#include "platform/shapes.h"
#include "support/scripted_services.h"

#include <QHeaderView>
#include <QLocale>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace pq {
namespace {

using test::ScriptedServices;

bool AtClosingPicture() {
    return FORMDEMO::exists() && ControlVisible(FORMDEMO::instance().canvas(QStringLiteral("Image1"))) &&
           EFLAG == 0;
}

// Plays the demonstration as a user would: `inFrame` runs while frame
// `frame` waits, then Continue is clicked there; at the closing picture
// `atClose` runs and Return is pressed. Returns how often the closing
// picture was left that way.
int Play(int frame, const std::function<void(FORMDEMO&)>& inFrame = {},
         const std::function<void(FORMDEMO&)>& atClose = {}) {
    FORMDEMO::FrameSeconds = 0;
    EFLAG = 0;
    FORMDEMO::OnFrameWait = [=](int f) {
        if (f != frame) return;
        FORMDEMO& w = FORMDEMO::instance();
        if (inFrame) inFrame(w);
        QTest::mouseClick(w.control(QStringLiteral("Command1")), Qt::LeftButton);
    };
    int presses = 0;
    QTimer closing;
    QObject::connect(&closing, &QTimer::timeout, [&] {
        if (!AtClosingPicture()) return;
        FORMDEMO& w = FORMDEMO::instance();
        if (atClose && presses == 0) atClose(w);
        ++presses;
        QTest::keyClick(&w, Qt::Key_Return);
    });
    closing.start(5);
    FORMDEMO::instance().Show();
    FORMDEMO::OnFrameWait = nullptr;
    return presses;
}

// Counts the activations of the window it watches.
class ActivationSpy : public QObject {
public:
    int activations = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) ++activations;
        return false;
    }
};

class Demo : public ::testing::Test {
protected:
    void TearDown() override {
        if (FORMDEMO::exists()) FORMDEMO::instance().Close();
        QLocale::setDefault(QLocale::c());
    }
    ScriptedServices s;
};

TEST_F(Demo, LayoutAfterOpening) {
    for (const QPoint stored : {QPoint(0, 0), QPoint(200, 150)}) {
        SCOPED_TRACE(stored.x());
        FV1 = stored.x();
        FV2 = stored.y();
        Play(1, [&](FORMDEMO& w) {
            EXPECT_EQ(w.windowTitle(), "PLOTQUARRY / PLOTQUARRY gel Demo");
            EXPECT_EQ(QPoint(w.Left(), w.Top()), stored.isNull() ? QPoint(72, 65) : stored);
            EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(620, 460));
            EXPECT_EQ(w.canvas("Image1")->Backdrop(), WindowPicture("mxdemoi1.bmp"));
            EXPECT_FALSE(ControlVisible(w.canvas("Image1")));
            EXPECT_TRUE(ControlVisible(w.canvas("Image4")));
            EXPECT_EQ(ControlTop(w.control("Command1c")), -100);
            EXPECT_EQ(QRect(ControlLeft(w.canvas("Image5")), ControlTop(w.canvas("Image5")), w.canvas("Image5")->width(),
                            w.canvas("Image5")->height()),
                      QRect(544, 272, 32, 32));
            LineControl* l4 = w.line(4);
            EXPECT_EQ(QLine(l4->X1(), l4->Y1(), l4->X2(), l4->Y2()), QLine(367, 176, 465, 139));
            EXPECT_EQ(l4->LineColor(), 0x6666FFu);
            ListBox* g1 = w.grid(1);
            ListBox* g2 = w.grid(2);
            EXPECT_EQ(g1->ListCount(), 4);
            EXPECT_EQ(g2->ListCount(), 4);
            EXPECT_EQ(g1->Heading(1), "X:");
            EXPECT_EQ(g2->Heading(3), "Mol Weight");
            // Clicks on the grids select nothing and sort nothing.
            g1->SetCell(0, 0, "b");
            g1->SetCell(1, 0, "a");
            QTest::mouseClick(g1->viewport(), Qt::LeftButton, {}, g1->visualItemRect(g1->item(1, 0)).center());
            QTest::mouseClick(g1->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
            EXPECT_EQ(g1->ListIndex(), -1);
            EXPECT_EQ(g1->Cell(0, 0), "b");
            EXPECT_EQ(g1->Heading(0), "N:");
            g1->SetCell(0, 0, QString());
            g1->SetCell(1, 0, QString());
        });
        FORMDEMO::instance().Close();
        DoEvents(0);
    }
}

// What a frame leaves on the window: the left trace line (the others follow
// it), the small pictures' height and the cells of both grids.
struct FrameCase {
    int frame;
    QLine line1;
    int height;
    std::array<std::array<const char*, 3>, 3> points;
    std::array<std::array<const char*, 4>, 3> bands;
};

const FrameCase kFrames[] = {
    {1, {37, 176, 135, 139}, 36, {{{"1", "1.314", "2.745"}, {"0", "0", "0"}, {"", "", ""}}}, {}},
    {11,
     {45, 181, 143, 143},
     20,
     {{{"11", "14.454", "36.94"}, {"10", "13.14", "32.09"}, {"9", "11.826", "27.41"}}},
     {{{"2-1", "10114", "11", "61500"}, {"1-1", "10217", "9", "63000"}, {"", "", "", ""}}}},
    {43,
     {68, 197, 167, 157},
     36,
     {{{"43", "56.502", "98.55"}, {"42", "55.188", "98.55"}, {"41", "53.874", "92.02"}}},
     {{{"2-2", "9635", "41", "42000"}, {"2-1", "9845", "39", "44600"}, {"2-1", "10114", "11", "61500"}}}},
    {140,
     {141, 246, 242, 198},
     32,
     {{{"140", "183.96", "18.99"}, {"139", "182.646", "22.78"}, {"138", "181.332", "27.93"}}},
     {{{"5-2", "8150", "119", "7700"}, {"5-1", "7685", "111", "9400"}, {"4-2", "12677", "77", "21000"}}}},
};

class DemoFrame : public Demo, public ::testing::WithParamInterface<std::tuple<int, const char*>> {};

TEST_P(DemoFrame, ShowsItsLinesPicturesAndCells) {
    const FrameCase& c = kFrames[std::get<0>(GetParam())];
    QLocale::setDefault(QLocale(QString::fromLatin1(std::get<1>(GetParam()))));
    NUMFOR = 0;  // the demonstration plays before the number format is decided
    Play(c.frame);
    FORMDEMO& w = FORMDEMO::instance();
    auto ends = [&](int k) {
        LineControl* l = w.line(k);
        return QLine(l->X1(), l->Y1(), l->X2(), l->Y2());
    };
    EXPECT_EQ(ends(1), c.line1);
    EXPECT_EQ(ends(2), c.line1.translated(-1, -1));
    EXPECT_EQ(ends(3), c.line1.translated(1, 1));
    EXPECT_EQ(ends(4), c.line1.translated(330, 0));
    EXPECT_EQ(ends(5), c.line1.translated(329, -1));
    EXPECT_EQ(ends(6), c.line1.translated(331, 1));
    EXPECT_EQ(w.canvas("Image4")->height(), c.height);
    EXPECT_EQ(w.canvas("Image5")->height(), c.height);
    for (int r = 0; r < 4; ++r) {
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(w.grid(1)->Cell(r, col), r < 3 ? c.points[r][col] : "") << "point row " << r << " column " << col;
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(w.grid(2)->Cell(r, col), r < 3 && c.bands[r][col] ? c.bands[r][col] : "")
                << "band row " << r << " column " << col;
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoFrame, ::testing::Combine(::testing::Range(0, 4), ::testing::Values("C", "de_DE")),
                         [](const ::testing::TestParamInfo<std::tuple<int, const char*>>& info) {
                             return "Frame" + std::to_string(kFrames[std::get<0>(info.param)].frame) +
                                    (std::get<1>(info.param)[0] == 'C' ? "" : "German");
                         });

// Continue during a frame ends the animation at the closing picture; a
// second Continue hands over to the main window. Activations on the way
// neither play the demonstration again nor ask for more presses.
TEST_F(Demo, ContinueTwiceHandsOverToTheMainWindow) {
    FORMMAIN& main = FORMMAIN::instance();
    main.hide();
    ActivationSpy spy;
    const int runs = FORMDEMO::ScriptRuns();
    const int presses = Play(
        5,
        [&](FORMDEMO& w) {
            main.show();
            main.activateWindow();
            DoEvents(20);
            main.hide();
            w.activateWindow();
            DoEvents(20);
        },
        [&](FORMDEMO& w) {
            EXPECT_FALSE(main.isVisible());
            for (const char* name : {"Grid1", "Grid2", "Image4", "Image5", "Line1", "Line6"})
                EXPECT_FALSE(ControlVisible(w.control(QString::fromLatin1(name)))) << name;
            EXPECT_EQ(w.grid(1)->Cell(0, 0), "5");  // the frame in which Continue came ran in full
            EXPECT_EQ(w.canvas("Image4")->height(), 52);
            main.installEventFilter(&spy);
        });
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(FORMDEMO::ScriptRuns(), runs + 1);
    EXPECT_TRUE(main.isVisible());
    DoEvents(50);
    EXPECT_GE(spy.activations, 1);  // and was given the focus
    // An activation once the opening has returned plays nothing.
    FORMDEMO::instance().Show();
    DoEvents(50);
    EXPECT_EQ(FORMDEMO::ScriptRuns(), runs + 1);
    EXPECT_EQ(EFLAG, 1);
}

}  // namespace
}  // namespace pq

namespace pq {
namespace {

// Pictures of the demonstration for a person to look at: run with
// --gtest_also_run_disabled_tests and PQ_SHOTS set to a folder.
TEST_F(Demo, DISABLED_SavesFramesToLookAt) {
    const QString dir = qEnvironmentVariable("PQ_SHOTS", QStringLiteral("."));
    for (const int frame : {12, 60, 140}) {
        Play(frame, [&](FORMDEMO& w) {
            // The frame before this one is on screen now.
            DoEvents(50);
            w.grab().save(dir + QStringLiteral("/demo-frame%1.png").arg(frame - 1));
        }, [&](FORMDEMO& w) {
            if (frame == 140) {
                DoEvents(50);
                w.grab().save(dir + QStringLiteral("/demo-closing.png"));
            }
        });
        FORMDEMO::instance().Close();
        DoEvents(0);
    }
}

}  // namespace
}  // namespace pq
