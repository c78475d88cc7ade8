// Shows the digitizer window for a person to look at: the window on a
// plotted graph with the icon palette and icons on their points, then each
// floating panel. Runs only when PQ_DIG_LOOK names a folder; each state is
// captured there with ImageMagick's "import" (run it under an X server).
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/setup_icon_table.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/shapes.h"
#include "support/fixtures.h"
#include "support/program_start_globals.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using FORMDIGLook = test::ProgramStartTest;

// Pending events are handled first, so moves, captions and newly shown panels are painted before
// the shot. The shot takes the whole root window, so anything else on the display appears in it
// too. The call waits for the tool to end, which keeps the next change out of this picture.
void Capture(const QString& dir, const QString& name) {
    DoEvents(400);
    QProcess::execute(QStringLiteral("import"), {"-window", "root", dir + "/dig_" + name + ".png"});
}

// The spare width and height are halved: in a window 596 wide, a panel of 200 gets left (596 -
// 200) / 2 = 198. It is raised because the strip and the icons share the window and could cover
// it.
void Centre(FORMDIG& w, QWidget* panel) {
    MoveControl(panel, (w.Width() - panel->width()) / 2, (w.Height() - panel->height()) / 2);
    panel->setVisible(true);
    panel->raise();
}

TEST_F(FORMDIGLook, WindowPaletteAndPanels) {
    const QString dir = qEnvironmentVariable("PQ_DIG_LOOK");
    // Checked before the window is touched, so a run without the variable neither opens it nor
    // starts the capture tool.
    if (dir.isEmpty()) GTEST_SKIP() << "set PQ_DIG_LOOK to a folder to look at the window";

    fixture::GraphLayout layout;
    layout.size = {1000, 700};
    layout.plot = QRect(110, 60, 800, 540);
    layout.curveColour = QColor(0, 0, 200);
    layout.curveWidth = 3;
    const fixture::PlottedGraph graph =
        fixture::DrawPlottedGraph({{0, 1}, {1.5, 3}, {3, 6.5}, {5, 7.5}, {7, 5}, {8.5, 6}, {10, 9}}, layout);
    SM2 = 1, SM = 1, PA = 1, LL = 1, LD = 1, AUTOM = 1, RS = 2, XDELAY = 3;
    FV5 = 20, FV6 = 40, FV7 = 980, FV8 = 720;
    FORMDIG& w = FORMDIG::instance();
    w.OpenOnPicture(std::make_shared<const Picture>(graph.image), QStringLiteral("Demo-curve.png"));
    w.Panel3D1()->SetCaption(QString("Drag the Setup Icons onto the Graph Image") + QChar(13) + "Then Click the Digitize Button...");
    w.PANTEXT1();
    w.Command1()->setText("Digitize");
    w.Command9()->setVisible(true);

    // The palette as the set-up lays it out: the strip, the twins in a row,
    // the icons resting in them; four icons placed on their points.
    QWidget* strip = w.control("Imagebkg");
    // The strip's lower edge comes to Height() minus the height of Panel3D1, so it leaves exactly
    // that panel's height free below it.
    SetControlBounds(strip, 0, w.Height() - w.Panel3D1()->height() - DHEIGHT2, w.Width() - DWIDTH, DHEIGHT2);
    strip->setVisible(true);
    int left = 6;
    for (const SetupIconEntry& entry : SetupIcons()) {
        // PB is a control array, so its first element is asked for by index 0; the other icons are
        // single controls and take -1.
        QWidget* twin = w.control(entry.twin, entry.code == "PB" ? 0 : -1);
        QWidget* icon = w.control(entry.icon, entry.code == "PB" ? 0 : -1);
        MoveControl(twin, left, ControlTop(strip) + (DHEIGHT2 - twin->height()) / 2);
        twin->setVisible(true);
        // The resting place is an offset from the twin, so the twin has to be moved first.
        MoveControl(icon, left + entry.rest.x(), ControlTop(twin) + entry.rest.y());
        icon->setVisible(true);
        left += twin->width() + 3;
    }
    // Goes from graph value to image pixel to window position, then subtracts the marked point so
    // that the tip, not the corner, lands there: a mark at (5, 20) and a target of (200, 150) put
    // the corner at (195, 130). The code must be in the icon table, as the entry is used directly.
    auto place = [&](const char* code, QPointF value) {
        const SetupIconEntry* entry = SetupIconByCode(code);
        const QPointF p = graph.toPixel(value);
        QWidget* icon = w.control(entry->icon);
        MoveControl(icon, ImageToWindowX(p.x()) - entry->marked.x(), ImageToWindowY(p.y()) - entry->marked.y());
    };
    // X1 and Y1 share the origin; COL1, BEG and END sit on points of the drawn curve, (5, 7.5),
    // (0, 1) and (10, 9).
    place("X1", {0, 0});
    place("X2", {10, 0});
    place("Y1", {0, 0});
    place("Y2", {0, 10});
    place("COL1", {5, 7.5});
    place("BEG", {0, 1});
    place("END", {10, 9});
    for (const char* row : {"Color", "Xmin", "Xmax", "Ymin", "Ymax", "Begin", "End"}) w.Grid1()->AddRow({row, "0", "0", ""});
    Capture(dir, "window");

    // Each panel is hidden again after its capture, so the next one is not seen together with it.
    Centre(w, w.control("Panel3D2"));
    Capture(dir, "colours");
    w.control("Panel3D2")->setVisible(false);

    Centre(w, w.control("PANBAR"));
    Capture(dir, "bar");
    w.control("PANBAR")->setVisible(false);

    BevelButton* tilt = w.Panel3D5();
    // Starts DHEIGHT2 above Panel3D1 and adds that panel's height, so it covers the panel and a
    // band of strip height above it.
    SetControlBounds(tilt, 0, ControlTop(w.Panel3D1()) - DHEIGHT2, w.Panel3D1()->width(), DHEIGHT2 + w.Panel3D1()->height());
    tilt->setVisible(true);
    tilt->raise();
    // An angle in radians: 0.12 * 180 / pi is about 6.88, the figure in the caption, which shows
    // it with the opposite sign.
    THETA = 0.12f;
    tilt->SetCaption(QString("The Graph is Tilted at an Angle of -6.88 Degrees ") + QChar(13) +
                     "Angle May be too Large for Line Follow Mode");
    w.PANTEXT5();
    Capture(dir, "tilt");
    tilt->setVisible(false);
    w.PANTEXT5();

    Centre(w, w.control("Panel3D9"));
    Capture(dir, "slide");
    w.control("Panel3D9")->setVisible(false);

    w.Panel3D6()->SetCaption(QString("Move the Erase Box Over the Points to Erase") + QChar(13) +
                             "and Click the Primary Mouse Button..." + QChar(13) +
                             "(Click 'Stop Erase' Button to Exit Erase Mode)");
    // Takes its place from the strip, so the strip must already have its final bounds.
    SetControlBounds(w.Panel3D6(), 0, ControlTop(strip), strip->width(), DHEIGHT2);
    w.Panel3D6()->setVisible(true);
    w.PANTEXT6();
    // The button borrows the picture held by the canvas Imagerase2 instead of loading one.
    w.Command3()->SetIcon(w.canvas("Imagerase2")->Backdrop());
    w.Command3()->setVisible(true);
    w.Command9()->setVisible(false);
    Capture(dir, "erase");
    w.Close();
}

}  // namespace
}  // namespace pq
