// The Options menu's setting commands: resolution, speed, direction, line
// side, increments, point assignment and bar type, manual point assignment,
// the two search windows, the line-side divider; and the settings summary.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/settings_summary.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/picture/picture.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <cmath>
#include <stdexcept>

namespace pq {

// The setting comes in by reference, so one method serves RS, XDELAY, LD, LL and AUTOM. The value
// is stored before MCHECKED runs, which thus works from the new one.
void FORMDIG::SetSetting(int32_t& setting, int32_t value) {
    setting = value;
    MCHECKED();
}

// Flips direction and side together: LD = 1 with LL = 2 becomes LD = 2 with LL = 1. A value that
// is neither 1 nor 2 becomes 1.
void FORMDIG::MNULDS_Action() {
    LD = LD == 1 ? 2 : 1;
    LL = LL == 1 ? 2 : 1;
    MCHECKED();
}

// Keeps the divider's menu item and its icon in step, so that the command can be reached just when
// the icon shows. The icons are redrawn only when it appears.
void FORMDIG::ShowDivider(bool shown) {
    FORMDIG_menu().item(QStringLiteral("MNULSL")).setVisible(shown);
    canvas(QStringLiteral("Imageline"))->setVisible(shown);
    if (shown) DDRAWICON1();
}

// An ll of 0 means that the line side stays as it is. The divider goes with PA = 2 alone, so any
// other method hides it again.
void FORMDIG::SetPointAssignment(int32_t pa, int32_t ll) {
    PA = pa;
    if (ll != 0) LL = ll;
    ShowDivider(pa == 2);
    MCHECKED();
}

void FORMDIG::MNUPAM1B_Action() {
    const QChar cr(13);
    // Tested before anything is stored, so a refusal leaves PA, LL and the divider untouched and
    // there is nothing to undo.
    if (GREM == 3 || GREM == 4) {
        MBDUM = MsgBox(QStringLiteral("Mid-Line Point Assignment Does Not Work With Line Thickness or Horiz/Vert Grid "
                                      "Filter.") +
                           cr + QStringLiteral("Point Assignment Change Cancelled..."),
                       48, QStringLiteral("Point Assignment"));
        return;
    }
    MBDUM = MsgBox(QStringLiteral("Mid-Line only works well on graphs that do not have sharp peaks. This method will "
                                  "greatly reduce peak heights on graphs that have sharp peaks..."),
                   48, QStringLiteral("Mid-Line Warning"));
    // Mid-line has no side of its own; passing 0 keeps LL for when a one-sided method is chosen
    // again.
    SetPointAssignment(3, 0);
}

// MSS is the reach to each side of the centre in image pixels, turned into window pixels per axis.
// A reach of 10 window pixels gives a box 21 wide, with one pixel in the middle. The top left
// corner is kept, so the centre shifts with the size; both callers go on to DCSHOW.
void FORMDIG::SizeSymbolBox() {
    SetControlBounds(shape(QStringLiteral("Shape3")), ControlLeft(shape(QStringLiteral("Shape3"))),
                     ControlTop(shape(QStringLiteral("Shape3"))), 2 * ImageLengthToWindow(MSS, iWidth, SSX) + 1,
                     2 * ImageLengthToWindow(MSS, iDepth, SSY) + 1);
}

// PAM has to be set first, since DDRAWICON2 lays out the palette and the setup rows from it.
void FORMDIG::SetCrosshairPointAssignment(int32_t pam) {
    PAM = pam;
    line(QStringLiteral("ShapeL1"))->setVisible(false);
    SHAPE3D();
    MCHECKED();
    DDRAWICON2();
    DDRAWGRID();
    if (SM2 == 9 || SM2 == 10) shape(QStringLiteral("Picture2"))->setVisible(false);
}

void FORMDIG::MNUPAM2G_Action() {
    PAM = 3;
    // Turns automatic increments off, in line with the check mark code, which disables their
    // submenu in this mode.
    AUTOM = 2;
    MCHECKED();
    DDRAWICON2();
    DDRAWGRID();
    // Comes after DDRAWICON2, which may itself hide Picture2 when it lays out the palette.
    if (SM2 == 9 || SM2 == 10) shape(QStringLiteral("Picture2"))->setVisible(true);
    // With XX4 and YY4 both zero the colour command runs at once. Panel3D6 is hidden for it and
    // comes back below only if its caption begins with "Manual".
    if (XX4 == 0.0f && YY4 == 0.0f) {
        Panel3D6()->setVisible(false);
        PANTEXT6();
        ZMNUCOL_Click();
    }
    SizeSymbolBox();
    if (Panel3D6()->Caption().left(6) == QLatin1String("Manual")) {
        Panel3D6()->setVisible(true);
        PANTEXT6();
    }
    DCSHOW();
    if (DTOTAL > 5) {
        line(QStringLiteral("ShapeL1"))->setVisible(true);
        SHAPE3D();
    }
}

void FORMDIG::MNUVERT_Action() {
    const QString answer = Inputbox(QStringLiteral("Enter the Vertical Search Window Size (Pixels)..."),
                                    QStringLiteral("Vertical Search Window"), myCStr(VSW));
    // Rounds down, so 12.9 gives 12 and 0.5 gives 0, which is refused.
    const double v = std::floor(static_cast<double>(SVAR(answer)));
    // The upper bound keeps the cast to a 32-bit integer defined. A refused answer leaves the old
    // size in force.
    if (v > 0 && v < 2147483647.0) VSW = static_cast<int32_t>(v);
}

void FORMDIG::MNUSYMB_Action() {
    const QString answer = Inputbox(QStringLiteral("Enter the Symbol Search Window Size (Pixels)..."),
                                    QStringLiteral("Symbol Search Window"), myCStr(MSS));
    // Rounds to the nearest number, unlike the vertical window: 0.5 becomes 1 and is accepted, 0.4
    // becomes 0 and is refused.
    const double v = std::round(static_cast<double>(SVAR(answer)));
    if (v > 0 && v < 2147483647.0) MSS = static_cast<int32_t>(v);
    SizeSymbolBox();
    DCSHOW();
}

void FORMDIG::MNULSL_Action() {
    helpers_.Guarded([&] {
        const QChar cr(13);
        // The menus stay locked while the prompt waits for the crosshair. The closing steps undo
        // this in reverse order, the prompt first and then the menus.
        MENUOFF();
        beginCrosshairPrompt();
        DD2 = QStringLiteral(" Locate the Crosshair Where you Wish to") + cr +
              QStringLiteral("Automatically Change Line Follow Sides... ");
        Panel3D1()->SetCaption(DD2);
        Panel3D1()->setVisible(true);
        PANTEXT1();
        DIGKEY2();
        // Escape keeps the divider where it was.
        if (KK == 1) {
            // The crosshair position at the moment of acceptance becomes the divider's place.
            XX6 = static_cast<float>(VX);
            YY6 = static_cast<float>(VY);
        }
        // Redrawn after an accepted and a cancelled prompt alike.
        DDRAWGRID();
        DDRAWICON1();
        endCrosshairPrompt();
        // Cleared so that the answer to this prompt is not taken for the answer to a later one.
        KK = 0;
        MENUON();
    });
}

// Throws when no picture is loaded, so callers need one or must be ready for the exception;
// MNUINFO_Action calls it inside Guarded.
QString FORMDIG::SettingsSummary() const {
    ImageFacts facts;
    const Picture* picture = loadedPicture();
    if (picture == nullptr) throw std::runtime_error("no picture");
    facts.depthBits = picture->depth();
    // An inch is 0.0254 metres. The file's whole number of dots per metre seldom converts evenly:
    // 11811 gives 299.9994, which rounds to 300 where a plain cast would give 299.
    facts.dpiX = static_cast<int32_t>(std::lround(picture->image().dotsPerMeterX() * 0.0254));
    facts.dpiY = static_cast<int32_t>(std::lround(picture->image().dotsPerMeterY() * 0.0254));
    return SettingsSummaryText(facts);
}

void FORMDIG::MNUINFO_Action() {
    helpers_.Guarded([&] {
        MM = SettingsSummary();
        MBDUM = MsgBox(MM, 64, QStringLiteral("Current Settings and Image Info"));
    });
}

// Collects the handlers in a local table under the row names of the menu bar and hands them over
// in one call at the end; nothing is bound before that.
void FORMDIG::bindOptionCommands() {
    MenuHandlers h;
    const auto on = [&h](const QString& name, std::function<void()> f) { h.insert(name, std::move(f)); };
    // The loop variable is captured by value, because the handler runs long after the loop has
    // ended.
    for (int r = 1; r <= 10; ++r) on(QStringLiteral("MNUR%1").arg(r), [this, r] { SetSetting(RS, r); });
    // Stores d + 1 to agree with the check marks: MNUD0 sets XDELAY 1, MNUD4 sets 5.
    for (int d = 0; d <= 4; ++d) on(QStringLiteral("MNUD%1").arg(d), [this, d] { SetSetting(XDELAY, d + 1); });
    on(QStringLiteral("MNUDIRL"), [this] { SetSetting(LD, 1); });
    on(QStringLiteral("MNUDIRR"), [this] { SetSetting(LD, 2); });
    on(QStringLiteral("MNUSIDET"), [this] { SetSetting(LL, 1); });
    on(QStringLiteral("MNUSIDEB"), [this] { SetSetting(LL, 2); });
    on(QStringLiteral("MNUINC1"), [this] { SetSetting(AUTOM, 1); });
    on(QStringLiteral("MNUINC2"), [this] { SetSetting(AUTOM, 2); });
    on(QStringLiteral("MNULDS"), [this] { MNULDS_Action(); });
    on(QStringLiteral("MNUCOL"), [this] { ZMNUCOL_Click(); });
    on(QStringLiteral("MNUPAM1U"), [this] { SetPointAssignment(1, 1); });
    on(QStringLiteral("MNUPAM1L"), [this] { SetPointAssignment(1, 2); });
    // Keeps the current line side, whereas the up and down bars below use the same method but
    // always start from side 1.
    on(QStringLiteral("MNUPAM1V"), [this] { SetPointAssignment(2, 0); });
    on(QStringLiteral("MNUPAM1B"), [this] { MNUPAM1B_Action(); });
    on(QStringLiteral("MNUBARU"), [this] { SetPointAssignment(1, 1); });
    on(QStringLiteral("MNUBARD"), [this] { SetPointAssignment(1, 2); });
    on(QStringLiteral("MNUBARA"), [this] { SetPointAssignment(2, 1); });
    on(QStringLiteral("MNUPAM2C"), [this] { SetCrosshairPointAssignment(1); });
    on(QStringLiteral("MNUPAM2M"), [this] { SetCrosshairPointAssignment(2); });
    on(QStringLiteral("MNUPAM2G"), [this] { MNUPAM2G_Action(); });
    on(QStringLiteral("MNUVERT"), [this] { MNUVERT_Action(); });
    on(QStringLiteral("MNUSYMB"), [this] { MNUSYMB_Action(); });
    on(QStringLiteral("MNULSL"), [this] { MNULSL_Action(); });
    on(QStringLiteral("MNUINFO"), [this] { MNUINFO_Action(); });
    on(QStringLiteral("MNULOADS"), [this] { MNULOADS_Action(); });
    on(QStringLiteral("MNUSAVES"), [this] { MNUSAVES_Action(); });
    on(QStringLiteral("MNUSAVEPF"), [this] { MNUSAVEPF_Action(); });
    on(QStringLiteral("MNUSAVEPC"), [this] { MNUSAVEPC_Action(); });
    on(QStringLiteral("MNUXSP"), [this] { MNUXSP_Action(); });
    FORMDIG_menu().setHandlers(*this, h);
}

}  // namespace pq
