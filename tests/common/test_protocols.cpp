/*
 * Drives the blocking waits that hang on shared codes: KeyWait ends on values put into KK, and a
 * chain of dialogs reports to its opener through DUMCT4 and DHV2. Because a wait does not return
 * until it is answered, each test queues its actions with ActLater or ActWhen first and only then
 * starts the wait. The dialog tests run a chooser that opens a page over a work window.
 */
#include "common/globals.h"
#include "common/key_wait.h"
#include "common/modal_dialog.h"
#include "support/scripted_services.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::ActLater;
using test::ActWhen;
using test::ScriptedServices;

// Both actions run from inside the wait. 99 is not among the listed codes, so the wait goes on; 27
// ends it and stays in KK for the caller to read.
TEST(KeyWait, AStrayCodeIsErasedAndOnlyEndingCodesEndTheWait) {
    KK = 1;  // stray code from before the wait
    ActLater(20, [] { KK = 99; });   // a panel closing: ends no wait here
    ActLater(40, [] { KK = 27; });
    KeyWait({KK_OK, KK_ESCAPE});
    EXPECT_EQ(KK, 27.0f);
}

TEST(KeyWait, TheGuardCodeStaysAndEndsNothing) {
    KK = KK_GUARD;
    float seenAtStart = -1;
    // Runs once the wait handles events, so it sees what KK holds after the wait has started:
    // still 98, where the stray code in the test above is erased.
    ActLater(0, [&] { seenAtStart = KK; });
    ActLater(30, [] { KK = KK_REDRAW; });
    KeyWait({KK_OK, KK_ESCAPE, KK_SPACE, KK_REDRAW}, true);
    EXPECT_EQ(seenAtStart, 98.0f);
    EXPECT_EQ(KK, 1000.0f);
}

