// Each sample graph digitized as the lesson teaches: the sample chosen in
// the chooser, its pre-selected scan mode and page accepted, Show Me!, then
// Digitize and the accept panel; the accepted points compared with the data
// the sample generator drew.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/point_mapping.h"
#include "digitizer/formdig.h"
#include "digitizer_setup/formset1.h"
#include "digitizer_setup/setup_page.h"
#include "main_window/work_windows.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "sample_plots.h"
#include "support/sample_chooser_script.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace pq {
namespace {

bool Shown(const QWidget* c) { return c != nullptr && ControlVisible(c); }

SetupPage* VisibleSetupPage() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* page = dynamic_cast<SetupPage*>(top); page && page->isVisible()) return page;
    return nullptr;
}

FORMDIG& W() { return FORMDIG::instance(); }

// Distance in pixels from (u, v) to the centre line of `curve`.
double DistanceToCurve(const samples::Curve& curve, double u, double v) {
    double best = std::numeric_limits<double>::infinity();
    const double from = curve.knots.front().x(), to = curve.knots.back().x();
    for (double x = std::max(from, u - 12); x <= std::min(to, u + 12); x += 0.05) {
        const double y = samples::CurveY(curve, x);
        if (std::isfinite(y)) best = std::min(best, std::hypot(x - u, y - v));
    }
    return best;
}

// The line whose stroke holds image point (x, y).
const samples::Curve& FollowedLine(const samples::SamplePlot& plot, double x, double y) {
    const samples::Curve* line = &plot.curves.front();
    for (const samples::Curve& c : plot.curves)
        if (DistanceToCurve(c, x, y) < DistanceToCurve(*line, x, y)) line = &c;
    return *line;
}

class SampleDigitize : public test::DigitizerStartTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        const uint32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int i = 0; i < 16; ++i) QBColor(i) = colours[i];
        D1COL1 = 12, D1COL2 = 12, D1COL3 = 1;
        FV5 = 20, FV6 = 20, FV7 = 900, FV8 = 700;
        fileroot = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        DI = FT = QStringLiteral("D");
        SM = 1, SM2 = 1, SETM = 1, MNUM = 30000, XDELAY = 1, NUMFOR = 0, SHOWLOOP = 0, PR = 0;
        // At a pause where the intersecting lines cross, the user puts the
        // crosshair back on the followed line a little past the crossing and
        // continues.
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (!FORMDIG::exists() || DUMCT9 != 1 || W().Command1()->text() != QLatin1String("Continue") ||
                !W().Command1()->isEnabled())
                return;
            const samples::Curve& a = FollowedLine(samples::SamplePlots()[3], 116, 553);
            const double x = XA + 20;
            const double y = samples::CurveY(a, x);
            if (std::isfinite(y)) {
                VX = static_cast<int32_t>(x);
                VY = static_cast<int32_t>(std::lround(y - a.thickness / 2.0));
                W().DCMOVE2();
            }
            QTest::mouseClick(W().Command1(), Qt::LeftButton);
        });
        timer.start(20);
    }
    void TearDown() override { timer.stop(); }

    // Opens sample `k` through the chooser and accepts its mode and page,
    // then runs `atSetUp` at the icon set-up wait.
    void session(int k, const std::function<void()>& atSetUp) {
        test::AnswerSampleChooser(k);
        test::ActWhen([] { return FORMSET1::exists() && FORMSET1::instance().isVisible(); },
                      [] { QTest::keyClick(&FORMSET1::instance(), Qt::Key_Return); }, 20000);
        test::ActWhen([] { return VisibleSetupPage() != nullptr; },
                      [] { QTest::keyClick(VisibleSetupPage()->control(QStringLiteral("Textdum")), Qt::Key_Return); },
                      20000);
        test::ActWhen(
            [] {
                return FORMDIG::exists() && DTOTAL == 0 && KK == 0 &&
                       W().Panel3D1()->Caption().startsWith(QStringLiteral("Drag Each"));
            },
            atSetUp, 20000);
        ShowDigitizerWindow();
    }
    void showMe() { QTest::mouseClick(W().Command9(), Qt::LeftButton); }
    // The manual pass: point `i` of `taken` with the space bar once the pass
    // has stored the one before, Exit after the last.
    static void takeNext(const QList<QPoint>& taken, int i) {
        if (i == taken.size()) {
            W().MNUEX_Action();
            return;
        }
        VX = taken[i].x(), VY = taken[i].y();
        W().DCMOVE2();
        QTest::keyClick(&W(), Qt::Key_Space);
        test::ActWhen([i] { return NUM == i + 1 && SP == 0; }, [&taken, i] { takeNext(taken, i + 1); }, 20000);
    }

    test::ScriptedServices services;
    QTimer timer;
};

