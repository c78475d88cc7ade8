// Sampling the data line's reference colour and the grid line's intensity
// under the crosshair, the colour swatches of the set-up table, and the
// "Set Data Line Color..." command that leads the user through it.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/colour_sampling.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "digitizer/engine/image_view.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <QChar>

namespace pq {

void FORMDIG::DGP4() {
    helpers_.Guarded([&] {
        // The crosshair's image position is the view origin plus the offsets SSW2 and SSH2. The
        // sum is formed in 64 bits so that it can't overflow before ReadPixel gets it along with
        // the image size.
        ReadPixel(loadedPicture(), int64_t{ScaleLeft} + SSW2, int64_t{ScaleTop} + SSH2, iWidth, iDepth, RGB1);
        RGB1A = RGB1;
        const ColourSample sample = SampleColour(RGB1A, CT, ICT, QBColor(15));
        RGB4A = sample.red;
        RGB5A = sample.green;
        RGB6A = sample.blue;
        // What the sample doesn't cover stays as it was: each flag guards its own globals, so a
        // background sample need not disturb the line colour, for example. Only the red, green and
        // blue parts are replaced on every call.
        if (sample.setsLineColour) FC = RGB1A;
        if (sample.setsBackground) BC = RGB1A;
        if (sample.hasGrey) GPA = sample.grey;
        if (sample.hasHsb) {
            HSB4A = sample.hsb.hue;
            HSB5A = sample.hsb.saturation;
            HSB6A = sample.hsb.brightness;
        }
        if (sample.possiblyNotGrey) MBDUM = MsgBox(GreyscaleWarning(), 48, QStringLiteral("Grayscale Warning"));
        // TWARN1 lets this note appear once, until something resets it; the greyscale warning
        // above comes with every doubtful sample.
        if (sample.whiteLine && TWARN1 == 0) {
            MBDUM = MsgBox(WhiteLineNote(), 64, QStringLiteral("Data Line Color"));
            TWARN1 = 1;
        }
    });
}

// Runs as the second half of ZMNUCOL_Click, which must already have put the line's intensity in
// FCC and its own prompt in DD2. The prompt is shown again once the grid line has been picked.
void FORMDIG::DGCOL() {
    helpers_.Guarded([&] {
        MENUOFF();
        Panel3D1()->SetCaption(QStringLiteral(" Locate the Crosshair Directly on the ") + QChar(13) +
                               QStringLiteral(" Center of One of the Main Grid Lines... "));
        PANTEXT1();
        if (DEMOVAR1 > 0) {
            DEMOVAR2 = 2;
            DEMOARROW();
        }
        DIGKEY2();
        // The caller reads how the wait ended: 27 asks for the sample again.
        const float ending = KK;
        LINEOFF();
        // Any other ending leaves GCC at its previous intensity, and the threshold below is then
        // worked out from that. DPIXEL delivers its reading in GPA.
        if (KK == 1) {
            DPIXEL();
            GCC = WholePixels(GPA);
        }
        MENUVAR = 5;
        RefreshMenus();
        Panel3D1()->SetCaption(DD2);
        PANTEXT1();
        KK = 0;
        MENUON();
        LINEON();
        MoveControl(canvas(QStringLiteral("Imagecol3")), CX - 27, CY - 27);
        // The threshold lies midway between line and grid intensity: 40 and 180 give 110. An empty
        // message means that the two can be used together, and only then does the demonstration
        // move on.
        TCC = WholePixels((FCC + GCC) / 2.0);
        const QString message = GridIntensityMessage(FCC, GCC);
        if (!message.isEmpty()) {
            MBDUM = MsgBox(message, 48, QStringLiteral("Grid Line Filter"));
        } else if (DEMOVAR1 > 0) {
            DEMOVAR3 = 2;
            DEMOCHECK5();
        }
        // KK was zeroed while the menus and crosshair were restored; the saved ending is put back
        // last for the caller.
        KK = ending;
    });
}

void FORMDIG::DDRAWGRID2() {
    helpers_.Guarded([&] {
        // Both coordinates at zero mean that no colour point has been picked yet, so there is no
        // colour to show.
        if (XX4 == 0 && YY4 == 0) return;
        const Swatches s = SwatchColours(CT, ICT, GREM, RGB4A, RGB5A, RGB6A, FCC, GCC);
        ShapeControl* swatch = shape(QStringLiteral("Picture2"));
        if (s.paint) swatch->SetFillColor(s.main);
        if (s.split) {
            ShapeControl* half = shape(QStringLiteral("Picture2a"));
            // The second colour covers the right half of the swatch. With the swatch at left 100
            // and 40 wide, the half starts at 121 and is 20 wide. It is shown only if the swatch
            // itself is visible.
            SetControlBounds(half, WholePixels(ControlLeft(swatch) + swatch->width() / 2.0 + 1), ControlTop(swatch),
                             WholePixels(swatch->width() / 2.0), swatch->height());
            half->SetFillColor(s.half);
            if (ControlVisible(swatch)) half->setVisible(true);
        }
        // DDGCOL1 is checked against the list's size before it is used as an index, since it may
        // point at no entry.
        if (s.background && DDGCOL1 >= 0 && DDGCOL1 < Grid1()->ListCount())
            Grid1()->SetCell(DDGCOL1, 0, QStringLiteral("Back"));
    });
}

void FORMDIG::ZMNUCOL_Click() {
    helpers_.Guarded([&] {
        // It waits on the command button, which erase mode disables.
        EndEraseMode();
        const QString cr(QChar(13));
        MENUOFF();
        beginCrosshairPrompt();
        // Both swatches go white while the user is choosing. DDRAWGRID2 repaints them at the end
        // from the stored colour, which after Escape is still the old one.
        shape(QStringLiteral("Picture2"))->SetFillColor(0xFFFFFF);
        shape(QStringLiteral("Picture2a"))->SetFillColor(0xFFFFFF);
        // The prompt is kept in DD2 as well as on the panel, because DGCOL replaces the caption
        // and restores it from there. CT 1 to 3 asks for the line's colour, 4 for the background;
        // other values leave the caption alone.
        if (CT >= 1 && CT <= 3) {
            DD2 = QStringLiteral(" Locate the Crosshair Directly on ") + cr + QStringLiteral(" the Data Line Color You Wish ") +
                  cr + QStringLiteral(" to Digitize... ");
            Panel3D1()->SetCaption(DD2);
            PANTEXT1();
        } else if (CT == 4) {
            DD2 = cr + QStringLiteral(" Locate the Crosshair Directly on ") + cr + QStringLiteral(" the Background Color... ");
            Panel3D1()->SetCaption(DD2);
            PANTEXT1();
        }
        Panel3D1()->setVisible(true);
        PANTEXT1();
        DIGKEY2();
        LINEOFF();
        if (KK == 1) DGP4();
        // Escape keeps the colour point and its colour as they were.
        if (KK == 1) {
            // The line's intensity has to be read before DGCOL, while the crosshair is still on
            // the line; DGCOL sends the user to a grid line and compares against FCC.
            if (GREM == 2) {
                DPIXEL();
                FCC = WholePixels(GPA);
                DGCOL();
            }
            XX4 = static_cast<float>(VX);
            YY4 = static_cast<float>(VY);
        }
        DDRAWGRID();
        DDRAWGRID2();
        DDRAWICON1();
        FORMDIG_menu().item(QStringLiteral("MNUBACKUP")).setEnabled(true);
        endCrosshairPrompt();
        // Clears the key code that DIGKEY2 or DGCOL left, so it can't be taken for an answer
        // later.
        KK = 0;
        MENUON();
        LINEON();
    });
}

}  // namespace pq
