// The calibration on the digitizer window: the set-up checks with their
// refusals and the tilt panel, the value entries with scripted answers, the
// icons placed on their points, and the polar readout.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/window_helpers.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "support/fixtures.h"
#include "support/input_box_script.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"

#include <QLocale>
#include <QQueue>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Put in a list of scripted answers where the user cancels the input box instead of typing, as
// opposed to "", which is an answered but empty box.
const std::optional<QString> kCancel = std::nullopt;

using test::InputBoxScript;

// The tests talk to the window through globals: each one writes the points, values and modes it
// needs, calls one window method directly, and reads the result back from the same globals, the
// recorded messages, the beep count and the controls. A value left by an earlier step is therefore
// visible to the next one and has to be reset where it matters.
class CalibrationWindow : public test::DigitizerStartTest {
protected:
    void SetUp() override {
        FV5 = 40, FV6 = 60, FV7 = 700, FV8 = 560;
        // A mode whose palette keeps the rows set below when it is laid out again.
        SM = 1, SM2 = 1, PAM = 1;
        // The picture is 800 by 600, which is why the icon tests treat x 800 and y 600 as the
        // edges and 801 and 601 as outside.
        w.OpenOnPicture(std::make_shared<const Picture>(fixture::BlankImage({800, 600})), QStringLiteral("graph.png"));
        DoEvents(100);  // the layout after the first resize
        // Reset only after the window has opened, so that the counts in the tests cover just the
        // calls they make.
        ResetBeepCount();
        grid = w.Grid1();
        // Six fresh rows, enough for both numberings below. These overlap: row 1 is both DDGX1 and
        // DDGP2, and row 2 is both DDGX2 and DDGP3, so a cell filled for an axis point is also the
        // cell of a polar point.
        grid->DeleteAllRows();
        for (int i = 0; i < 6; ++i) grid->AddRow();
        DDGX1 = 1, DDGX2 = 2, DDGY1 = 3, DDGY2 = 4;
        DDGP1 = 0, DDGP2 = 1, DDGP3 = 2;
    }
    void TearDown() override {
        w.Close();
        DoEvents(0);
    }
    // The index picks one control of a numbered group such as Imagepb; plain names leave it at -1.
    QRect bounds(const char* name, int index = -1) const {
        const QWidget* c = w.control(QString::fromLatin1(name), index);
        return {ControlLeft(c), ControlTop(c), c->width(), c->height()};
    }
    QStringList titles() const {
        QStringList t;
        for (const auto& m : s.messages) t << m.title;
        return t;
    }
    // Clicks a tilt panel button once the panel shows, noting its text.
    void answerTiltPanel(const char* button) {
        // Has to be queued before the call that opens the panel, since that call does not return
        // until a button has been pressed.
        test::ActWhen([this] { return ControlVisible(w.Panel3D5()); },
                      [this, button] {
                          // The texts and button states are copied before the click because the
                          // window puts the panel back to its normal state afterwards, so a later
                          // look would not show what the user saw.
                          tiltText = w.Panel3D5()->Caption();
                          tiltButtons = {w.bevel("Command5")->isEnabled() ? 1 : 0, w.bevel("Command6")->Caption(),
                                         ControlVisible(w.bevel("Command7")) ? 1 : 0};
                          static_cast<QAbstractButton*>(w.control(QString::fromLatin1(button)))->click();
                      });
    }

    test::ScriptedServices s;
    FORMDIG& w = FORMDIG::instance();
    ListBox* grid = nullptr;
    QString tiltText;
    QVariantList tiltButtons;  // Command5 enabled, Command6 caption, Command7 shown
};

// ---- DCONFIRM ----

void ValidCartesianSetup() {
    // A set-up that passes the checks, so that a test can break one thing at a time. Image y grows
    // downward: the upper limit is MAXAX 100 and the lower one MINAX 300, and likewise YARMAX 10
    // lies above YARMIN 300. XX0/YY0 and XX1/YY1 share y 300, so the x axis is level.
    SM = 1, SM2 = 1, LD = 1, PS = 1, SETM = 1;
    MAXAX = 100, MINAX = 300, MAXAXX = 210;
    XAB = 50, XXAMAX = 350;
    XX0 = 50, YY0 = 300, XX1 = 350, YY1 = 300, XX2 = 50, YY2 = 300, XX3 = 50, YY3 = 50;
    XV0 = 0, XV1 = 10, YV2 = 0, YV3 = 10;
    XARMIN = 10, YARMIN = 300, XARMAX = 300, YARMAX = 10;
    THETA = THETAD = 0;
}

