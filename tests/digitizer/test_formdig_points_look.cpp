// Shows the digitizer window with its points for a person to look at: a few
// hundred points in two colours and sizes over a plotted graph, erase mode
// with its box, and the screen colours panel. Runs only when
// PQ_DIG_POINTS_LOOK names a folder; each state is captured there with
// ImageMagick's "import" (run it under an X server).
#include "formdig_session_fixture.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"

#include <QAbstractButton>
#include <QProcess>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using FORMDIGPointsLook = test::ProgramStartTest;

void CapturePointsLook(const QString& dir, const QString& name) {
    DoEvents(400);
    QProcess::execute(QStringLiteral("import"), {"-window", "root", dir + "/points_" + name + ".png"});
}

TEST_F(FORMDIGPointsLook, PointsEraseModeAndColoursPanel) {
    const QString dir = qEnvironmentVariable("PQ_DIG_POINTS_LOOK");
    if (dir.isEmpty()) GTEST_SKIP() << "set PQ_DIG_POINTS_LOOK to a folder to look at the window";
    const uint32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) QBColor(i) = colours[i];
    fixture::GraphLayout layout;
    layout.size = {1000, 700};
    layout.plot = QRect(110, 60, 800, 540);
    const fixture::PlottedGraph graph =
        fixture::DrawPlottedGraph({{0, 1}, {2, 4}, {4, 6.5}, {6, 5}, {8, 7}, {10, 9}}, layout);
    SM = 1, SM2 = 1, SETM = 1;
    D1COL1 = 12, D1COL2 = 12, D1COL3 = 2;
    FV5 = 20, FV6 = 40, FV7 = 980, FV8 = 720;
    FORMDIG& w = FORMDIG::instance();
    w.OpenOnPicture(std::make_shared<const Picture>(graph.image), QStringLiteral("curve.png"));
    DoEvents(200);
    // Axis points on the plot's corners: x 0..10, y 0..10.
    XX0 = XX2 = 110, YY0 = YY2 = 600, XX1 = 910, YY1 = 600, XX3 = 110, YY3 = 60;
    XV0 = 0, XV1 = 10, YV2 = 0, YV3 = 10, PS = 1, THETA = 0;
    PrepareCalibration();
    NUM = 0;
    for (int i = 0; i <= 300; ++i) {
        const double x = 10.0 * i / 300, y = 5 + 3.5 * std::sin(x * 1.3);
        ++NUM;
        XTT(NUM) = static_cast<float>(x);
        YTT(NUM) = static_cast<float>(y);
    }
    w.Panel3D1()->SetCaption(QStringLiteral("Accept the Points..."));
    w.PANTEXT1();
    w.Command1()->setText(QStringLiteral("OK"));
    w.Command3()->setVisible(true);
    w.DREDRAW();
    // A second pass in blue, larger.
    NUMOLD = NUM;
    for (int i = 0; i <= 150; ++i) {
        ++NUM;
        XTT(NUM) = static_cast<float>(10.0 * i / 150);
        YTT(NUM) = static_cast<float>(2 + 0.5 * i / 15);
    }
    D1COL2 = 9, D1COL3 = 4;
    w.DREDRAW2();
    CapturePointsLook(dir, "two_passes");

    w.Command3_Action();
    w.MNUE4_Action();
    w.ZMOUSEMOVE_Click(ImageToWindowX(500), ImageToWindowY(330));
    CapturePointsLook(dir, "erase_mode");
    w.DERASE();
    CapturePointsLook(dir, "erased");
    w.Command3_Action();

    test::ActWhen([&] { return ControlVisible(w.control("Panel3D2")); }, [&] {
        CapturePointsLook(dir, "colours_panel");
        w.controlAs<QAbstractButton>("Command2")->click();
    });
    w.MNUSCREEN_Action();
    CapturePointsLook(dir, "after_colours");
    w.Close();
    DoEvents(0);
}

}  // namespace
}  // namespace pq
