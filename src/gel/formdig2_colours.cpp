// The gel screen colours: the panel's choices of crosshair colour, box
// colour and peak colour scheme, its OK that brings the crosshair and the
// boxes into line with them, its Default, and the command that shows it and
// waits for OK.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/shapes.h"

namespace pq {

namespace {

// The codes each button stores: crosshair, box colour, or a peak scheme of
// odd, even and picked-boundary colours.
struct ScreenColourChoice {
    int option;
    int32_t* code;
    int32_t value;
    int32_t even, picked;  // peak schemes only
};

const ScreenColourChoice kScreenColourChoices[] = {
    {1, &D2COL1, 12, 0, 0},  {2, &D2COL1, 0, 0, 0},    {3, &D2COL1, 13, 0, 0},  {4, &D2COL1, 9, 0, 0},
    {5, &D2COL1, 10, 0, 0},  {6, &D2COL2, 12, 0, 0},   {7, &D2COL2, 13, 0, 0},  {8, &D2COL2, 9, 0, 0},
    {9, &D2COL2, 10, 0, 0},  {10, &D2COL2, 14, 0, 0},  {11, &D2COL3, 12, 13, 9}, {12, &D2COL3, 9, 11, 12},
    {13, &D2COL3, 10, 14, 9}, {14, &D2COL3, 0, 8, 9}};

}  // namespace

void FORMDIG2::ColourOption_Action(int option) {
    for (const ScreenColourChoice& c : kScreenColourChoices) {
        if (c.option != option) continue;
        *c.code = c.value;
        if (c.code == &D2COL3) {
            D2COL4 = c.even;
            D2COL5 = c.picked;
        }
    }
}

void FORMDIG2::Command5_Action() {
    KK = 99;
    helpers_.Guarded([&] {
        setDefaultButton(nullptr);
        control(QStringLiteral("Panel3D4"))->setVisible(false);
        Command1()->setEnabled(true);
        const uint32_t crosshair = static_cast<uint32_t>(QBColor(D2COL1));
        line(QStringLiteral("Line3"))->SetLineColor(crosshair);
        line(QStringLiteral("Line4"))->SetLineColor(crosshair);
        // The box colour set by the display: black and white by polarity on
        // a limited one, the box colour code's set on a full-colour one.
        SetBoxColours(true);
        for (int32_t i = 1; i <= DINDEX - 1; ++i) {
            Record* box = Shape2(i);
            if (box == nullptr) continue;
            box->SetBorderColor(GSM == 3 ? SCOLA : SCOL);
            SHAPE2DCOLOR(i);
            if (GSM == 3) GDRAWBLOT(i, 0, 0);
        }
        Command1()->setEnabled(true);
    });
}

void FORMDIG2::Command4_Action() {
    // Default gives the standard codes: a black crosshair, red boxes and the
    // red and magenta peaks, each group showing the button of its code.
    auto select = [&](int option) { controlAs<RadioButton>(QStringLiteral("Option3D%1").arg(option))->SetValue(true); };
    D2COL1 = 0;
    select(2);
    D2COL2 = 12;
    select(6);
    D2COL3 = 12;
    D2COL4 = 13;
    select(11);
}

void FORMDIG2::_MNUSCREEN_Action() {
    helpers_.Guarded([&] {
        TESTMIN();
        QWidget* panel = control(QStringLiteral("Panel3D4"));
        MENUOFF();
        Timer2()->setEnabled(false);
        Timer3()->setEnabled(false);
        Command1()->setEnabled(false);
        setDefaultButton(controlAs<PushButton>(QStringLiteral("Command5")));
        // The buttons of the codes in force; a code no button stores leaves
        // its group as it was.
        for (int32_t* code : {&D2COL1, &D2COL2, &D2COL3})
            for (const ScreenColourChoice& c : kScreenColourChoices)
                if (c.code == code && c.value == *code) {
                    controlAs<RadioButton>(QStringLiteral("Option3D%1").arg(c.option))->SetValue(true);
                    break;
                }
        MoveControl(panel, (Width() - panel->width()) / 2, (Height() - panel->height()) / 2);
        panel->setVisible(true);
        panel->raise();
        MousePointer(0);
        // Only OK ends the wait; a close request meanwhile takes effect after it.
        WaitUntil([&] { return KK == 99 || isClosed(); });
        KK = 0;
        Timer2()->setEnabled(true);
        Timer3()->setEnabled(true);
        if (!isClosed()) DCMOVE2();
        MENUON();
    });
}

}  // namespace pq
