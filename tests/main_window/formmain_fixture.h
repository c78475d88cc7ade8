// Each main window test starts as the program does: no main window built
// yet, the start-up state, no data, no settings read, no quit asked for,
// the menus as built. The window a test built goes when the test ends, so
// nothing it showed (a panel, a picture screen) is met by the next test.
#pragma once

#include "common/globals.h"
#include "common/globals_main.h"
#include "main_window/formmain.h"
#include "platform/application.h"
#include "platform/menus.h"
#include "support/program_start_globals.h"
#include "support/scripted_services.h"

#include <QTest>

#include <gtest/gtest.h>

namespace pq::test {

class FreshMainWindow {
public:
    FreshMainWindow() {
        DropMainWindow();
        // A start-up hides the other edition's items.
        RestoreMenuItems(FORMMAIN::FORMMAIN_menu(), FormMainMenuRows());
        UNSTART = 0;
        FIRSTSTART = 1;
        ACTIVEV1 = 0;
        VARACTIVE = 0;
        NOIMAGEV = 0;
        TESTD2.clear();
        ZAVKEY.clear();
        SM = 0;
        DISP = 0;
        FV1 = FV2 = FV3 = FV4 = 0;
        FV1A = 0;
        for (int32_t* spv : {&SPV1, &SPV2, &SPV3, &SPV4, &SPV5, &SPV6, &SPV7, &SPV8, &SPV9, &SPV10, &SPV11}) *spv = 0;
        XTT.Fill(0);
        YTT.Fill(0);
        THETAT.Fill(0);
        NUM = 0;
        DINDEX = 0;
        PEXIT = QStringLiteral("N");
        DTYPE.clear();
        XX0 = YY0 = XX1 = YY1 = XX2 = YY2 = XX3 = YY3 = 0;
        PXX0 = PYY0 = PXX1 = PYY1 = PXX2 = PYY2 = 0;
        DI.clear();
        FT.clear();
        FTT.clear();
        FTF = 0;
        ffile.clear();
        KK = 0;
        MENUVAR = 0;
        ELFLAG = 0;
        ELFLAG2 = 0;
        NUMFOR = 0;
        DHV2 = 0;
        IBFLAG = 0;
        IBVMV.clear();
        Application::SetQuitGuard(nullptr);
        ResetQuitRequestCount();
    }
    ~FreshMainWindow() { DropMainWindow(); }
    FreshMainWindow(const FreshMainWindow&) = delete;
    FreshMainWindow& operator=(const FreshMainWindow&) = delete;

private:
    // Deleted, not closed: closing the main window is the quit path.
    static void DropMainWindow() {
        if (Instance<FORMMAIN>::exists()) delete &FORMMAIN::instance();
    }
};

// The main window shown as the user meets it, 700 x 600 with its menus on,
// active so that its shortcuts take keys; whether it became active.
inline bool ShowActiveMainWindow() {
    FORMMAIN& w = FORMMAIN::instance();
    w.resize(700, 600);
    w.show();
    w.MENUON();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// The data set a File command's test starts from: one unsaved point, (7, 8).
inline void StartWithOneUnsavedPoint() {
    NUM = 1;
    XTT(1) = 7;
    YTT(1) = 8;
    PEXIT = QStringLiteral("Y");
}

// A command refused with one message, that point kept and still unsaved.
inline void ExpectRefusedWithThePointKept(const ScriptedServices& services, const QString& text, int code,
                                          const QString& title) {
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, text);
    EXPECT_EQ(services.messages[0].code, code);
    EXPECT_EQ(services.messages[0].title, title);
    EXPECT_EQ(NUM, 1);
    EXPECT_EQ(XTT(1), 7.0f);
    EXPECT_EQ(YTT(1), 8.0f);
    EXPECT_EQ(PEXIT, QStringLiteral("Y"));
}

}  // namespace pq::test
