/*
 * Turns capture requests into stored points while the user steers the crosshair. Loop lets events
 * run, checks the reasons to stop and makes one DSEARCH3 pass, which refreshes the readouts or,
 * when SP is set, stores a point. With PAM 3 that pass first calls DSEARCH3A, which moves the
 * crosshair to the centre of the nearby data or clears SP when there is none. The methods talk
 * through globals, so SP, EFLAG and the scan point are shared state.
 */
#include "digitizer/engine/manual_capture.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/engine/image_view.h"

namespace pq {

void ManualCapture::Loop() {
    for (;;) {
        host_.events(1);
        if (NUM >= MNUM) {
            ShowMemoryFull(host_);
            return;
        }
        if (EFLAG == 1) return;
        // Cleared as it is taken, so one request ends one loop and does not stop the next.
        if (DUMCT13 == 1) {
            DUMCT13 = 0;
            return;
        }
        DSEARCH3();
    }
}

void ManualCapture::DSEARCH3() {
    try {
        host_.yield();
        DUM6 = 1.0f;
        host_.showTurboBox(false);
        const bool polar = SM == 5;
        host_.showStatus({polar ? "Manual Mode - Polar Coordinates" : "Manual Mode"});
        host_.valueReadouts(XTTT, YTTT, polar);
        if (EFLAG != 1) {
            XA = VX;
            YA = VY;
            PixelToValue(XA, YA);
            if (NUM >= MNUM) {
                ShowMemoryFull(host_);
            } else {
                if (SP == 0 && (XTTT != XTTO || YTTT != YTTO || NUM != NUMO)) {
                    host_.valueReadouts(XTTT, YTTT, polar);
                    XTTO = XTTT;
                    YTTO = YTTT;
                    NUMO = static_cast<float>(NUM);
                }
                if (SP != 0) {
                    if (PAM == 3) DSEARCH3A();
                    // SP was not 0 on entry to this block, so 0 here means that DSEARCH3A found no
                    // data.
                    if (SP == 0) {
                        MBDUM = host_.message(QStringLiteral("No Data Found in Symbol Region"), 64,
                                              QStringLiteral("Symbol Mode"));
                    } else {
                        // The count rises first because the new point goes in at index NUM; the
                        // check against MNUM above keeps that index at most MNUM.
                        NUM += 1;
                        if (NUM == 1) host_.menuCode(16);
                        PEXIT = QStringLiteral("Y");
                        CPDEL = 1.0f;
                        XTT(NUM) = XTTT;
                        YTT(NUM) = YTTT;
                        host_.valueReadouts(XTT(NUM), YTT(NUM), polar);
                        host_.markCrosshairPoint();
                        if (AUTOM == 1 && (LD == 1 || LD == 2)) {
                            VX += LD == 1 ? RS : -RS;
                            host_.moveCrosshair();
                        }
                        SP = 0;
                    }
                }
            }
        }
        DUM6 = 0.0f;
    } catch (...) {
        DUM6 = 0.0f;
        host_.error();
    }
}

void ManualCapture::DSEARCH3A() {
    try {
        host_.cursor(11);
        host_.showTurboBox(false);
        // The scan view on the crosshair, so that the pixels tested are those
        // the sums count.
        XA = VX;
        YA = VY;
        TXA = TYA = 0;
        host_.view();
        TXA = -MSS;
        TYA = MSS;
        host_.range();
        DUMCT15 = 0;
        RRDUM = 0;
        float sumX = 0, sumY = 0;
        const float top = static_cast<float>(VY - MSS), right = static_cast<float>(VX + MSS);
        host_.zoomCrosshair(false);
        // A step of 0 or less would never reach the window's edge, so it becomes 1.
        const int32_t step = RS > 0 ? RS : 1;
        while (XA + TXA <= right && EFLAG != 1) {
            for (;;) {
                if (host_.data()) {
                    sumX += static_cast<float>(XA + TXA);
                    sumY += static_cast<float>(YA + TYA);
                    DUMCT15 += 1;
                }
                // Tested before moving, so no row above the window is read: with MSS 5 and step 3
                // the offsets are 5, 2, -1 and -4.
                if (YA + TYA - step < top) break;
                TYA -= step;
                RRDUM -= step;
                host_.range();
                if (EFLAG == 1) break;
            }
            // RRDUM holds the way climbed as a negative number, so subtracting it returns to the
            // bottom row: -4 + 9 = 5.
            TYA -= RRDUM;
            TXA += step;
            RRDUM = 0;
            host_.range();
        }
        if (EFLAG == 1) {
            host_.cursor(0);
            return;
        }
        if (DUMCT15 == 0) {
            SP = 0;
            XA = VX;
            YA = VY;
        } else {
            XA = WholePixels(static_cast<double>(sumX) / DUMCT15);
            YA = WholePixels(static_cast<double>(sumY) / DUMCT15);
            PixelToValue(XA, YA);
            host_.valueReadouts(XTTT, YTTT, false);
            XTTO = XTTT;
            YTTO = YTTT;
            NUMO = static_cast<float>(NUM);
            // The crosshair takes the centre here, before DSEARCH3 marks the point and steps on
            // from it.
            VX = XA;
            VY = YA;
            host_.moveCrosshair();
        }
        // The scan point is the crosshair again.
        TXA = TYA = 0;
        host_.zoomCrosshair(true);
        host_.cursor(0);
    } catch (...) {
        host_.cursor(0);
        host_.error();
    }
}

}  // namespace pq
