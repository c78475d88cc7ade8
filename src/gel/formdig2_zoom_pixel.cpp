// The single-pixel measurement at the zoom box's measuring point: the
// crosshair readout and the pick of the HSB reference colour, with the
// measurement's once-per-session warnings.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/engine/kernel_messages.h"
#include "gel/engine/pixel_kernel.h"
#include "gel/formdig2.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/services.h"

#include <algorithm>

namespace pq {

namespace {

// Measures one point with the current settings. A box number outside the box arrays leaves the box
// that FromGlobals supplied. The last colour and HSB values go along as the previous reading,
// which stands in when the point is off the image.
GelReading zoomMeasure(const Picture& picture, int32_t x, int32_t y, int32_t boxNumber) {
    GelKernelSettings settings = GelKernelSettings::FromGlobals();
    if (boxNumber >= 0 && boxNumber <= GBOXL.Ubound())
        settings.box = GelBox{GBOXL(boxNumber), GBOXT(boxNumber), GBOXR(boxNumber), GBOXB(boxNumber)};
    GelReading previous;
    previous.rgb = static_cast<uint32_t>(RGB1) & 0xFFFFFFu;
    previous.hsb = {HSB4, HSB5, HSB6};
    return GelKernel(settings).measure(picture, x, y, previous);
}

}  // namespace

// Measures the point and shares the result through globals: the colour in RGB1 and RGB4 to RGB6,
// the value in GPA, which DCMOVE2 then shows in the readout.
void FORMDIG2::GPIXEL() {
    helpers_.Guarded([&] {
        if (GBEER == 0) GBEER = 1;
        if (GCT == 0) GCT = 2;
        const PictureHandle picture = ImageControl1i()->Backdrop();
        if (picture == nullptr || picture->isNull()) return;
        // A measuring point off the image is not read: the colour of the
        // measurement before it (RGB1) is measured again.
        const int32_t x = ScaleLeft + (VPV1 ? 0 : SSW2) + TXA;
        // Outside tile reading the block starts half a box before the crosshair, so the half is
        // added back: VY 200 with SSH2 50 gives ScaleTop 150 and y 200 again. With VPV1 set,
        // ScaleTop is the tile's own top and TYA alone is the offset.
        const int32_t y = ScaleTop + (VPV1 ? 0 : SSH2) + TYA;
        GelReading r = zoomMeasure(*picture, x, y, GDUM10);
        RGB1 = static_cast<int32_t>(r.rgb);
        // Red sits in the high byte here: 0x102030 gives 16, 32 and 48.
        RGB4 = static_cast<int32_t>(r.rgb >> 16) & 255;
        RGB5 = static_cast<int32_t>(r.rgb >> 8) & 255;
        RGB6 = static_cast<int32_t>(r.rgb) & 255;
        if (GCT == 2 && TWARN1 == 0 && ControlVisible(bevel(QStringLiteral("Panel3D3"))) && r.notTrueGrey) {
            MBDUM = MsgBox(GreyscaleWarningText(), 48, QStringLiteral("Grayscale Warning"));
            TWARN1 = 1;
        }
        if (GCT == 3) {
            HSB4 = r.hsb.hue;
            HSB5 = r.hsb.saturation;
            HSB6 = r.hsb.brightness;
            // HSBV stays 1 until the pick is answered, so a colour that is too weak, or Cancel,
            // lets the next click try again.
            if (HSBV == 1) {
                if (HsbPickHasColour(r.hsb)) {
                    // Stored before the question, so the reference components change even when the
                    // answer is Cancel.
                    RGB4A = RGB4;
                    RGB5A = RGB5;
                    RGB6A = RGB6;
                    HSB4A = HSB4;
                    HSB5A = HSB5;
                    HSB6A = HSB6;
                    MBDUM = MsgBox(HsbNormalisationQuestion(r.hsb, RGB4, RGB5, RGB6), 35,
                                   QStringLiteral("HSB Color Normalization"));
                    // 6 is Yes and 7 is No; both finish the pick. The divisor has to be in HSBV2
                    // before the point is measured again.
                    if (MBDUM == 6 || MBDUM == 7) {
                        HSBV2 = HsbDivisorAfterAnswer(MBDUM == 6, r.hsb);
                        HSBV = 0;
                        KK = 1;
                        // The answered pick measures with its new reference.
                        r = zoomMeasure(*picture, x, y, GDUM10);
                    }
                } else {
                    MBDUM = MsgBox(HsbTooLittleColourText(), 48, QStringLiteral("HSB Color Warning"));
                }
            }
            if (HSBV2 == 0) HSBV2 = 10000;
        }
        // Only a 0 is raised to 2, so a flag already set to something else is kept.
        if (r.highDensity && TWARN2 == 0) TWARN2 = 2;
        GPA = r.value;
        if (GSC == 2 && TWARN3 == 0 && ControlVisible(Command1()) && !ControlVisible(Panel3D1())) {
            // Counts repeats of one whole-number reading above 128, fractions dropped: after a
            // different reading, 200.2, 200.9 and 200.0 leave SEGSAT2 at 0, 1 and 2. Any other
            // reading starts the run over.
            if (SEGSAT1 > 128 && GPA > 128 && static_cast<int32_t>(GPA) == SEGSAT1) {
                ++SEGSAT2;
            } else {
                SEGSAT2 = 0;
            }
            SEGSAT1 = static_cast<int32_t>(GPA);
            // Clamped because the box arrays are indexed directly below, without the range check
            // zoomMeasure makes.
            const int32_t b = std::clamp(GDUM10, 0, GBOXL.Ubound());
            SEGSAT3 = SaturationRun::Threshold(GelBox{GBOXL(b), GBOXT(b), GBOXR(b), GBOXB(b)});
            if (SEGSAT2 >= SEGSAT3) {
                MBDUM = MsgBox(SaturationWarningText(SEGSAT3, GPA), 48, QStringLiteral("Saturation Warning"));
                // Also ends the run counting, as the block is entered only while TWARN3 is 0.
                TWARN3 = 1;
            }
        }
    });
}

}  // namespace pq
