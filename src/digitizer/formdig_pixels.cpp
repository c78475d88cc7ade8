// The digitizer window's data pixel test at its scan point: the colour
// match, the grid filters that move the scan view while they probe, the
// stored-symbol test and the raw pixel read.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/pixel_test.h"
#include "platform/canvas.h"

namespace pq {

namespace {

// RGB1 from the image at (x, y) when that lies in the image, else the colour
// of the previous read; then the copy and the channels.
void ReadScanPixel(const Picture* picture, int64_t x, int64_t y) {
    ReadPixel(picture, x, y, iWidth, iDepth, RGB1);
    RGB1A = RGB1;
    RGB4 = RedOf(static_cast<uint32_t>(RGB1));
    RGB5 = GreenOf(static_cast<uint32_t>(RGB1));
    RGB6 = BlueOf(static_cast<uint32_t>(RGB1));
}

}  // namespace

const Picture* FORMDIG::loadedPicture() const {
    if (imageHolder_ == nullptr) imageHolder_ = ImageControl1i();
    const PictureHandle& picture = imageHolder_->Backdrop();
    return picture != nullptr && !picture->isNull() ? picture.get() : nullptr;
}

bool FORMDIG::DGP3(int32_t dx, int32_t dy, int32_t mode) {
    DGP3V = false;
    // Mode 1 reads the scan point, mode 0 the zoom box centre; others read nothing.
    const int64_t x = int64_t{ScaleLeft} + SSW2 + dx + (mode == 1 ? TXA : 0);
    const int64_t y = int64_t{ScaleTop} + SSH2 + dy + (mode == 1 ? TYA : 0);
    ReadScanPixel(mode == 0 || mode == 1 ? loadedPicture() : nullptr, x, y);
    PixelReading reading;
    DGP3V = ColourMatch(static_cast<uint32_t>(RGB1A), ColourReference::FromGlobals(), reading);
    RGB4 = reading.red;
    RGB5 = reading.green;
    RGB6 = reading.blue;
    if (reading.hasGrey) GPA = reading.grey;
    if (reading.hasHsb) {
        HSB4 = reading.hsb.hue;
        HSB5 = reading.hsb.saturation;
        HSB6 = reading.hsb.brightness;
    }
    return DGP3V;
}

void FORMDIG::DPIXEL() {
    helpers_.Guarded([&] {
        ReadScanPixel(loadedPicture(), int64_t{ScaleLeft} + SSW2 + TXA, int64_t{ScaleTop} + SSH2 + TYA);
        if (CT == 2) {
            RGB4 = Inverted(RGB4);
            RGB5 = Inverted(RGB5);
            RGB6 = Inverted(RGB6);
            GPA = static_cast<float>(RGB4);
        }
    });
}

bool FORMDIG::DGP() {
    DGPV = false;
    DGPT = false;
    if (GREM == 1) {
        DGPV = DGP3(0, 0, 1);
    } else if (GREM == 2) {
        DPIXEL();
        DGPV = GPA >= TCC;
    } else if (GREM == 3 || GREM == 4) {
        if (DGP3(0, 0, 1)) DGPV = DGPT = true;
        if (GridFilterApplies(SM, DTOTAL)) {
            if (DGPT) {
                if (GREM == 3) DGP2();
                else DGP2A();
            }
            if (!DGPT) DGPV = false;
        }
    }
    return DGPV;
}

namespace {

// Runs a grid filter with probes that move the measuring point around the
// test point, re-centring the scan view as a trace does; the tile centre
// ends on the test point.
template <class Filter>
bool FilterAtScanPoint(FORMDIG& w, Filter&& filter) {
    XA += TXA;
    YA += TYA;
    TXA = TYA = 0;
    w.DPVIEW();
    TXA2 = XA;
    TYA2 = YA;
    const FilterProbe probe = [&w](int32_t dx, int32_t dy) {
        TXA = TXA2 + dx - XA;
        TYA = TYA2 + dy - YA;
        w.DRANGE();
        return w.DGP3(0, 0, 1);
    };
    const FilterHome home = [&w] {
        TXA = TXA2 - XA;
        TYA = TYA2 - YA;
        w.DRANGE();
    };
    FilterScratch scratch;
    const bool passes = filter(probe, home, scratch);
    DUMCT16 = scratch.count;
    TXA = TYA = 0;
    XA = TXA2;
    YA = TYA2;
    w.DPVIEW();
    if (scratch.step != 0) {
        DUMCT17 = scratch.step;
        DUMCT = scratch.total;
        TEMP6 = scratch.passes;
    }
    return passes;
}

}  // namespace

void FORMDIG::DGP2() {
    helpers_.Guarded([&] {
        DGPT = false;
        GW3 = ThicknessProbeLength(GW1, GW2);
        DGPT = FilterAtScanPoint(*this, [](const FilterProbe& probe, const FilterHome& home, FilterScratch& s) {
            return ThicknessFilter(GW3, probe, home, s);
        });
    });
}

void FORMDIG::DGP2A() {
    helpers_.Guarded([&] {
        DGPT = false;
        DGPT = FilterAtScanPoint(*this, [](const FilterProbe& probe, const FilterHome& home, FilterScratch& s) {
            return HorizontalVerticalFilter(HSW, probe, home, s);
        });
    });
}

bool FORMDIG::DGP5() {
    DGP5V = RST3 == 0 || OutsideSymbols(XA + TXA, YA + TYA, RST3, RSL1, RSL2, RSL3, RSL4);
    return DGP5V;
}

}  // namespace pq
