// Session faults mended: a pause ended by a full point memory, a polar
// set-up with no extent on one axis, and the settings a page forced put
// back on every way out. A pass that finds nothing, continued by the
// step-wise set-up.
#include "digitizer/formdig_menu.h"
#include "digitizer_setup/engine/digitizer_settings.h"
#include "formdig_session_fixture.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/menus.h"

#include <QTest>

namespace pq::test {
namespace {

// Each test starts from the globals as the program starts them.
using ForcedSettings = test::ProgramStartTest;

bool Titled(const ScriptedServices& s, const char* title) {
    for (const ShownMessage& m : s.messages)
        if (m.title == QLatin1String(title)) return true;
    return false;
}

// A standard line pass of the step-wise set-up over the blank image: its
// begin and end points, limits and line width.
void SetLinePassOnTheBlankImage() {
    SM = 1, SM2 = 1, SETM = 2, PWARN4 = 1, XDELAY = 1, RS = 1, CT = 1, ICT = 1, LD = 1, LL = 1, PA = 1, LA = 1, LW = 2;
    XAB = 30, YAB = 100, XXAMAX = 300, YYAMAX = 100, XXAMAX1 = 0, XXAMAX2 = 300, MINAX = 200, MAXAX = 50;
    XX5 = YY5 = 5;
}

// Once the accept panel shows: the caption of the answer `read` into
// `caption`, then the answer `choose` taken with the main button.
void AnswerTheAcceptPanel(FORMDIG& w, const char* read, QString* caption, const char* choose) {
    ActWhen([&w] { return ControlVisible(w.Panel3D3()); }, [&w, read, caption, choose] {
        *caption = w.radio(QString::fromLatin1(read))->text();
        QTest::mouseClick(w.radio(QString::fromLatin1(choose)), Qt::LeftButton, {}, {5, 5});
        QTest::mouseClick(w.Command1(), Qt::LeftButton);
    }, 20000);
}

// The memory fills while paused: the hold ends without a toggle, and the
// next Pause must start a pause, not take the leftover state for one.
TEST_F(FormDigSession, PauseEndedByAFullPointMemoryLeavesThePauseState) {
    SM = 1, SM2 = 1;
    MNUM = 5, NUM = NUMOLD = 5;
    w.Command1()->setText(QStringLiteral("Pause"));
    w.MNUPAUSE_Action();
    EXPECT_TRUE(Titled(services, "Memory Full"));
    EXPECT_EQ(DUMCT9, 0);
    EXPECT_EQ(DUMCT13, 0);
    EXPECT_EQ(SM, 1);
    EXPECT_EQ(TSM, 0);
    EXPECT_EQ(w.Command1()->text(), "Pause");
    EXPECT_EQ(FORMDIG_menu().item(QStringLiteral("MNUPAUSE")).Text(), "Pause Digitizing Process");
    // Backup outside a pause deletes nothing of the pass.
    CPDEL = 0;
    NUMOLD = 4;
    w.MNUBAC_Action();
    EXPECT_EQ(NUM, 5);
}

// Both polar points in the origin's column: refused with the polar scale
// caution, back to the set-up wait, no pass.
TEST_F(FormDigSession, PolarPointsInTheOriginsColumnAreRefused) {
    SM = 5, SM2 = 10, PAM = 1, PR = 1, DI = QStringLiteral("R");
    PXX0 = 100, PYY0 = 200;
    PXX1 = 100, PYY1 = 100, PXV1 = 1, PYV1 = 90;
    PXX2 = 100, PYY2 = 50, PXV2 = 1.5f, PYV2 = 90;
    bool refusedAndWaiting = false;
    ActWhen([this] { return w.Command1()->text() == QLatin1String("Digitize") && DTOTAL == 0; }, [&] {
        QTest::mouseClick(w.Command1(), Qt::LeftButton);
        ActWhen([&] { return Titled(services, "Polar Scale"); }, [&] {
            ActLater(50, [&] {
                refusedAndWaiting = DTOTAL == 0 && NUM == 0 && EFLAG == 0;
                w.MNUEX_Action();
            });
        });
    });
    w.DIGSETA();
    EXPECT_TRUE(refusedAndWaiting);
    EXPECT_EQ(NUM, 0);
    EXPECT_TRUE(std::isfinite(XFACT) || XFACT == 0);
}

TEST_F(ForcedSettings, PutBackForEveryModeThatForcedThem) {
    struct Case {
        int mode;
        int pa, ll, ld, la, ps;
    };
    const Case cases[] = {
        {3, 2, 2, 2, 2, 1}, {6, 2, 2, 2, 2, 1}, {4, 2, 1, 1, 2, 1},
        {5, 2, 1, 1, 2, 1}, {10, 1, 1, 1, 1, 3}, {1, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        PA = LL = LD = LA = PS = 1;
        PA2 = LL2 = LD2 = LA2 = 2;
        PS2 = 3;
        RestoreForcedSettings(c.mode);
        EXPECT_EQ(QList<int>({PA, LL, LD, LA, PS}), QList<int>({c.pa, c.ll, c.ld, c.la, c.ps})) << c.mode;
    }
}

// Nothing on a blank image: the stop message, captions with 0, and
// "continue" in the step-wise set-up clears the items of the later steps.
TEST_F(FormDigSession, PassWithNoPointsThenStepwiseContinueClearsTheLaterSteps) {
    SetLinePassOnTheBlankImage();
    QString caption;
    AnswerTheAcceptPanel(w, "Option3D3", &caption, "Option3D2");
    EXPECT_TRUE(w.ScanRunAndAccept(false));
    EXPECT_TRUE(Titled(services, "No Data Points"));
    EXPECT_EQ(caption, "Do Not Accept These 0 Data Points and Cont' Digitizing...");
    EXPECT_EQ(NUM, 0);
    EXPECT_EQ(DACCEPT, 2);
    EXPECT_EQ(QPoint(VX, VY), QPoint(300, 100));
    EXPECT_EQ(QList<float>({XAB, YAB, XXAMAX, MINAX, MAXAX, XX5}), QList<float>({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(LW, 0);
    EXPECT_EQ(XX0, 20.0f);
    EXPECT_EQ(w.defaultButton(), w.Command1());
}

// A pass on a full data set: the Memory Full box, and no second box that
// blames the set-up; the accept panel still follows.
TEST_F(FormDigSession, APassOnAFullDataSetShowsMemoryFullAlone) {
    SetLinePassOnTheBlankImage();
    MNUM = 5, NUM = NUMOLD = 5;
    QString caption;
    AnswerTheAcceptPanel(w, "Option3D1", &caption, "Option3D1");
    w.ScanRunAndAccept(false);
    QStringList titles;
    for (const ShownMessage& m : services.messages) titles << m.title;
    EXPECT_EQ(titles, QStringList({"Memory Full"}));
    EXPECT_EQ(caption, "Accept These 0 Data Points and Return to Main Menu...");
    EXPECT_EQ(NUM, 5);
}

}  // namespace
}  // namespace pq::test