// Every case starts from the valid set-up, adds its fault and expects exactly one message, one
// beep and EFLAG 2, so a set-up with several faults still reports only the first.
TEST_F(CalibrationWindow, DconfirmRefusesTheFirstFaultWithItsMessage) {
    struct Case {
        const char* text;
        const char* title;
        std::function<void()> fault;
    };
    // Several faults make two values equal rather than reversed, which shows that the limits are
    // strict: XAB 350 against XXAMAX 350 is refused in both follow directions. The "X Value" case
    // also sets YY3 to YY2, a fault of its own in the "Y Position" case, and so fixes that the x
    // values are checked before the y positions.
    const Case cases[] = {
        {"The upper limit must be above the lower limit...", "Upper/Lower Limit", [] { MINAX = MAXAX; }},
        {"The Line Follow Direction is currently Left to Right, therefore, the point at which to begin the scan must "
         "be to the Left of the point at which to end the scan.",
         "Line Follow Direction", [] { XAB = XXAMAX; }},
        {"The Line Follow Direction is currently Right to Left, therefore, the point at which to begin the scan must "
         "be to the Right of the point at which to end the scan.",
         "Line Follow Direction", [] { LD = 2, SM = 2, XAB = XXAMAX; }},
        {"The Y Values on this Log Scale Must be Greater than 0 ", "Log Scale", [] { PS = 2, YV2 = 0; }},
        {"The X Values on this Log Scale Must be Greater than 0 ", "Log Scale", [] { PS = 3, XV0 = 1, XV1 = -2; }},
        {"The X and Y Values on this Log Scale Must be Greater than 0 ", "Log Scale",
         [] { PS = 4, XV0 = 1, YV2 = 1, YV3 = -1; }},
        {"The Highest X and Lowest X Values Cannot be the Same Value... ", "X Value", [] { XV1 = XV0, YY3 = YY2; }},
        {"The Highest Y and Lowest Y Values Cannot be the Same Value... ", "Y Value", [] { YV3 = YV2; }},
        {"The Highest X and Lowest X Positions Cannot be the Same Location... ", "X Position", [] { XX1 = XX0; }},
        {"The Highest Y and Lowest Y Positions Cannot be the Same Location... ", "Y Position", [] { YY3 = YY2; }},
        {"The Upper Right Raster Limit Must be to the Right of the Lower Left Raster Limit.", "Raster Limits",
         [] { SM = 3, SM2 = 7, XARMIN = XARMAX; }},
        {"The Upper Right Raster Limit Must be Above the Lower Left Raster Limit.", "Raster Limits",
         [] { SM = 3, SM2 = 7, YARMAX = YARMIN = 150; }},
    };
    for (const Case& c : cases) {
        ValidCartesianSetup();
        // Applied after the set-up is renewed; the other way round the set-up would overwrite the
        // fault.
        c.fault();
        s.messages.clear();
        ResetBeepCount();
        // Cleared for each case, since the 2 from the previous refusal would otherwise satisfy the
        // check below.
        EFLAG = 0;
        w.DCONFIRM();
        ASSERT_EQ(s.messages.size(), 1) << c.title;
        EXPECT_EQ(s.messages[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(s.messages[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(s.messages[0].code, 48);
        EXPECT_EQ(BeepCount(), 1) << c.title;
        EXPECT_EQ(EFLAG, 2) << c.title;
    }
    // The limit refusal puts the crosshair on the upper limit.
    EXPECT_EQ(VX, 210);
    // The pair is MAXAXX 210 and MAXAX 100, set by the first case and still in place after the
    // later ones.
    EXPECT_EQ(VY, 100);
}

TEST_F(CalibrationWindow, DconfirmPassesWithoutTiltAndRecountsPauseBars) {
    ValidCartesianSetup();
    SM = 4, SM2 = 2, MLM = 1;  // no thickness to measure
    XAB = XXAMAX;              // no begin/end order outside the line follow
    // Entries 9 and 2 have both coordinates and are counted although they are neither adjacent nor
    // in order. Entry 5 has only a y and is left out, hence PBNUM 2.
    PBX(9) = 10, PBY(9) = 20, PBX(2) = 30, PBY(2) = 40, PBY(5) = 50;
    EFLAG = 0;
    w.DCONFIRM();
    EXPECT_TRUE(s.messages.isEmpty());
    EXPECT_EQ(EFLAG, 0);
    EXPECT_EQ(PBNUM, 2);
    EXPECT_FALSE(ControlVisible(w.Panel3D5()));
}

TEST_F(CalibrationWindow, TiltPanelReturnToSetupRefusesThePass) {
    ValidCartesianSetup();
    SM = 4, SM2 = 9;
    // Lifts the second x-axis point by 20 pixels over a run of 300, a slope of about 3.8 degrees,
    // enough for DCONFIRM to bring up the panel.
    YY1 = 280;
    SetTiltFromXAxis();
    answerTiltPanel("Command7");
    w.DCONFIRM();
    EXPECT_EQ(EFLAG, 2);
    EXPECT_EQ(tiltText, "The Graph is Tilted at an Angle of " + myCStr(-THETAD) +
                            " Degrees \rPLOTQUARRY Will Correct for Tilted Graphs");
    EXPECT_EQ(tiltButtons, QVariantList({1, "Ignore Tilt", 1}));
    // Going back to the set-up keeps the measured tilt; only Command6 clears it.
    EXPECT_NE(THETA, 0.0f);
    EXPECT_FALSE(ControlVisible(w.Panel3D5()));
    // Command7 has to be hidden again along with the panel, because the step-wise set-up shows the
    // same panel without it.
    EXPECT_FALSE(ControlVisible(w.bevel("Command7")));
    EXPECT_TRUE(ControlVisible(w.Panel3D1()));
    EXPECT_EQ(KK, 0.0f);
}

TEST_F(CalibrationWindow, TiltPanelIgnoreClearsTheTiltAndReturnKeepsIt) {
    // 0.2 radians is about 11.5 degrees. With SM at 1 from SetUp this adds the last line about the
    // line follow mode to the text, which the tilt of about 3.8 degrees under SM 4 does not get.
    THETA = 0.2f, THETAD = TiltDegrees(0.2f);
    SETM = 1;
    answerTiltPanel("Command6");
    w.DTILT();
    EXPECT_EQ(THETA, 0.0f);
    EXPECT_EQ(THETAD, 0.0f);
    EXPECT_EQ(EFLAG, 0);
    EXPECT_TRUE(tiltText.endsWith("\rAngle May be too Large for Line Follow Mode"));
    // The hidden clone is the default button while the panel shows: Return corrects.
    THETA = 0.2f, THETAD = TiltDegrees(0.2f);
    // With SETM 1 the panel offers Command7 as a way back; with 2 it does not.
    SETM = 2;
    QAbstractButton* defaultWhileShown = nullptr;
    test::ActWhen([this] { return ControlVisible(w.Panel3D5()); },
                  [&] {
                      // Has to be read while the panel is up: once it closes, Command1 is the
                      // default button again.
                      defaultWhileShown = w.defaultButton();
                      // Only the third entry is checked here; the first two are fillers that keep
                      // the list in the usual order.
                      tiltButtons = {0, "", ControlVisible(w.bevel("Command7")) ? 1 : 0};
                      defaultWhileShown->click();
                  });
    w.DTILT();
    EXPECT_EQ(defaultWhileShown, w.control("Command5c"));
    EXPECT_EQ(tiltButtons[2], 0);  // the step-wise set-up offers no return
    EXPECT_EQ(THETA, 0.2f);
    EXPECT_EQ(w.defaultButton(), w.Command1());
}

// ---- DCONFIRM2 ----

void PolarSetup() {
    // P3 lies 50 pixels right of and 50 above the origin, which measures as 45 degrees and agrees
    // with PYV2, and P2 is level with it at 0 degrees, so measured and entered angles show no
    // tilt.
    SM = 5, SM2 = 10, PR = 1, PS = 1;
    PXX0 = 200, PYY0 = 300;
    PXX1 = 300, PYY1 = 300, PXV1 = 10, PYV1 = 0;   // level with the origin at 0 degrees
    PXX2 = 250, PYY2 = 250, PXV2 = 7, PYV2 = 45;
    // The 5s are markers in the Cartesian calibration: a conversion replaces them, and a refusal
    // must leave them standing.
    XX0 = YY0 = XX1 = YY1 = XX2 = YY2 = XX3 = YY3 = 5;
    XV0 = XV1 = YV2 = YV3 = 5;
}

TEST_F(CalibrationWindow, PolarSetupWithoutTiltBecomesTheCartesianCalibration) {
    PolarSetup();
    w.DCONFIRM2();
    EXPECT_EQ(EFLAG, 0);
    EXPECT_TRUE(s.messages.isEmpty());
    EXPECT_FALSE(ControlVisible(w.Panel3D5()));
    // DCONFIRM2 leaves 1 here when the tilt could be worked out and 2 when it could not. DPOL1
    // uses the same element for the theta it displays, so the value does not outlive a readout.
    EXPECT_EQ(THETAT(12), 1.0f);
    EXPECT_EQ(THETAD, 0.0f);
    // The origin serves as both Xmin and Ymin, P2 becomes Xmax and P3 becomes Ymax. The values
    // follow as components: Xmax is 10 * cos 0 = 10 and Ymax is 7 * sin 45, about 4.95.
    EXPECT_EQ(QList<float>({XX0, YY0, XX1, YY1, XX2, YY2, XX3, YY3}),
              QList<float>({200, 300, 300, 300, 200, 300, 250, 250}));
    EXPECT_EQ(XV0, 0.0f);
    EXPECT_EQ(XV1, 10.0f);
    EXPECT_NEAR(YV3, 7 * std::sin(45 / 57.2957795), 1e-5);
}

TEST_F(CalibrationWindow, PolarSetupRefusalsLeaveTheCalibrationAsItWas) {
    struct Case {
        std::function<void()> fault;
        const char* text;
    };
    // In the first case the points lie 100 and 200 pixels to the sides of the origin but only 15
    // above and below it; in the second both are level with it, and in the third both are straight
    // above or below. The texts are only the ends of the messages, which is why they are compared
    // with endsWith.
    const Case cases[] = {
        {[] { PYY1 = 285, PXX2 = 0, PYY2 = 315; }, "Vertical Component to Properly Set the Scale"},
        {[] { PXX1 = 400, PXX2 = 203, PYY2 = 300; }, "Vertical Component to Properly Set the Scale"},
        {[] { PXX1 = 200, PYY1 = 297, PXX2 = 200, PYY2 = 302; }, "Horizontal Component to Properly Set the Scale"},
        // No value: the Xmax value would be 0 like the Xmin value.
        {[] { PXV1 = 0; }, "Icon Values Must Give Both an X and a Y Component to Properly Set the Scale"},
    };
    for (const Case& c : cases) {
        PolarSetup();
        c.fault();
        s.messages.clear();
        EFLAG = 0;
        w.DCONFIRM2();
        EXPECT_EQ(EFLAG, 2) << c.text;
        ASSERT_EQ(s.messages.size(), 1) << c.text;
        EXPECT_TRUE(s.messages[0].text.endsWith(QString::fromLatin1(c.text))) << s.messages[0].text.toStdString();
        EXPECT_EQ(s.messages[0].title, "Polar Scale");
        // All the checks come before the first write, so a refused set-up still shows the markers.
        EXPECT_EQ(QList<float>({XX1, YY3, XV0, XV1, YV3}), QList<float>({5, 5, 5, 5, 5})) << c.text;
    }
}

TEST_F(CalibrationWindow, PolarTiltPanelAndItsUndeterminedCase) {
    // Turned 3 degrees clockwise: P2 at 0 and P3 at 90 degrees.
    PolarSetup();
    // Both points are turned by the same angle about the origin. As y grows downward, clockwise
    // means that P2 moves down, to about (299.9, 305.2), and P3 moves right, to about (203.7,
    // 230.1).
    const double a = 3 / 57.2957795;
    PXX1 = static_cast<float>(200 + 100 * std::cos(a)), PYY1 = static_cast<float>(300 + 100 * std::sin(a));
    PXX2 = static_cast<float>(200 + 70 * std::sin(a)), PYY2 = static_cast<float>(300 - 70 * std::cos(a));
    PYV2 = 90;
    answerTiltPanel("Command7");
    w.DCONFIRM2();
    EXPECT_EQ(EFLAG, 2);
    EXPECT_NEAR(THETAD, 3, 1e-3);
    EXPECT_EQ(tiltText, "The Graph is Tilted at an Angle of " + myCStr(-THETAD) +
                            " Degrees \rPLOTQUARRY Will Correct for Tilted Graphs");
    EXPECT_EQ(w.label("Label11")->Caption(), "(Tilt is Determ. from Input Theta vs. Measured Theta)");
    EXPECT_EQ(XV1, 5.0f);  // not converted
    // Neither point on an axis: the tilt is undetermined and taken as zero.
    PYV1 = 30, PYV2 = 60;
    // Takes away the 2 left by the first pass, so that the 0 below belongs to this one.
    EFLAG = 0;
    answerTiltPanel("Command6");
    w.DCONFIRM2();
    EXPECT_EQ(EFLAG, 0);
    EXPECT_EQ(THETAT(12), 2.0f);
    // With no angle to correct by, Command5 is disabled and Command6 changes its caption; the way
    // back stays open.
    EXPECT_EQ(tiltButtons, QVariantList({0, "Zero Tilt", 1}));
    EXPECT_TRUE(tiltText.startsWith(QString::fromUtf8("Unable to Determine if Graph is Tilted Based on Icon θ Values")));
    // The changes made for the undetermined case are undone on closing, otherwise the next real
    // tilt could not be corrected from the panel.
    EXPECT_TRUE(w.bevel("Command5")->isEnabled());
    EXPECT_EQ(w.bevel("Command6")->Caption(), "Ignore Tilt");
    EXPECT_EQ(THETA, 0.0f);
    EXPECT_EQ(XX1, PXX1);
}

// ---- DIGNUM2 ----

struct Drop {
    int item;  // 0 Xmin, 1 Xmax, 2 Ymin, 3 Ymax
    float x, y;
};

// Does what dropping an icon does: stores the point first, then selects the row and starts the
// entry. DIGNUM2 finds out from G1ROW which point is meant, and takes the stored point back if no
// value is given.
void DropAxisIcon(FORMDIG& w, const Drop& d) {
    // These lists and the rows below share the order of Drop::item; an entry moved in one has to
    // move in all.
    float* xs[] = {&XX0, &XX1, &XX2, &XX3};
    float* ys[] = {&YY0, &YY1, &YY2, &YY3};
    *xs[d.item] = d.x;
    *ys[d.item] = d.y;
    const int32_t rows[] = {DDGX1, DDGX2, DDGY1, DDGY2};
    w.G1ROW = rows[d.item];
    w.DIGNUM2();
}

TEST_F(CalibrationWindow, AxisValueEntryAsksUntilAUsableAnswer) {
    struct Case {
        int32_t ps, numfor;
        QList<std::optional<QString>> answers;
        QStringList titles;  // messages shown
        int beeps;
        float value;         // XV0 afterwards
        bool kept;           // the Xmin point stays
    };
    // "12a" only beeps, while a wrong decimal sign only shows a message: "2,5" fails with the C
    // locale and "2.5" with the German one. PS 3 makes x logarithmic and refuses 0 and -2, whereas
    // PS 2 concerns only y and accepts 0 for Xmin. 1e39 is above the largest float, about 3.4e38.
    // An empty answer drops the point just as Cancel does.
    const Case cases[] = {
        {1, 0, {"1.5e3"}, {}, 0, 1500, true},
        {1, 0, {"12a", "5"}, {}, 1, 5, true},
        {1, 0, {"2,5", kCancel}, {"Number Format Error"}, 0, 0, false},
        {1, 1, {"2.5", "2,5"}, {"Number Format Error"}, 0, 2.5f, true},
        {3, 0, {"0", "-2", "2"}, {"Log Scale", "Log Scale"}, 2, 2, true},
        {2, 0, {"0"}, {}, 0, 0, true},
        {1, 0, {"1e39", kCancel}, {"Number Too Large"}, 1, 0, false},
        {1, 0, {"", }, {}, 0, 0, false},
    };
    for (const Case& c : cases) {
        PS = c.ps;
        NUMFOR = c.numfor;
        // The default locale belongs to the whole process, so it is set for every case and put
        // back after the loop.
        QLocale::setDefault(c.numfor == 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        XV0 = 0;
        // An empty cell marks the point as new. With a value in the cell, Cancel would keep the
        // point instead of removing it.
        grid->SetCell(DDGX1, 3, QString());
        InputBoxScript input;
        input.answers.append(c.answers);
        s.messages.clear();
        ResetBeepCount();
        DropAxisIcon(w, {0, 120, 480});
        // Nothing left over means that each refused answer really led to another question.
        EXPECT_TRUE(input.answers.isEmpty());
        EXPECT_EQ(titles(), c.titles) << c.answers.size();
        EXPECT_EQ(BeepCount(), c.beeps);
        EXPECT_EQ(XV0, c.value);
        EXPECT_EQ(XX0 != 0, c.kept);
        EXPECT_EQ(grid->Cell(DDGX1, 3), c.kept ? myCStr(c.value) : QString());
        for (const QString& p : input.prompts) EXPECT_EQ(p, "Enter the Value of Xmin...");
        for (const QString& t : input.titles) EXPECT_EQ(t, "Enter/Edit Axis Values");
    }
    NUMFOR = 0;
    QLocale::setDefault(QLocale::c());
}

TEST_F(CalibrationWindow, AxisValueConflictsWithTheOtherPointOfTheAxis) {
    PS = 1;
    InputBoxScript input;
    input.answers << "0";
    // Gives Xmin the value 0 at x 100, which the Xmax entries below run into.
    DropAxisIcon(w, {0, 100, 500});
    // The same value as Xmin: asked again.
    input.answers << "0" << "10";
    DropAxisIcon(w, {1, 400, 480});
    EXPECT_EQ(titles(), QStringList({"X Value Conflict"}));
    EXPECT_EQ(XV1, 10.0f);
    // The same image x as Xmin: the Xmax point and the tilt are taken back.
    grid->SetCell(DDGX2, 3, QString());
    XV1 = 0;
    // Arbitrary non-zero values, so that the reset shows.
    THETA = 0.3f, THETAD = 17;
    // Hidden icons are not moved, so it has to be visible for its return to the palette to be
    // seen.
    w.control("Imagex2")->setVisible(true);
    input.answers << "20";
    // Only the x counts for this conflict: y 400 differs from the 500 of Xmin, and the point is
    // refused all the same.
    DropAxisIcon(w, {1, 100, 400});
    EXPECT_EQ(titles().last(), "X Position Conflict");
    EXPECT_EQ(s.messages.last().text, "The Highest X and Lowest X Positions Cannot be the Same Location... ");
    EXPECT_EQ(QList<float>({XX1, YY1, XV1, THETA, THETAD}), QList<float>({0, 0, 0, 0, 0}));
    // A parked icon sits 6 pixels in from the corner of its palette place.
    EXPECT_EQ(bounds("Imagex2").topLeft(), bounds("Imagex2a").topLeft() + QPoint(6, 6));
    // Cancel after a value was accepted: the point moves, the value stays.
    input.answers << kCancel;
    DropAxisIcon(w, {0, 130, 510});
    EXPECT_EQ(XX0, 130.0f);
    EXPECT_EQ(XV0, 0.0f);
    EXPECT_EQ(grid->Cell(DDGX1, 3), "0");
    // The stored value is offered as the default when a point is placed again.
    EXPECT_EQ(input.defaults.last(), "0");
}

TEST_F(CalibrationWindow, AxisValueEntryOffersTheSampleImageValue) {
    DEMOVAR1 = 1;
    // This entry takes the sample value by way of DEMOVAR3, the step-wise one by way of DEMOVAR2;
    // with 4 in either, Xmax is offered as 40.
    DEMOVAR3 = 4;
    InputBoxScript input;
    input.answers << kCancel;
    DropAxisIcon(w, {1, 400, 480});
    EXPECT_EQ(input.defaults, QStringList({"40"}));
    // The cell was filled before the answer, so Cancel keeps the point; the
    // table rebuilt after it shows the stored value again.
    EXPECT_EQ(grid->Cell(DDGX2, 3), myCStr(XV1));
    EXPECT_EQ(XX1, 400.0f);
    EXPECT_FALSE(ControlVisible(w.canvas("Imagedem")));
}

// The exception has to be caught inside each entry and turned into one message; if it escaped, the
// test would end at the first call.
TEST_F(CalibrationWindow, AnErrorInsideAValueEntryEndsItAfterTheReport) {
    int asked = 0;
    SetInputBoxWindow([&asked] {
        ++asked;
        throw std::runtime_error("input box failed");
    });
    PR = 1;
    PXX0 = 200, PYY0 = 300, PXX1 = 300, PYY1 = 250;
    w.G1ROW = DDGP2;
    w.DIGNUM3();
    XX0 = 100, YY0 = 500;
    w.G1ROW = DDGX1;
    w.DIGNUM2();
    // The hook holds a reference to the local counter and must be gone before the test returns.
    SetInputBoxWindow(nullptr);
    // One question for each entry: a failing box is not asked again.
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(s.messages.size(), 2);
    EXPECT_EQ(s.messages[0].text, "Data Input Error (FORMDIG.DIGNUM3)");
    EXPECT_EQ(s.messages[1].text, "Data Input Error (FORMDIG.DIGNUM2)");
    EXPECT_EQ(s.messages[1].title, "Data Input Error");
    EXPECT_EQ(s.messages[1].code, 16);
    EXPECT_EQ(EFLAG, 0);
}

// ---- DIGNUM3 ----

void DropPolarIcon(FORMDIG& w, int point, float x, float y) {
    (point == 0 ? PXX0 : point == 1 ? PXX1 : PXX2) = x;
    (point == 0 ? PYY0 : point == 1 ? PYY1 : PYY2) = y;
    // Must name the same point as the two lines above, as DIGNUM3 knows the point only by its row.
    // Point 0 is the origin.
    w.G1ROW = point == 0 ? DDGP1 : point == 1 ? DDGP2 : DDGP3;
    w.DIGNUM3();
}

TEST_F(CalibrationWindow, PolarValueEntryAsksRThenTheta) {
    SM = 5, SM2 = 10;  // the palette laid out again keeps the polar rows
    struct Case {
        int32_t pr;
        QList<std::optional<QString>> answers;
        QStringList titles;
        const char* cell;
        float r, theta;
    };
    // r has to be above 0, so "0", "-2" and " " each bring an "r Value" message. Theta may be 0
    // but must stay below a full turn: 360 is refused and 359.9 taken, and in radians 6.283185 is
    // refused and 6.28318 taken. The cell then holds both values joined by a comma.
    const Case cases[] = {
        {1, {"0", "-2", " ", "0.5", "360", "359.9"}, {"r Value", "r Value", "r Value", "Theta Value"}, "0.5,359.9",
         0.5f, 359.9f},
        {1, {"12a", "1e3", "0"}, {}, "1000,0", 1000, 0},
        {2, {"5", "6.283185", "6.28318"}, {"Theta Value"}, "5,6.28318", 5, 6.28318f},
    };
    for (const Case& c : cases) {
        PR = c.pr;
        PXX0 = 200, PYY0 = 300, PXV1 = PYV1 = 0;
        // Emptied so that every case enters a new point.
        grid->SetCell(DDGP2, 3, QString());
        InputBoxScript input;
        input.answers.append(c.answers);
        s.messages.clear();
        // Any non-zero value will do; a completed entry has to bring it back to 0.
        KK = 5;
        DropPolarIcon(w, 1, 300, 250);
        EXPECT_TRUE(input.answers.isEmpty());
        EXPECT_EQ(titles(), c.titles);
        EXPECT_EQ(grid->Cell(DDGP2, 3), QString::fromLatin1(c.cell));
        EXPECT_EQ(PXV1, c.r);
        EXPECT_EQ(PYV1, c.theta);
        EXPECT_EQ(KK, 0.0f);
        EXPECT_EQ(input.prompts.first(), "Enter the Value of r (Distance from Origin)...");
        EXPECT_EQ(input.prompts.last(), c.pr == 1 ? "Enter the Value of Theta (Angle from Origin)...\r\rDegrees: 0 - 360"
                                                  : "Enter the Value of Theta (Angle from Origin)...\r\rRadians: 0 - 6.283185");
        EXPECT_EQ(input.titles.first(), "Enter/Edit Polar Setup Values");
    }
    // The list is cleared for each case, so this is the message of the last one, in radians.
    EXPECT_EQ(s.messages.first().text, "The Theta Value Must be Less than 2 pi (6.283185) Radians");
}

TEST_F(CalibrationWindow, PolarValueEntryEmptyAnswersAndConflicts) {
    SM = 5, SM2 = 10;  // the palette laid out again keeps the polar rows
    PR = 1;
    PXX0 = 200, PYY0 = 300;
    InputBoxScript input;
    // A new point: an empty theta removes it with the r just given.
    input.answers << "5" << kCancel;
    DropPolarIcon(w, 1, 300, 250);
    EXPECT_EQ(QList<float>({PXX1, PYY1, PXV1, PYV1}), QList<float>({0, 0, 0, 0}));
    // 27 is the Esc code, the sign to the caller that the point was given up. The r of 5 had
    // already been accepted, yet it goes as well, so no half-entered point remains.
    EXPECT_EQ(KK, 27.0f);
    // A point with values: an empty answer keeps it where it now is.
    PXV1 = 3, PYV1 = 30;
    // The filled cell is what makes this an existing point; an empty answer then leaves the values
    // alone and ends with KK 0.
    grid->SetCell(DDGP2, 3, "3,30");
    input.answers << kCancel;
    DropPolarIcon(w, 1, 320, 260);
    EXPECT_EQ(QList<float>({PXX1, PYY1, PXV1, PYV1}), QList<float>({320, 260, 3, 30}));
    EXPECT_EQ(KK, 0.0f);
    EXPECT_EQ(input.defaults.last(), "3");
    // On the image point of another polar point: refused before any question.
    const int asked = input.prompts.size();
    w.control("Imagep3")->setVisible(true);
    // P2 was left at (320, 260) by the step before, so P3 lands exactly on it.
    DropPolarIcon(w, 2, 320, 260);
    EXPECT_EQ(input.prompts.size(), asked);
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text,
              QString::fromUtf8("The (r, θ) Location Cannot be the Same as the Origin Location... "));
    EXPECT_EQ(s.messages[0].title, "Polar Position Conflict");
    EXPECT_EQ(KK, 27.0f);
    EXPECT_EQ(QList<float>({PXX2, PYY2}), QList<float>({0, 0}));
    EXPECT_EQ(bounds("Imagep3").topLeft(), bounds("Imagep3a").topLeft() + QPoint(6, 6));
    // The origin gets no question.
    KK = 5;
    DropPolarIcon(w, 0, 100, 100);
    EXPECT_EQ(input.prompts.size(), asked);
    // The origin has no values to enter, so the call leaves KK as it found it.
    EXPECT_EQ(KK, 5.0f);
}

// ---- DIGNUM ----

// Types each answer into Text1 once the entry waits for it: "<esc>" presses
// Esc, "<ok>" presses OK on what the field holds.
void TypeAnswers(FORMDIG& w, QStringList answers) {
    if (answers.isEmpty()) return;
    // KK 0 with the field showing means that DIGNUM is waiting. The action sets KK and then queues
    // the next answer, which stays pending until DIGNUM has refused the text and gone back to
    // waiting with KK at 0. That keeps one answer to one question.
    test::ActWhen([&w] { return KK == 0 && ControlVisible(w.Text1()); },
                  [&w, answers]() mutable {
                      // The lambda owns a copy of the list, as the caller's is gone by the time
                      // the action runs.
                      const QString a = answers.takeFirst();
                      if (a == "<esc>") KK = 27;
                      else {
                          if (a != "<ok>") w.Text1()->setText(a);
                          KK = 1;
                      }
                      TypeAnswers(w, answers);
                  });
}

TEST_F(CalibrationWindow, StepWiseEntryChecksTheTypedText) {
    PS = 1;
    DUMCT = 0.5f;
    // A marker: Esc must leave the previous number untouched.
    XX = 42;
    TypeAnswers(w, {"<esc>"});
    w.DIGNUM();
    EXPECT_EQ(KK, 27.0f);
    EXPECT_EQ(XX, 42.0f);
    EXPECT_TRUE(s.messages.isEmpty());
    EXPECT_FALSE(ControlVisible(w.Text1()));
    EXPECT_EQ(DUMCT6, 0);

    // The first three are refused and the last gives 5: a leading space is an error, a trailing
    // one is not. The three refusals make two beeps and one message, the comma again being the one
    // that is reported without a beep.
    TypeAnswers(w, {" 5", "abc", "1,5", "5 "});
    w.DIGNUM();
    EXPECT_EQ(KK, 1.0f);
    EXPECT_EQ(XX, 5.0f);
    EXPECT_EQ(BeepCount(), 2);
    EXPECT_EQ(titles(), QStringList({"Number Format Error"}));

    // Xmax: its value against Xmin's, then its position against Xmin's.
    s.messages.clear();
    DUMCT = 1;
    XV0 = 5, XX0 = 70, VX = 70;
    // "5" equals the value of Xmin and is asked again. "7" passes that check, but VX 70 is also
    // the x of Xmin, and no other number can cure that, so the entry ends as Esc does, with XX
    // already at 7.
    TypeAnswers(w, {"5", "7"});
    w.DIGNUM();
    EXPECT_EQ(titles(), QStringList({"X Value", "X Position"}));
    EXPECT_EQ(s.messages.last().text, " The Highest X and Lowest X Positions Cannot be at the Same Location... ");
    EXPECT_EQ(KK, 27.0f);
    EXPECT_EQ(XX, 7.0f);
}

TEST_F(CalibrationWindow, StepWiseEntryOffersTheSampleValueAndEndsWithTheSession) {
    DEMOVAR1 = 1, DEMOVAR2 = 4;
    DUMCT = 1;
    QString offered;
    test::ActWhen([this] { return KK == 0 && ControlVisible(w.Text1()); },
                  [&] {
                      // Reading the selection checks two things at once: the text offered, and
                      // that it is selected so that typing replaces it.
                      offered = w.Text1()->selectedText();
                      KK = 1;
                  });
    w.DIGNUM();
    EXPECT_EQ(offered, "40");
    EXPECT_EQ(XX, 40.0f);
    // Leaving the session ends the entry as Esc does.
    DEMOVAR1 = 0;
    // No KK is set here: EFLAG 1 alone has to end the wait, or DIGNUM would never return.
    test::ActWhen([this] { return ControlVisible(w.Text1()); }, [] { EFLAG = 1; });
    w.DIGNUM();
    EXPECT_EQ(KK, 27.0f);
    EXPECT_FALSE(ControlVisible(w.Text1()));
}

// ---- DDRAWICON1 ----

TEST_F(CalibrationWindow, IconsStandOnTheirPointsOrRestInThePalette) {
    w.control("Imagey1")->setVisible(false);
    for (const char* name : {"Imagex1", "Imagex2", "Imagecol1", "Imageend", "Imagell", "Imagep1"})
        w.control(QString::fromLatin1(name))->setVisible(true);
    w.canvas("Imagepb", 3)->setVisible(true);
    // A marker to show that placing the icons leaves this global as it was.
    MBDUM = 77;
    XX0 = 400, YY0 = 300;     // placed
    XX1 = 800, YY1 = -4;      // on the right edge, above the image: parked
    XX4 = 10, YY4 = -5;       // a colour sample above the image is placed
    XXAMAX = 50, YYAMAX = 600;  // the end on the lower edge: parked
    MINAXX = 60, MINAX = 600;   // a limit on the lower edge: placed
    PBX(3) = 70, PBY(3) = 90;
    w.DDRAWICON1();
    EXPECT_TRUE(s.messages.isEmpty());
    EXPECT_EQ(MBDUM, 77);
    // The offsets put the pointing spot of an icon, not its corner, on the image point, so they
    // differ from icon to icon: 15 to the left here, 27 up for the colour sample, 13 to the left
    // for the limit.
    EXPECT_EQ(bounds("Imagex1").topLeft(), QPoint(ImageToWindowX(400) - 15, ImageToWindowY(300)));
    EXPECT_EQ(bounds("Imagex2").topLeft(), bounds("Imagex2a").topLeft() + QPoint(6, 6));
    EXPECT_EQ(bounds("Imagecol1").topLeft(), QPoint(ImageToWindowX(10), ImageToWindowY(-5) - 27));
    EXPECT_EQ(bounds("Imageend").topLeft(), bounds("Imageenda").topLeft() + QPoint(5, 5));
    EXPECT_EQ(bounds("Imagell").topLeft(), QPoint(ImageToWindowX(60) - 13, ImageToWindowY(600)));
    EXPECT_EQ(bounds("Imagepb", 3).topLeft(), QPoint(ImageToWindowX(70), ImageToWindowY(90) - 13));
    EXPECT_EQ(bounds("Imagep1").topLeft(), bounds("Imagep1a").topLeft() + QPoint(6, 6));
    // Parking moves only the icon; the coordinates outside the image are kept.
    EXPECT_EQ(XX1, 800.0f);
    EXPECT_EQ(I, -1);
    // Taken before Ymin gets a point, so that the next call has a reason to move the icon and must
    // refrain because it is hidden.
    const QRect hidden = bounds("Imagey1");
    YY2 = 250, XX2 = 30;
    // Again: the same places; a hidden icon is not moved; the divider takes
    // the Ymin point even while hidden.
    const QRect x1 = bounds("Imagex1");
    w.DDRAWICON1();
    EXPECT_EQ(bounds("Imagex1"), x1);
    EXPECT_EQ(bounds("Imagey1"), hidden);
    EXPECT_EQ(QList<float>({XX6, YY6}), QList<float>({30, 250}));
    w.control("Imageline")->setVisible(true);
    w.DDRAWICON1();
    // The divider spans the panel less 10 pixels at either side and is 2 high; only its y follows
    // the Ymin point.
    EXPECT_EQ(bounds("Imageline"), QRect(10, ImageToWindowY(250), w.Panel3D1()->width() - 20, 2));
}

TEST_F(CalibrationWindow, PointsBeyondTheImageAreResetWithOneMessage) {
    w.canvas("Imagepb", 3)->setVisible(true);
    // One coordinate beyond the edge is enough to reset both: here y 10 is valid and goes to 0
    // too, as does XAB 5 below.
    XX0 = 801, YY0 = 10;      // beyond the right edge
    XAB = 5, YAB = 601;       // below the lower edge
    PBX(3) = 20, PBY(3) = 700;
    XX4A = 900, YY4A = 5;     // the grid-line colour sample too
    XX3 = -20, YY3 = -30;     // negative: kept
    XX1 = 800, YY1 = 600;     // on the edges: kept
    w.DDRAWICON1();
    // Four points are out of range, but they are collected into a single message.
    ASSERT_EQ(s.messages.size(), 1);
    EXPECT_EQ(s.messages[0].text, "Some Icon Positions are Located Beyond the Limits of the Current Image\rThese "
                                  "Positions Will be Set to Zero...");
    EXPECT_EQ(s.messages[0].title, "Icon Positions");
    EXPECT_EQ(s.messages[0].code, 48);
    EXPECT_EQ(QList<float>({XX0, YY0, XAB, YAB, XX4A, YY4A}), QList<float>({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(QList<int>({PBX(3), PBY(3)}), QList<int>({0, 0}));
    EXPECT_EQ(QList<float>({XX3, YY3, XX1, YY1}), QList<float>({-20, -30, 800, 600}));
    EXPECT_EQ(bounds("Imagepb", 3).topLeft(), bounds("Imagepba", 3).topLeft() + QPoint(5, 5));
    EXPECT_EQ(TEMP88, 0);
}

// ---- DPOL1 ----

TEST_F(CalibrationWindow, PolarReadoutShowsRAndThetaAndTheOriginAsZero) {
    PR = 1;
    NUM = 7;
    // THETAT(9) and THETAT(10) are the offsets from the origin along x and y: -3 and 4 give r 5
    // and theta 180 - 53.13 = 126.87 degrees, in the second quadrant.
    THETAT(9) = -3, THETAT(10) = 4;
    PXX0 = 100, PYY0 = 200;
    VX = 100, VY = 200;
    // With true, a crosshair exactly on the origin reads as 0, 0 whatever the offsets say. With
    // false, as below, the same position is worked out from the offsets.
    w.DPOL1(true);
    EXPECT_EQ(QList<float>({THETAT(11), THETAT(12)}), QList<float>({0, 0}));
    EXPECT_EQ(w.field("Label3")->text(), "0");
    w.DPOL1(false);
    EXPECT_EQ(THETAT(11), 5.0f);
    EXPECT_NEAR(THETAT(12), 126.8699f, 1e-4);
    EXPECT_EQ(w.field("Label2")->text(), "7");
    EXPECT_EQ(w.field("Label3")->text(), "5");
    EXPECT_EQ(w.field("Label4")->text(), myCStr(THETAT(12)));
    // One pixel off the origin, so true no longer forces zeros, and the same offsets give pi -
    // 0.9273 = 2.2143 in radians.
    VX = 101;
    PR = 2;
    w.DPOL1(true);
    EXPECT_EQ(THETAT(12), 2.2142975f);
}

}  // namespace
}  // namespace pq
