// The commands that lead from the main window into the work windows and
// into loading data; the data set commands of the File menu.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "main_window/work_windows.h"
#include "platform/menus.h"
#include "platform/services.h"

namespace pq {

// Back from a digitizer or gel window: the no-image notice when it found
// no image, then the menus brought up to date.
void FORMMAIN::afterWorkWindow() {
    if (NOIMAGEV == 1) {
        NOIMAGEV = 0;
        NOIMAGE();
    }
    MENUCHECK();
}

void FORMMAIN::ZMNUDIGXY_Click() {
    helpers_.Guarded([&] {
        if (CommandsHeld()) return;
        if (!SaveBeforeNewImage()) return;
        DI = FT = FTT = QStringLiteral("D");
        EFLAG = 0;
        ShowDigitizerWindow();
        afterWorkWindow();
    });
}

void FORMMAIN::ZMNUDIGGEL_Click() {
    helpers_.Guarded([&] {
        if (CommandsHeld()) return;
        if (!SaveBeforeNewImage()) return;
        DI = FT = FTT = QStringLiteral("G");
        EFLAG = 0;
        ShowGelWindow();
        afterWorkWindow();
    });
}

void FORMMAIN::MNUDIGRET_Action() {
    helpers_.Guarded([&] {
        DI = QStringLiteral("R");
        if (FTT != QLatin1String("D")) return;
        FT = FTT;
        ShowDigitizerWindow();
        afterWorkWindow();
    });
}

void FORMMAIN::ZMNULOAD_Click() {
    helpers_.Guarded([&] {
        FT = QStringLiteral("L");
        ZAVFILE();
        MENUCHECK();
    });
}

void FORMMAIN::MNUGRAPH_Action() {
    helpers_.Guarded([&] {
        if (THETAT(7) == 1) {
            MBDUM = MsgBox(QStringLiteral("The PLOTQUARRY Graphing Screen is Designed for Graphing (x,y) Cartesian "
                                          "Coordinates.") +
                               kCr + kCr + QStringLiteral("Although Polar (r, ") + ThetaSign +
                               QStringLiteral(") Data can be Extracted from Image Files, only (x,y) Cartesian Data "
                                              "can be Graphed within PLOTQUARRY.") +
                               kCr + kCr +
                               QStringLiteral("The Polar Data can be Exported to Other Software that Supports Polar "
                                              "Graphing Capabilities."),
                           64, QStringLiteral("Polar Graphing"));
            return;
        }
        ShowGraphWindow();
        MENUCHECK();
    });
}

}  // namespace pq
