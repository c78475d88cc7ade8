// The gel sample images: recognised by their path when loaded, their gel
// settings preset, and Show Me!, which places the sample's boxes.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/engine/gel_sample_presets.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/services.h"

namespace pq {

// DEMOVAR1 ends as the matching sample's place in kSamples plus one, or 0 when no path matches;
// DEMOCHECK4 and DSHOWME both index the table with DEMOVAR1 - 1, so this has to run before them.
// The whole path is compared, ignoring case, so a file of the same name in another folder does not
// match.
void FORMDIG2::DEMOCHECK3() {
    helpers_.Guarded([&] {
        DEMOVAR1 = 0;
        const QString folder = fileroot.isEmpty() || fileroot.endsWith('/') || fileroot.endsWith('\\')
                                   ? fileroot
                                   : fileroot + QLatin1Char('/');
        for (int i = 0; i < 3; ++i)
            if (!PCXNAME.isEmpty() &&
                PCXNAME.toUpper() == (folder + QString::fromLatin1(gelsamples::kSamples[i].fileName)).toUpper())
                DEMOVAR1 = i + 1;
    });
}

// Leaves the settings alone unless a sample was recognised.
void FORMDIG2::DEMOCHECK4() {
    helpers_.Guarded([&] {
        if (DEMOVAR1 < 1 || DEMOVAR1 > 3) return;
        const gelsamples::Sample& s = gelsamples::kSamples[DEMOVAR1 - 1];
        GSM = s.mode;
        GNEG = s.polarity;
        GCA = s.background;
        GLDM = s.drawing;
        GCT = 2, GBEER = 1, GLL = 1, GLW = 1, GSC = 1, GSQ = 1;
        // A negative preset value means the sample has no say in that setting, which then keeps
        // its present value; 0 is stored like any other number.
        for (auto [value, setting] : {std::pair{s.cloneLanes, &GCDLN}, std::pair{s.laneSpacing, &GCDLH},
                                      std::pair{s.columns, &GCDSN1}, std::pair{s.rows, &GCDSN2},
                                      std::pair{s.columnSpacing, &GCDSH}, std::pair{s.rowSpacing, &GCDSV}})
            if (value >= 0) *setting = value;
    });
}

void FORMDIG2::DSHOWME() {
    helpers_.Guarded([&] {
        if (DEMOVAR1 < 1 || DEMOVAR1 > 3) {
            MBDUM = MsgBox(QStringLiteral("This Image Does Not Contain Show Me! Values."), 48, QStringLiteral("Show Me!"));
            return;
        }
        // The button's caption serves as the state: DPVIEW overwrites it with progress text while
        // tiles are read, and BackToDrawing puts "Digitize" back.
        if (Command1()->text() != QLatin1String("Digitize")) {
            MBDUM = MsgBox(QStringLiteral("This Feature is Not Available Until After Background Calibration is Complete."),
                           64, QStringLiteral("Show Me!"));
            return;
        }
        // With SHOWLOOP nonzero the boxes are placed without asking, so a self-running show is not
        // held up here. Answer 2 is Cancel and leaves the present boxes untouched.
        if (SHOWLOOP == 0) {
            MBDUM = MsgBox(QStringLiteral("This Feature Will Automatically Place ") + GSML +
                               QStringLiteral(" Boxes on the Sample Image..."),
                           65, QStringLiteral("Show Me!"));
            if (MBDUM == 2) return;
        }
        DIGDELALL();
        const gelsamples::Sample& s = gelsamples::kSamples[DEMOVAR1 - 1];
        int i = 0;
        for (const gelsamples::PresetBox& b : s.boxes) {
            // Counted up first, because boxes are numbered from 1.
            ++i;
            GBOXL(i) = b.left, GBOXR(i) = b.right, GBOXT(i) = b.top, GBOXB(i) = b.bottom;
            GBOXV1(i) = b.column, GBOXV2(i) = b.row;
        }
        // DINDEX is one past the last box: three preset boxes fill 1 to 3 and give 4. It must be
        // set before the redraw, since loops over the boxes run to DINDEX - 1.
        DINDEX = i + 1;
        DREDRAW();
        MCHECKED();
    });
}

void FORMDIG2::Command10_Action() {
    DSHOWME();
    // Reached after every outcome of DSHOWME, its early returns included.
    canvas(QStringLiteral("Picture5"))->setFocus();
}

}  // namespace pq
