// Shows the icon palette of three scan modes for a person to look at, with
// icons placed on a plotted graph and the setup table beside it. Runs only
// when PQ_ICON_LOOK names a folder; each mode is captured there with
// ImageMagick's "import" (run it under an X server).
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "platform/events.h"
#include "support/fixtures.h"
#include "support/program_start_globals.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using SetupIconsLook = test::ProgramStartTest;

TEST_F(SetupIconsLook, PaletteOfThreeScanModes) {
    const QString dir = qEnvironmentVariable("PQ_ICON_LOOK");
    if (dir.isEmpty()) GTEST_SKIP() << "set PQ_ICON_LOOK to a folder to look at the palettes";

    fixture::GraphLayout layout;
    layout.size = {1000, 700};
    layout.plot = QRect(110, 60, 800, 540);
    layout.curveColour = QColor(0, 0, 200);
    layout.curveWidth = 3;
    const fixture::PlottedGraph graph =
        fixture::DrawPlottedGraph({{0, 1}, {1.5, 3}, {3, 6.5}, {5, 7.5}, {7, 5}, {8.5, 6}, {10, 9}}, layout);
    const auto at = [&](float* x, float* y, QPointF value) {
        const QPointF p = graph.toPixel(value);
        *x = static_cast<float>(p.x());
        *y = static_cast<float>(p.y());
    };
    struct Mode {
        int sm, sm2;
        const char* name;
    };
    for (const Mode& m : {Mode{1, 1, "line"}, Mode{3, 7, "shapes"}, Mode{5, 10, "polar"}}) {
        SM = m.sm, SM2 = m.sm2, SETM = 1, PAM = 3, GREM = 1, PA = 1, LL = 1, LD = 1, AUTOM = 1;
        FV5 = 20, FV6 = 40, FV7 = 980, FV8 = 720;
        FORMDIG& w = FORMDIG::instance();
        w.OpenOnPicture(std::make_shared<const Picture>(graph.image), QStringLiteral("graph.png"));
        DoEvents(300);
        at(&XX4, &YY4, {5, 7.5});
        at(&XX0, &YY0, {0, 0}), XV0 = 0;
        at(&XX1, &YY1, {10, 0}), XV1 = 10;
        at(&XX2, &YY2, {0, 0}), YV2 = 0;
        at(&XX3, &YY3, {0, 10}), YV3 = 10;
        at(&XAB, &YAB, {0, 1});
        at(&XXAMAX, &YYAMAX, {10, 9});
        at(&MAXAXX, &MAXAX, {4, 9.6});
        at(&MINAXX, &MINAX, {4, 0.4});
        at(&XX5, &YY5, {5, 7.9});
        at(&XARMIN, &YARMIN, {1, 0.5});
        at(&XARMAX, &YARMAX, {9, 9.5});
        at(&PXX0, &PYY0, {0, 0});
        at(&PXX1, &PYY1, {10, 0}), PXV1 = 10, PYV1 = 0;
        at(&PXX2, &PYY2, {0, 10}), PXV2 = 10, PYV2 = 90;
        w.DDRAWICON2();
        DoEvents(400);
        QProcess::execute(QStringLiteral("import"),
                          {"-window", "root", dir + "/icons_" + QString::fromLatin1(m.name) + ".png"});
        w.Close();
        DoEvents(100);
    }
}

}  // namespace
}  // namespace pq
