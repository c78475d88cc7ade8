// Shows the gel window for a person to look at: a gel with 200 lane boxes,
// one of them current, then the floating panels and the results tools. Runs
// only when PQ_GEL_LOOK names a folder; each state is captured there with
// ImageMagick's "import" (run it under an X server).
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "support/fixtures.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace pq {
namespace {

// DoEvents runs before the grab so that pending paints and moves have reached the screen.
// QProcess::execute waits for the command to end, so the window cannot pass to its next state
// while the picture is taken. The root window is grabbed, so whatever else is on that display is
// in the picture too.
void Capture(const QString& dir, const QString& name) {
    DoEvents(400);
    QProcess::execute(QStringLiteral("import"), {"-window", "root", dir + "/gel_" + name + ".png"});
}

void Centre(FORMDIG2& w, const char* name) {
    QWidget* panel = w.control(QString::fromLatin1(name));
    // The panel's own size decides the place: 377 pixels wide in a window 1000 wide, it starts at
    // (1000 - 377) / 2 = 311.
    MoveControl(panel, (w.Width() - panel->width()) / 2, (w.Height() - panel->height()) / 2);
    panel->setVisible(true);
    panel->raise();
}

TEST(FORMDIG2Look, WindowWithBoxesAndPanels) {
    const QString dir = qEnvironmentVariable("PQ_GEL_LOOK");
    if (dir.isEmpty()) GTEST_SKIP() << "set PQ_GEL_LOOK to a folder to look at the window";
    constexpr int kLanes = 20, kBands = 10;
    const QSize size(1600, 1000);
    GSM = 1, GSQ = 1, GLDM = 1, GLL = 1, PGLP = 0;
    const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                               0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // Colour codes are indexes into this table, so code 12 gives 0xFF0000 here.
    for (int c = 0; c < 16; ++c) QBColor(c) = colours[c];
    FV9 = 10, FV10 = 30, FV11 = 1000, FV12 = 700;
    FORMDIG2& w = FORMDIG2::instance();
    w.OpenOnPicture(std::make_shared<const Picture>(fixture::DrawGelPicture(size, kLanes, kBands)),
                    QStringLiteral("gel-demo.png"), [&] {
                        // 200 boxes: each band of each lane.
                        int i = 0;
                        for (int lane = 0; lane < kLanes; ++lane) {
                            const auto [left, right] = fixture::GelLaneColumns(size, kLanes, lane);
                            for (int b = 0; b < kBands; ++b) {
                                // Boxes count from 1, lane by lane: lane 0, band 0 is box 1 and
                                // lane 19, band 9 is box 200.
                                ++i;
                                GBOXL(i) = left, GBOXR(i) = right;
                                // Boxes are 80 high and start 96 apart, which leaves 16 between
                                // them; the last one runs from 884 to 964, inside the 1000 pixel
                                // picture.
                                GBOXT(i) = 20 + b * 96, GBOXB(i) = 20 + b * 96 + 80;
                                w.AddBoxControls(i);
                            }
                        }
                        // DINDEX is one past the last box, 201 here. It is set before MCHECKED,
                        // whose choice of tool pictures depends on it.
                        DINDEX = i + 1;
                        w.MCHECKED();
                        w.Panel3D1()->SetCaption(QString("Draw a Box Around Each Lane") + QChar(13) +
                                                 "Then Click the Digitize Button...");
                        w.Grid1()->setVisible(true);
                        w.Grid1()->setEnabled(true);
                        w.label("GridLabel1")->setVisible(true);
                        w.REDRAW();
                        // Box 47 is the seventh band of the fifth lane: 46 = 4 * 10 + 6.
                        w.ShowCurrentBox(47);
                        Capture(dir, "window");
                        Centre(w, "Panel3D9");
                        Capture(dir, "slide");
                        w.control("Panel3D9")->setVisible(false);
                        Centre(w, "Panel3D4");
                        Capture(dir, "colours");
                        w.control("Panel3D4")->setVisible(false);
                        Centre(w, "PANGELCOL");
                        // Both panels are centred on the same point, so the one raised last lies
                        // on top.
                        Centre(w, "PANRM");
                        Capture(dir, "columns");
                        w.control("PANGELCOL")->setVisible(false);
                        w.control("PANRM")->setVisible(false);
                        // The stage is set by hand, with no digitizing pass behind it, and goes
                        // back to 0 after the capture.
                        GCOUNT = 3;
                        w.GDRAWTOOL();
                        Capture(dir, "results_tools");
                        GCOUNT = 0;
                        EFLAG = 1;
                    });
    DoEvents(0);
}

}  // namespace
}  // namespace pq
