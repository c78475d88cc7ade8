/*
 * Exercises the helper routines that windows share, each time with traits that make them behave as
 * one kind of window. Inputs and results travel through globals: CC and AA hold texts to check,
 * EFLAG ends a session, MENUVAR carries the menu code and the IB values carry the input box
 * exchange. ScriptedServices records the messages and answers the input box, so it is created
 * before a helper that may report. Globals outlive a test, so tests set the flags they depend on
 * before calling a helper.
 */
#include "common/globals.h"
#include "common/window_helpers.h"
#include "platform/event_turns.h"
#include "platform/events.h"
#include "platform/form.h"
#include "support/scripted_services.h"

#include <QLocale>
#include <QTimer>

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::ScriptedServices;

// Leaves workWindow at its default and turns the beep off; the tests below rely on both, for an
// untouched EFLAG and a silent text check.
WindowTraits MainTraits() {
    WindowTraits t;
    t.className = QStringLiteral("FORMMAIN");
    t.errorTitle = QStringLiteral("PLOTQUARRY Main Error...");
    t.beepOnBadCharacter = false;
    return t;
}

// The traits keep the pointer itself, so the counter must outlive every helper built from them.
// With null, no afterError step is set.
WindowTraits DigitizerTraits(int* afterErrorRuns = nullptr) {
    WindowTraits t;
    t.className = QStringLiteral("FORMDIG");
    t.errorTitle = QStringLiteral("PLOTQUARRY Digitize Error...");
    t.workWindow = true;
    if (afterErrorRuns != nullptr) t.afterError = [afterErrorRuns] { ++*afterErrorRuns; };
    return t;
}

TEST(DError, MainWindowReportsAndLeavesEFlag) {
    ScriptedServices s;
    Form form(QStringLiteral("FORMMAIN"));
    WindowHelpers h(form, MainTraits());
    EFLAG = 0;
    h.DERROR();
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, QStringLiteral("PLOTQUARRY Main Error...\r\rERROR (FORMMAIN.DERROR)"));
    EXPECT_EQ(s.messages[0].code, 16);
    EXPECT_EQ(s.messages[0].title, QStringLiteral("ERROR (FORMMAIN.DERROR)"));
    // The reported text is also left in CC, so a text waiting there is lost when an error is
    // reported.
    EXPECT_EQ(CC, s.messages[0].text);
    EXPECT_EQ(EFLAG, 0);
}

TEST(DError, WorkWindowEndsItsSessionAndTurnsItsControlsBackOn) {
    ScriptedServices s;
    Form form(QStringLiteral("FORMDIG"));
    int afterError = 0;
    WindowHelpers h(form, DigitizerTraits(&afterError));
    EFLAG = 0;
    MousePointerV = 11;
    // Guarded catches the exception and ends in the DERROR report, as the title shows. For a work
    // window this also sets EFLAG, returns the pointer code from 11 to 0 and runs afterError once.
    h.Guarded([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(EFLAG, 1);
    EXPECT_EQ(MousePointerV, 0);
    EXPECT_EQ(afterError, 1);
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].title, QStringLiteral("ERROR (FORMDIG.DERROR)"));
}

TEST(UncaughtError, NamesOutOfBoundsErrors) {
    ScriptedServices s;
    // The bound is inclusive: 0 to 3 are valid, and 4 is the first index that throws.
    Array<float> a(3);
    try {
        a(4) = 1.0f;
    } catch (...) {
        // The current exception exists only inside the catch block, so it has to be taken here.
        ReportUncaughtError(std::current_exception());
    }
    // An exception of another type gets the general text. It can be passed on without being
    // thrown.
    ReportUncaughtError(std::make_exception_ptr(std::runtime_error("x")));
    ASSERT_EQ(s.messages.size(), 2);
    EXPECT_EQ(s.messages[0].text, QStringLiteral("An OutOfBounds Exception Error has occurred!"));
    EXPECT_EQ(s.messages[0].code, 0);
    EXPECT_EQ(s.messages[0].title, QString());
    EXPECT_EQ(s.messages[1].text, QStringLiteral("An Unhandled General Application Error has Occurred!"));
}