// The automatic samples: every accepted point lies on the followed line's
// stroke or within one pixel of it, on its upper half (the upper surface is
// followed), and the points reach from the begin point to the end point.
TEST_P(SampleDigitize, ShowMeThenDigitizeFollowsTheDrawnLine) {
    const int k = GetParam();
    int32_t shownCount = -1;
    session(k, [&] {
        showMe();
        QTest::mouseClick(W().Command1(), Qt::LeftButton);
        test::ActWhen([] { return FORMDIG::exists() && Shown(W().Panel3D5()) && KK == 0; },
                      [] { QTest::keyClick(&W(), Qt::Key_Return); }, 20000);
        test::ActWhen([] { return FORMDIG::exists() && Shown(W().Panel3D3()); },
                      [&] {
                          shownCount = NUM;
                          QTest::mouseClick(W().radio(QStringLiteral("Option3D1")), Qt::LeftButton, {}, {5, 5});
                          QTest::mouseClick(W().Command1(), Qt::LeftButton);
                      },
                      120000);
    });
    EXPECT_FALSE(FORMDIG::exists());
    for (const auto& m : services.messages) {
        EXPECT_NE(m.title, "Sample Image Setup Warning") << m.text.toStdString();
        EXPECT_NE(m.title, "No Data Points");
    }
    ASSERT_GT(NUM, 0);
    EXPECT_EQ(NUM, shownCount);
    const samples::SamplePlot& plot = samples::SamplePlots()[k - 1];
    // The followed line: the one whose stroke holds the begin point.
    const samples::Curve* line = &FollowedLine(plot, XAB, YAB + 2);
    const double half = line->thickness / 2.0;
    double worst = 0, worstBelow = -1e9, first = 1e9, last = -1e9;
    for (int i = 1; i <= NUM; ++i) {
        const MappedPoint m = ValueToWindow(XTT(i), YTT(i));
        ASSERT_TRUE(std::isfinite(m.u) && std::isfinite(m.v)) << i;
        // The nearest drawn line: where the lines cross, a point on the
        // other line's stroke is still on drawn data.
        const samples::Curve* nearest = line;
        for (const samples::Curve& c : plot.curves)
            if (DistanceToCurve(c, m.u, m.v) < DistanceToCurve(*nearest, m.u, m.v)) nearest = &c;
        worst = std::max(worst, DistanceToCurve(*nearest, m.u, m.v));
        if (nearest == line) worstBelow = std::max(worstBelow, m.v - samples::CurveY(*line, m.u));
        first = std::min(first, static_cast<double>(m.u));
        last = std::max(last, static_cast<double>(m.u));
    }
    EXPECT_LE(worst, half + 1) << "sample " << k;
    EXPECT_LE(worstBelow, 1.0) << "sample " << k;
    EXPECT_LE(std::fabs(first - XAB), 3) << "sample " << k;
    EXPECT_GE(last, XXAMAX - 3) << "sample " << k;
}

INSTANTIATE_TEST_SUITE_P(LineSamples, SampleDigitize, ::testing::Range(1, 5));

// The tablet sample: points taken with the space bar on the drawn data give
// the values of the axes' tick labels at those pixels.
TEST_F(SampleDigitize, TabletSampleGivesTheTickValues) {
    const samples::SamplePlot& plot = samples::SamplePlots()[4];
    const samples::Curve& curve = plot.curves.front();
    QList<QPoint> taken;
    for (const double x : {150.0, 400.0, 700.0}) taken << QPoint(static_cast<int>(x), static_cast<int>(std::lround(samples::CurveY(curve, x))));
    session(5, [&] {
        showMe();
        QTest::mouseClick(W().Command1(), Qt::LeftButton);
        test::ActWhen(
            [] {
                return FORMDIG::exists() && DTOTAL == 12 && Shown(W().Panel3D6()) &&
                       W().Panel3D6()->Caption().startsWith(QStringLiteral("Manual"));
            },
                      [&] { takeNext(taken, 0); },
                      20000);
    });
    ASSERT_EQ(NUM, taken.size());
    // Xmin 0 at x 51, Xmax 8 at x 891; Ymin 0 at y 514, Ymax 2.5 at y 54.
    for (int i = 0; i < taken.size(); ++i) {
        EXPECT_NEAR(XTT(i + 1), (taken[i].x() - 51) * 8.0 / 840, 1e-4) << i;
        EXPECT_NEAR(YTT(i + 1), (514 - taken[i].y()) * 2.5 / 460, 1e-4) << i;
    }
}

}  // namespace
}  // namespace pq
