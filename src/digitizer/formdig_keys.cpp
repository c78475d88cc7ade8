// The command wait of the set-up and pause-bar steps, the command button, and
// the keys of the digitizer window: Return on the command button, Esc and the
// space bar as codes for the waiting step, the arrow keys on the crosshair.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/key_wait.h"
#include "digitizer/formdig.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/services.h"

namespace pq {

namespace {

// The code the key handler tests: Return 13, Esc 27, space 32, the arrows 28
// to 31, else the first character of the key's text (0 for none).
int KeyCodeOf(int key, const QString& text) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 28;
    case Qt::Key_Right: return 29;
    case Qt::Key_Up: return 30;
    case Qt::Key_Down: return 31;
    default: return text.isEmpty() ? 0 : text.at(0).unicode();
    }
}

bool NoModifier() { return !ControlKeyDown() && !AltKeyDown() && !ShiftKeyDown(); }
bool ControlOnly() { return ControlKeyDown() && !AltKeyDown() && !ShiftKeyDown(); }

}  // namespace

void FORMDIG::DIGKEY() {
    helpers_.Guarded([&] {
        KeyWait({KK_OK, KK_ESCAPE, KK_SPACE, KK_REDRAW}, true);
        if (KK == static_cast<float>(KK_REDRAW)) {
            DDRAWGRID();
            DDRAWGRID2();
            DDRAWICON1();
        }
    });
}

void FORMDIG::ZCOMMAND1_Click() {
    helpers_.Guarded([&] {
        const auto caption = [this](const char* text) { return Command1()->text() == QLatin1String(text); };
        if (caption("OK") || caption("Digitize")) {
            KK = KK_OK;
            DERASE2();
        }
        if (caption("Pause") || caption("Continue")) {
            if (DUMCT9 == 1) DUMCT13 = 1;
            DUMCT9 = DUMCT9 == 0 ? 1 : 0;
            DERASE2();
            DPAUSE();
        }
        if (caption("Digitize") && (SM == 4 || SM == 5)) {
            SP = 1;
            DERASE2();
        }
        DERASE2();
    });
}

bool FORMDIG::EventKeyDown(int key, const QString& text) {
    bool consumed = false;
    helpers_.Guarded([&] {
        int code = KeyCodeOf(key, text);
        Keycode = code;
        if (defaultButton() == Command1() && code == 13) {
            ZCOMMAND1_Click();
            consumed = true;
            return;
        }
        if (JJ == 1) code = Keycode = 0;
        if (code == 27 && Panel3D1()->Caption().left(11) == QLatin1String("Please Wait")) KK = KK_ESCAPE;
        if (code == 27 && ControlVisible(Text1())) {
            KK = KK_ESCAPE;
            consumed = true;
            return;
        }
        if (MousePointerV == 11) {
            consumed = true;
            return;
        }
        if (code == 32 && SM2 == 2 && MLM == 1 && DUMCT3 == 1) KK = KK_SPACE;
        if (code == 32 && (SM == 4 || SM == 5) && DUMCT3 == 0) SP = 1;
        if (DUMCT6 == 1) {
            consumed = true;
            return;
        }
        // A step that would leave the image is not taken at all.
        const auto step = [this](int32_t& v, int32_t delta) {
            v += delta;
            DCMOVE2();
        };
        if (code == 28 && NoModifier() && VX > 0) step(VX, -1);
        if (code == 28 && ControlOnly() && VX > 10) step(VX, -10);
        if (code == 29 && NoModifier() && VX < iWidth - 1) step(VX, 1);
        if (code == 29 && ControlOnly() && VX < iWidth - 11) step(VX, 10);
        if (code == 30 && NoModifier() && VY > 0) step(VY, -1);
        if (code == 30 && ControlOnly() && VY > 10) step(VY, -10);
        if (code == 31 && NoModifier() && VY < iDepth - 1) step(VY, 1);
        if (code == 31 && ControlOnly() && VY < iDepth - 11) step(VY, 10);
        if (!DDICON.isEmpty() && HeldIconFollowsKeys) HeldIconFollowsKeys();
    });
    return consumed;
}

}  // namespace pq