// The inner wait starts within the outer one's event handling, so the outer cannot return before
// it. The code at 40 ms ends the inner wait but is not in the outer's list; the one at 80 ms ends
// the outer.
TEST(KeyWait, NestedWaitsEndInOrder) {
    std::vector<int> order;
    ActLater(10, [&] {
        KeyWait({KK_DONE});  // a panel's wait inside the outer one
        order.push_back(1);
    });
    ActLater(40, [] { KK = KK_DONE; });
    ActLater(80, [] { KK = KK_OK; });
    KeyWait({KK_OK});
    order.push_back(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// A set-up page and its chooser, as the digitizer opens them.
class TestPage : public ModalDialog {
public:
    TestPage() : ModalDialog(QStringLiteral("FORMSET1A"), Kind::SetupPage, QStringLiteral("Page Error...")) {
        SetSize(300, 200);
        ok = new QPushButton(QStringLiteral("OK"), client());
        cancel = new QPushButton(QStringLiteral("Cancel"), client());
        connect(ok, &QPushButton::clicked, this, [this] { EndWith(DIALOG_OK); });
        connect(cancel, &QPushButton::clicked, this, [this] { EndWith(DIALOG_CANCEL); });
    }
    QPushButton* ok;
    QPushButton* cancel;
    // Must be set before Show, since PrepareDialog reads it while the page opens.
    bool failOpen = false;

protected:
    void PrepareDialog() override {
        if (failOpen) throw std::runtime_error("broken page");
    }
};

class TestChooser : public ModalDialog {
public:
    TestChooser() : ModalDialog(QStringLiteral("FORMSET1"), Kind::Chooser, QStringLiteral("Chooser Error...")) {
        SetSize(400, 300);
    }
    // OK opens the page; the result comes from the page.
    void OkAction() {
        // DHV2 is set before the page shows; it is still 2 while the page is up and 0 once the
        // chain has ended.
        DHV2 = 2;
        auto& page = Instance<TestPage>::get();
        // The page needs the work window for its position and the chooser for its place in the
        // chain, so both are handed over before Show.
        page.setWorkWindow(workWindow());
        page.setChooser(this);
        page.failOpen = pageFails;
        page.Show();
    }
    bool pageFails = false;
};

// DUMCT4 and DHV2 are globals that outlive a test, so SetUp clears them. The bounds of the work
// window are the base for the centring check.
struct ChainFixture : ::testing::Test {
    ScriptedServices services;
    Form work{QStringLiteral("FORMDIG")};
    void SetUp() override {
        work.SetBounds(100, 100, 800, 600);
        DUMCT4 = 0;
        DHV2 = 0;
    }
    // Blocks until the whole chain has ended and returns its result. Actions on the dialogs must
    // be queued before the call.
    int OpenChooser(bool pageFails = false) {
        auto& chooser = Instance<TestChooser>::get();
        chooser.setWorkWindow(&work);
        chooser.pageFails = pageFails;
        return OpenModalDialog(1, chooser);
    }
};

TEST_F(ChainFixture, OkOnThePageReachesTheWorkWindow) {
    bool chooserGoneWhenPageShown = false;
    // exists() is asked before get(), so that polling does not itself create the dialog.
    ActWhen([] { return Instance<TestChooser>::exists() && Instance<TestChooser>::get().isVisible(); },
            [] { Instance<TestChooser>::get().OkAction(); });
    ActWhen([] { return Instance<TestPage>::exists() && Instance<TestPage>::get().isVisible(); }, [&] {
        chooserGoneWhenPageShown = !Instance<TestChooser>::exists();
        EXPECT_EQ(DHV2, 2);
        // Centred over the work window.
        EXPECT_EQ(Instance<TestPage>::get().Left(), 350);
        Instance<TestPage>::get().ok->click();
    });
    EXPECT_EQ(OpenChooser(), DIALOG_OK);
    EXPECT_EQ(DUMCT4, 2);
    EXPECT_EQ(DHV2, 0);
    EXPECT_TRUE(chooserGoneWhenPageShown);
    EXPECT_FALSE(Instance<TestPage>::exists());
}

TEST_F(ChainFixture, CancelOnThePageEndsTheChain) {
    ActWhen([] { return Instance<TestChooser>::exists() && Instance<TestChooser>::get().isVisible(); },
            [] { Instance<TestChooser>::get().OkAction(); });
    ActWhen([] { return Instance<TestPage>::exists() && Instance<TestPage>::get().isVisible(); },
            [] { Instance<TestPage>::get().cancel->click(); });
    EXPECT_EQ(OpenChooser(), DIALOG_CANCEL);
    EXPECT_EQ(DUMCT4, 0);  // the opener sets a cancel back to 0
    EXPECT_EQ(DHV2, 0);
}

// No action is queued for the page because it never gets that far: PrepareDialog throws during
// Show, and the chain must end by itself. The one message carries the page's title and class name,
// not the chooser's.
TEST_F(ChainFixture, APageThatFailsWhileOpeningReportsAndCancels) {
    ActWhen([] { return Instance<TestChooser>::exists() && Instance<TestChooser>::get().isVisible(); },
            [] { Instance<TestChooser>::get().OkAction(); });
    EXPECT_EQ(OpenChooser(true), DIALOG_CANCEL);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, QStringLiteral("Page Error...\r\rERROR (FORMSET1A.Form.Load)"));
    EXPECT_EQ(services.messages[0].title, QStringLiteral("ERROR (FORMSET1A.Form.Load"));
    EXPECT_EQ(services.messages[0].code, 16);
}

TEST_F(ChainFixture, ALeftOverResultCannotEndANewWait) {
    // The value an OK leaves behind. If it survived the start of the wait, the opener could return
    // before the chooser is answered.
    DUMCT4 = 2;
    ActWhen([] { return Instance<TestChooser>::exists() && Instance<TestChooser>::get().isVisible(); },
            [] { Instance<TestChooser>::get().EndWith(DIALOG_CANCEL); });
    EXPECT_EQ(OpenChooser(), DIALOG_CANCEL);
}

// close() goes past EndWith, yet the wait must still end.
TEST_F(ChainFixture, TheCloseBoxOfAWaitingDialogCountsAsCancel) {
    ActWhen([] { return Instance<TestChooser>::exists() && Instance<TestChooser>::get().isVisible(); },
            [] { Instance<TestChooser>::get().close(); });
    EXPECT_EQ(OpenChooser(), DIALOG_CANCEL);
    EXPECT_EQ(DHV2, 0);
    EXPECT_FALSE(Instance<TestChooser>::exists());
}

TEST(CentredPosition, ChoosersStayOnScreenAndPagesMayNot) {
    // Left is 100 + (800 - 300) / 2 = 350 and top is 100 + (600 - 200) / 2 = 300. In the next two
    // cases both come to -100, which true lifts to 0 and false keeps.
    EXPECT_EQ(CentredPosition(QRect(100, 100, 800, 600), QSize(300, 200), true), QPoint(350, 300));
    EXPECT_EQ(CentredPosition(QRect(0, 0, 200, 100), QSize(400, 300), true), QPoint(0, 0));
    EXPECT_EQ(CentredPosition(QRect(0, 0, 200, 100), QSize(400, 300), false), QPoint(-100, -100));
}

TEST_F(ChainFixture, EachOpeningBuildsTheDialogAfresh) {
    ActWhen([] { return Instance<TestChooser>::exists() && Instance<TestChooser>::get().isVisible(); }, [] {
        Instance<TestChooser>::get().setWindowTitle(QStringLiteral("changed"));
        Instance<TestChooser>::get().EndWith(DIALOG_CANCEL);
    });
    OpenChooser();
    // Queued only after the first opening has returned, so it cannot fire on the old chooser.
    ActWhen([] { return Instance<TestChooser>::exists() && Instance<TestChooser>::get().isVisible(); }, [] {
        EXPECT_NE(Instance<TestChooser>::get().windowTitle(), QStringLiteral("changed"));
        Instance<TestChooser>::get().EndWith(DIALOG_CANCEL);
    });
    OpenChooser();
}

}  // namespace
}  // namespace pq
