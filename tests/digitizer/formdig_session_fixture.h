// A digitizer window open on a blank image shown at 1:1 (400 x 361), with a
// plain calibration (one image pixel per unit, y up from the Ymin row) and
// the screen colours set.
#pragma once

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/formdig.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "support/fixtures.h"
#include "digitizer_start.h"
#include "support/scripted_services.h"

#include <cmath>

#include <gtest/gtest.h>

namespace pq::test {

class FormDigSession : public DigitizerStartTest {
protected:
    void SetUp() override {
        const uint32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int i = 0; i < 16; ++i) QBColor(i) = colours[i];
        D1COL1 = 12, D1COL2 = 12, D1COL3 = 1;
        FV5 = 40, FV6 = 60, FV7 = 538, FV8 = 459;
        w.OpenOnPicture(std::make_shared<const Picture>(fixture::BlankImage({400, 361}), 24), QStringLiteral("g.png"));
        DoEvents(100);
        calibrate(1, 0);
        NUM = NUMOLD = 0, MNUM = 30000, EFLAG = 0, DUMCT9 = DUMCT13 = DUMCT6 = 0, SM = 1, SM2 = 1, SETM = 1;
        KK = 0, SP = 0, JJ = 0;
    }
    void TearDown() override {
        w.Close();
        DoEvents(0);
    }
    // Axis points: Xmin (20, 280) = 0, Xmax (380, y) = 360 along a tilt of
    // `degrees`, Ymin = Xmin, Ymax 260 pixels up = 260; logarithmic axes run
    // over 1..1000.
    static void calibrate(int32_t ps, double degrees) {
        const double r = degrees * 3.14159265358979 / 180;
        XX0 = XX2 = 20, YY0 = YY2 = 280;
        XX1 = static_cast<float>(20 + 360 * std::cos(r)), YY1 = static_cast<float>(280 + 360 * std::sin(r));
        XX3 = static_cast<float>(20 + 260 * std::sin(r)), YY3 = static_cast<float>(280 - 260 * std::cos(r));
        const bool logX = ps == 3 || ps == 4, logY = ps == 2 || ps == 4;
        XV0 = logX ? 1 : 0, XV1 = logX ? 1000 : 360, YV2 = logY ? 1 : 0, YV3 = logY ? 1000 : 260;
        PS = ps;
        SetTiltFromXAxis();
        PrepareCalibration();
    }
    // Stores the point a scan would store from image pixel (px, py).
    static void addPixelPoint(int px, int py) {
        PixelToValue(px, py);
        ++NUM;
        XTT(NUM) = XTTT;
        YTT(NUM) = YTTT;
    }
    uint32_t shown(int x, int y) { return w.graphics().Pixel(x, y) & 0xFFFFFFu; }

    ScriptedServices services;
    FORMDIG& w = FORMDIG::instance();
};

}  // namespace pq::test