TEST(MousePointer, UnknownCodesChangeNoCursorButAreRecorded) {
    Form form(QStringLiteral("FORMDIG"));
    WindowHelpers h(form, DigitizerTraits());
    h.MousePointer(11);
    h.MousePointer(5);
    EXPECT_EQ(MousePointerV, 5);
    h.MousePointer(0);
    EXPECT_EQ(MousePointerV, 0);
}

// The number text check: what passes, what fails with which message, and
// whether it beeps.
TEST(NumberTextCheck, Cases) {
    // The message is only the word to look for in the text, since the wording depends on which
    // decimal sign was expected.
    struct Case {
        int numfor;
        bool mainWindow;
        const char* text;
        bool passes;
        const char* message;  // nullptr: none
        bool beeps;
    } const cases[] = {
        {0, false, "", true, nullptr, false},
        {0, false, "12.5", true, nullptr, false},
        {1, false, "12.5", false, "international", false},
        {0, false, "1,5", false, "standard", false},
        {1, false, "1,5", true, nullptr, false},
        {0, false, "1.5e3", true, nullptr, false},
        {0, false, "12a", false, nullptr, true},
        {0, true, "12a", false, nullptr, false},
        {0, false, "1-2E", true, nullptr, false},
        {0, false, " -3 ", true, nullptr, false},
        {0, false, "nan", false, nullptr, true},   // typed texts that the reader would take for numbers
        {0, false, "-inf", false, nullptr, true},
    };
    for (const Case& c : cases) {
        // Services, window and helpers are new for each row, so messages from one row cannot count
        // in the next.
        ScriptedServices s;
        Form form(QStringLiteral("FORMX"));
        WindowHelpers h(form, c.mainWindow ? MainTraits() : DigitizerTraits());
        NUMFOR = c.numfor;
        // The beep count is shared by the whole process, so it starts from 0 for each row.
        ResetBeepCount();
        CC = QString::fromLatin1(c.text);
        h.CVTESTC();
        // CC is both input and result: it keeps the text when the check passes and becomes "EXIT"
        // when it fails. A wrong decimal sign brings a message and no beep, a bad character a beep
        // at most. "1-2E" passes, so passing does not mean that the text reads as a number.
        EXPECT_EQ(CC, c.passes ? QString::fromLatin1(c.text) : QStringLiteral("EXIT")) << c.text;
        EXPECT_EQ(BeepCount(), c.beeps ? 1 : 0) << c.text;
        if (c.message == nullptr) {
            EXPECT_TRUE(s.messages.isEmpty()) << c.text;
        } else {
            ASSERT_EQ(s.messages.size(), 1) << c.text;
            EXPECT_TRUE(s.messages[0].text.contains(QLatin1String(c.message))) << c.text;
            EXPECT_EQ(s.messages[0].title, QStringLiteral("Number Format Error"));
            EXPECT_EQ(s.messages[0].code, 48);
        }
        NUMFOR = 0;
    }
    // The gel window's second copy checks AA the same way.
    Form form(QStringLiteral("FORMDIG2"));
    WindowHelpers h(form, DigitizerTraits());
    AA = QStringLiteral("4x");
    h.CVTESTA();
    EXPECT_EQ(AA, QStringLiteral("EXIT"));
}

