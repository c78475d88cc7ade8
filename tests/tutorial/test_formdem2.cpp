// The gel sample chooser: the marked tile at opening, the tile clicks, OK
// and Cancel, the path of the chosen gel sample, its place over the gel
// window and the arrow cursor it leaves.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "support/scripted_services.h"
#include "tutorial/formdem2.h"

#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Asking exists() first keeps the repeated polling from reaching instance() before the chooser is
// open.
bool ChooserShowing() { return FORMDEM2::exists() && FORMDEM2::instance().isVisible(); }

// Each case queues its clicks and key before ShowGelSampleChooser, because the results are read as
// soon as that call returns.
TEST(GelSampleChooser, ChoicesAndTheirPaths) {
    test::ScriptedServices services;
    FORMDIG2& work = FORMDIG2::instance();
    work.SetBounds(20, 30, 700, 500);
    const QString folder = fileroot;
    struct Case {
        int32_t before;
        QList<int> clicks;
        Qt::Key key;
        int32_t after, result;
        QString path;
    };
    // Tile 4 leaves DEMOVAR1 at 0 and an empty path. Escape after a click on tile 2 keeps the 2 in
    // DEMOVAR1 but gives result 1 and leaves the path untouched.
    const QList<Case> cases = {
        {0, {}, Qt::Key_Return, 1, 2, folder + "Demo-gel-lanes.tif"},
        {3, {}, Qt::Key_Return, 3, 2, folder + "Demo-gel-dotblot.jpg"},
        {5, {}, Qt::Key_Return, 1, 2, folder + "Demo-gel-lanes.tif"},  // no tile for 5: the first sample
        {1, {4}, Qt::Key_Return, 0, 2, QString()},
        {1, {2, 3}, Qt::Key_Return, 3, 2, folder + "Demo-gel-dotblot.jpg"},
        {1, {2}, Qt::Key_Escape, 2, 1, QStringLiteral("kept")},
    };
    for (const Case& c : cases) {
        DEMOVAR1 = c.before;
        // A marker text tells a path that was emptied (tile 4) from one never written (Escape).
        DEMOVAR4 = QStringLiteral("kept");
        MousePointerV = 11;
        QList<int> marked;
        QPoint at;
        test::ActWhen(ChooserShowing, [&] {
            FORMDEM2& chooser = FORMDEM2::instance();
            at = QPoint(chooser.Left(), chooser.Top());
            for (int tile : c.clicks) QTest::mouseClick(chooser.tileButton(tile), Qt::LeftButton);
            // Read before the key is sent, since the key ends the chooser.
            for (int n = 1; n <= 4; ++n)
                if (chooser.frame(n)->isVisible() && chooser.markLine(n)->isVisible()) marked << n;
            QTest::keyClick(&chooser, c.key);
        });
        DHV2 = 14;
        ShowGelSampleChooser(work);
        EXPECT_EQ(DUMCT4, c.result);
        EXPECT_EQ(DHV2, 0);
        EXPECT_EQ(DEMOVAR1, c.after);
        EXPECT_EQ(DEMOVAR4, c.path);
        // The mark follows the last tile clicked, not DEMOVAR1: for tile 4 the mark is 4 while
        // DEMOVAR1 is 0.
        EXPECT_EQ(marked, QList<int>{c.clicks.isEmpty() ? c.after : c.clicks.back()});
        EXPECT_EQ(MousePointerV, 0);
        // The bounds start at (20, 30), so the chooser belongs 92 right and 45 down; both offsets
        // together may miss by 2 pixels.
        EXPECT_LE((at - QPoint(112, 75)).manhattanLength(), 2);
    }
    work.Close();
    DoEvents(0);
}

}  // namespace
}  // namespace pq
