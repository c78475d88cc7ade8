// Every window of the program as its layout gives it: each caption, title,
// heading and cell fits its control at the program's font, and the window's
// frame offers the boxes the layout gives it and no others.
#include "dataset/formclip.h"
#include "dataset/formclip2.h"
#include "dataset/formpaste.h"
#include "digitizer/formdig.h"
#include "digitizer_setup/bar_page.h"
#include "digitizer_setup/cyclic_page.h"
#include "digitizer_setup/formset1.h"
#include "digitizer_setup/line_page.h"
#include "digitizer_setup/raster_page.h"
#include "digitizer_setup/tablet_page.h"
#include "gel/formdig2.h"
#include "gel_setup/formset2.h"
#include "gel_setup/gel_page.h"
#include "graph/formgraph.h"
#include "graph/jcamp_window.h"
#include "help/formhelp1.h"
#include "help/formhelp2.h"
#include "help/formhelp3.h"
#include "main_window/formmain.h"
#include "main_window/ibvwindow.h"
#include "tutorial/formdem1.h"
#include "tutorial/formdem2.h"
#include "tutorial/formdemo.h"
#include "tutorial/formdisp.h"
#include "support/layout_check.h"
#include "support/program_start_globals.h"

#include <functional>

#include <gtest/gtest.h>

namespace pq {
namespace {

struct LaidOutWindow {
    const char* name;
    std::function<Form&()> make;
    bool dialog;  // fixed size, a title bar and no box
    QStringList misfitsAllowed{};
};

// Pages are made afresh for every opening; the one a test made goes, as
// every window left, when the test ends.
template <class Page>
std::function<Form&()> Fresh() {
    return [] () -> Form& { return *new Page(); };
}

template <class W>
std::function<Form&()> Single() {
    return []() -> Form& { return W::instance(); };
}

const LaidOutWindow kWindows[] = {
    {"Main", Single<FORMMAIN>(), false},
    {"Digitizer", Single<FORMDIG>(), false},
    {"Graph", Single<FORMGRAPH>(), false},
    {"Gel", Single<FORMDIG2>(), false},
    {"Demonstration", Single<FORMDEMO>(), true},
    {"Welcome", Single<FORMDISP>(), true},
    {"GraphSampleChooser", Single<FORMDEM1>(), true},
    {"GelSampleChooser", Single<FORMDEM2>(), true},
    {"ScanModeChooser", Single<FORMSET1>(), true},
    {"GelModeChooser", Single<FORMSET2>(), true},
    {"SetupPageA", Fresh<FORMSET1A>(), true},
    {"SetupPageB", Fresh<FORMSET1B>(), true},
    {"SetupPageC", Fresh<FORMSET1C>(), true},
    {"SetupPageD", Fresh<FORMSET1D>(), true},
    {"SetupPageE", Fresh<FORMSET1E>(), true},
    {"SetupPageF", Fresh<FORMSET1F>(), true},
    {"SetupPageG", Fresh<FORMSET1G>(), true},
    {"SetupPageH", Fresh<FORMSET1H>(), true},
    {"SetupPageI", Fresh<FORMSET1I>(), true},
    {"SetupPageJ", Fresh<FORMSET1J>(), true},
    {"GelPageLanes", Fresh<FORMSET2A>(), true},
    {"GelPageSegments", Fresh<FORMSET2B>(), true},
    {"GelPageDots", Fresh<FORMSET2C>(), true},
    {"DigitizerHelp", Single<FORMHELP1>(), true},
    {"GelHelp", Single<FORMHELP2>(), true},
    {"GraphHelp", Single<FORMHELP3>(), true},
    {"InputBox", Single<IBVwindow>(), true},
    {"DataTable", Single<FORMCLIP>(), true},
    {"GelDataTable", Single<FORMCLIP2>(), true},
    {"PasteTable", Single<FORMPASTE>(), true},
    {"JcampFormat", Single<FORMJCAMP>(), true},
};

class WindowsAsLaidOut : public test::ProgramStartTest, public ::testing::WithParamInterface<LaidOutWindow> {
protected:
    test::ScriptedServices services;
};

TEST_P(WindowsAsLaidOut, EveryCaptionFitsItsControl) {
    const LaidOutWindow& w = GetParam();
    test::ExpectCaptionsFit(w.make(), w.misfitsAllowed);
}

TEST_P(WindowsAsLaidOut, TheFrameOffersTheLayoutsBoxesOnly) {
    const LaidOutWindow& w = GetParam();
    Form& form = w.make();
    const Qt::WindowFlags flags = form.windowFlags();
    const Qt::WindowFlags boxes = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    if (w.dialog) {
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_EQ(flags & boxes, Qt::WindowFlags());
        EXPECT_EQ(form.minimumSize(), form.maximumSize());
        EXPECT_EQ(form.minimumSize(), form.size());
        // The client area keeps its size when a caller's menu bar is lent to it.
        const QSize client(form.Width(), form.Height());
        form.SetSize(client.width(), client.height() + 20);
        EXPECT_EQ(QSize(form.Width(), form.Height()), client + QSize(0, 20));
        EXPECT_EQ(form.minimumSize(), form.maximumSize());
    } else {
        EXPECT_EQ(flags & boxes, boxes);
        EXPECT_NE(form.minimumSize(), form.maximumSize());
    }
}

INSTANTIATE_TEST_SUITE_P(App, WindowsAsLaidOut, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<LaidOutWindow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pq