TEST(TestMin, ReturnsAtOnceForANormalWindowAndOnEFlag) {
    Form form(QStringLiteral("FORMDIG"));
    form.SetSize(200, 100);
    WindowHelpers h(form, DigitizerTraits());
    EFLAG = 0;
    // At once: the event loop gets no turn, however busy the machine.
    const std::uint64_t turns = EventTurns();
    h.TESTMIN();
    // Turns of the event loop are counted instead of time, so a slow machine cannot make the test
    // fail.
    EXPECT_EQ(EventTurns(), turns);

    Form empty(QStringLiteral("FORMDIG"));
    empty.SetSize(0, 0);
    WindowHelpers he(empty, DigitizerTraits());
    // The window has no size and nothing is queued to give it one, so EFLAG alone lets this call
    // return.
    EFLAG = 1;  // already leaving: no wait
    he.TESTMIN();
    // EFLAG must be 0 again, or the next call would return without waiting. The timer is queued
    // before that call because TESTMIN blocks, and it fires only because the wait lets events run.
    EFLAG = 0;
    QTimer::singleShot(30, [&] { empty.SetSize(10, 10); });
    he.TESTMIN();  // waits for the window to get a size
    EXPECT_GT(empty.Width(), 0);
}

// Notes MENUVAR each time the menu event runs, which shows both the order of the codes and when
// the event came.
class MenuCounting : public Form {
public:
    MenuCounting() : Form(QStringLiteral("FORMDIG")) {}
    QList<int> seen;

protected:
    void EventEnableMenuItems() override { seen.append(MENUVAR); }
};

TEST(MenuSwitches, StoreTheirCodeAndRunTheMenuEventAtOnce) {
    MenuCounting form;
    WindowHelpers h(form, DigitizerTraits());
    h.MENUOFF();
    h.MENUON();
    h.MCHECKED();
    // The event has to run inside each call. If it came later, each entry would show the last
    // code, 3.
    EXPECT_EQ(form.seen, (QList<int>{2, 1, 3}));
    EXPECT_EQ(MENUVAR, 3);
}

TEST(Inputbox, FillsTheProtocolAndReturnsTheAnswer) {
    ScriptedServices s;
    Form form(QStringLiteral("FORMDIG"));
    form.SetBounds(100, 80, 571, 410);
    int repaints = 0;
    WindowTraits traits = DigitizerTraits();
    traits.afterInputbox = [&] { ++repaints; };
    WindowHelpers h(form, traits);
    QString seenCaller;
    // Plays the input box window: it notes the caller's name before clearing IBVMV, puts the
    // answer in IBV and sets KK and IBFLAG to report that it is done. IBV3a holds the default text
    // "5", hence the answer "5!".
    SetInputBoxWindow([&] {
        seenCaller = IBVMV;
        IBVMV.clear();
        KK = 1;
        IBV = IBV3a + QStringLiteral("!");
        IBFLAG = 1;
    });
    EXPECT_EQ(h.Inputbox(QStringLiteral("Value?"), QStringLiteral("Xmin"), QStringLiteral("5")), QStringLiteral("5!"));
    EXPECT_EQ(seenCaller, QStringLiteral("FORMDIG"));
    EXPECT_EQ(IBV1a, QStringLiteral("Value?"));
    EXPECT_EQ(IBV2a, QStringLiteral("Xmin"));
    // The box is given the caller's width and height, 571 by 410.
    EXPECT_EQ(IBV4a, 571);
    EXPECT_EQ(IBV5a, 410);
    // The box left KK at 1; Inputbox sets it back to 0, so that no code is left pending for a
    // later wait.
    EXPECT_EQ(KK, 0.0f);
    EXPECT_EQ(repaints, 1);
    // The function refers to locals of this test and must not stay installed after it. Without it,
    // the next call goes to the scripted answers.
    SetInputBoxWindow(nullptr);

    // The stand-in box: Cancel gives the empty text and leaves KK at 0.
    s.inputAnswers.enqueue(std::nullopt);
    EXPECT_EQ(h.Inputbox(QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("d")), QString());
    EXPECT_EQ(KK, 0.0f);
    EXPECT_TRUE(IBVMV.isEmpty());
    EXPECT_EQ(IBFLAG, 1);
}

}  // namespace
}  // namespace pq
