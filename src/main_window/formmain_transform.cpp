// The main window's Transform (x,y) Data Resolution: the data set is sorted
// by ascending x, the shared transform panel waits in the middle of the
// window, and the new points replace the data set without a preview.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "graph/engine/order_by_x.h"
#include "graph/transform_panel.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/menus.h"

#include <QGroupBox>

#include <exception>

namespace pq {

void FORMMAIN::BindTransformCommand() {
    FORMMAIN_menu().setHandlers(*this, {{QStringLiteral("MNUTRANS"), [this] { MNUTRANS_Action(); }}});
}

// The arrays are reordered in place through their raw data, so x and y pairs move together. With
// NUM at 0 or 1 it returns before the menus or the pointer change.
void FORMMAIN::GSORT() {
    if (NUM <= 1) return;
    MENUOFF();
    GXD = 1;
    GSD = 1;
    MousePointer(11);
    OrderByX(XTT.data(), YTT.data(), NUM, GSD);
    GXD = GSD;
    MousePointer(0);
}

void FORMMAIN::GDETMAX() {
    helpers_.Guarded([&] {
        MousePointer(11);
        // The search starts from point 1 of the 1-based arrays, so NUM must be at least 1; GTRANS
        // makes sure with TransformHasPoints before it calls this.
        XMIN = XMAX = XTT(1);
        YMIN = YMAX = YTT(1);
        for (int32_t i = 1; i <= NUM; ++i) {
            if (XTT(i) < XMIN) XMIN = XTT(i);
            if (XTT(i) > XMAX) XMAX = XTT(i);
            if (YTT(i) < YMIN) YMIN = YTT(i);
            if (YTT(i) > YMAX) YMAX = YTT(i);
        }
        if (XMAX == XMIN) XMAX = float(double(XMIN) * 1.1);
        if (YMAX == YMIN) YMAX = float(double(YMIN) * 1.1);
        MousePointer(0);
    });
}

// The command runs start to end in this call: sort, range, wait on the panel, then compute and
// replace.
void FORMMAIN::GTRANS() {
    auto* panel = controlAs<QGroupBox>(QStringLiteral("PANTRANS"));
    try {
        if (!TransformHasPoints()) return;
        TESTMIN();
        MENUOFF();
        GSORT();
        GDETMAX();
        TransformPanel transform({[this](const QString& name) { return control(name); }, [this] { helpers_.CVTESTC(); }});
        transform.Open();
        // Half of the free space goes on either side: a window 800 wide and a panel 300 wide put
        // it at 250.
        MoveControl(panel, int((double(Width()) - panel->width()) / 2.0), int((double(Height()) - panel->height()) / 2.0));
        panel->show();
        panel->raise();
        setDefaultButton(controlAs<PushButton>(QStringLiteral("TRANSC1")));
        setCancelButton(controlAs<PushButton>(QStringLiteral("TRANSC2")));
        TransformPanel::Ending ending = TransformPanel::Ending::Refused;
        while (ending == TransformPanel::Ending::Refused) {
            // A refused answer leaves its 1 or 2 in KK; without this reset the next wait would end
            // at once.
            KK = 0;
            while (KK != 1 && KK != 2 && ELFLAG != 1) {
                DoEvents(10);
                transform.LiveUpdate();
            }
            // This exit leaves the panel, the buttons and the menus as they are.
            if (ELFLAG == 1) return;
            ending = transform.End();
        }
        panel->hide();
        setDefaultButton(nullptr);
        setCancelButton(nullptr);
        // Cancel skips Compute and Replace, so the points stay as GSORT left them.
        if (ending == TransformPanel::Ending::Cancelled) {
            MENUON();
            return;
        }
        MousePointer(11);
        TransformPanel::Compute({});
        MousePointer(0);
        TransformPanel::Replace();
        MousePointer(0);
        MENUON();
    } catch (const std::exception&) {
        // The exception may come before or after the panel was shown, so the clean-up undoes both
        // the panel and the button roles.
        DERROR();
        panel->hide();
        setDefaultButton(nullptr);
        setCancelButton(nullptr);
        MENUON();
    }
}

}  // namespace pq
