// Erase mode: the erase button switches it, the eraser box follows the
// pointer, and a press erases every point whose marker lies under the box.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/accept_captions.h"
#include "digitizer/engine/point_mapping.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/shapes.h"

namespace pq {

// Switches erase mode on and off and removes the digitized points that lie under the eraser box.
// The mode has no flag of its own: it is on while the Command3 button carries the picture of
// Imagerase2, and a null icon counts as off. Command3_Action swaps the picture, keeps the menu and
// panel state in TEMP2, TEMP3 and TEMP7 on entry and puts it back on exit, so these globals must
// not be reused in between. DERASE maps the points to window pixels, compacts XTT and YTT in place
// and lowers NUM and NUMOLD.
bool FORMDIG::EraseModeOn() const {
    const PictureHandle& icon = Command3()->Icon();
    return icon != nullptr && icon == canvas(QStringLiteral("Imagerase2"))->Backdrop();
}

void FORMDIG::DERASE2() { Picture1()->setFocus(); }

// Command3_Action is a toggle, so calling it with the mode already off would switch it on.
void FORMDIG::EndEraseMode() {
    if (EraseModeOn()) Command3_Action();
}

void FORMDIG::Command3_Action() {
    helpers_.Guarded([&] {
        const QChar cr(13);
        // An empty data set blocks just the switching on; after the last point has been erased the
        // button must still lead out of the mode.
        if (NUM == 0 && !EraseModeOn()) {
            MBDUM = MsgBox(QStringLiteral("No Digitized Data Points in Memory..."), 64, QStringLiteral("No Data"));
            DERASE2();
            return;
        }
        // The picture is the mode: EraseModeOn gives the old state while the icon is chosen and
        // the new state in the test below.
        Command3()->SetIcon(canvas(EraseModeOn() ? QStringLiteral("Imagerase1") : QStringLiteral("Imagerase2"))->Backdrop());
        LineControl* outline = line(QStringLiteral("ShapeL1"));
        if (EraseModeOn()) {
            ShapeControl* box = shape(QStringLiteral("Shape4"));
            // DERASE ignores a box with a negative left edge, so while the box is parked at -100 a
            // press erases nothing.
            MoveControl(box, -100, ControlTop(box));
            outline->setVisible(true);
            SHAPE4D();
            Command1()->setEnabled(false);
            // Menu, panel and caption state is read before the lines below change it; read later,
            // it would hold erase mode's own text and visibility.
            TEMP3 = FORMDIG_menu().item(QStringLiteral("MNUEXIT")).Enabled() ? 1 : 0;
            TEMP2 = ControlVisible(Panel3D6()) ? 1 : 0;
            TEMP7 = Panel3D6()->Caption();
            Panel3D6()->SetCaption(QStringLiteral("Move the Erase Box Over the Points to Erase") + cr +
                                   QStringLiteral("and Click the Primary Mouse Button...") + cr +
                                   QStringLiteral("(Click 'Stop Erase' Button to Exit Erase Mode)"));
            Panel3D6()->setVisible(true);
            PANTEXT6();
            DERASE2();
            DICONOFF();
            MENUOFF();
            helpers_.MenuCommand(8);
        } else {
            outline->setVisible(false);
            SHAPE4D();
            Command1()->setEnabled(true);
            Panel3D6()->SetCaption(TEMP7);
            PANTEXT6();
            Panel3D6()->setVisible(TEMP2 != 0);
            PANTEXT6();
            if (TEMP2 != 0) DERASE2();
            const QString caption = Command1()->text();
            if (caption == QLatin1String("Digitize") || caption == QLatin1String("OK")) DICONON();
            MENUOFF();
            if (TEMP3 == 1) MENUON();
        }
        DERASE2();
    });
}

namespace {

// DES gives both sides of the box, so 25 makes a square of 25 by 25. DERASE takes its region from
// the box, not from DES.
void SetEraserSize(FORMDIG& w, int32_t size) {
    DES = size;
    w.MCHECKED();
    w.shape(QStringLiteral("Shape4"))->resize(DES, DES);
}

}  // namespace

void FORMDIG::MNUE1_Action() { SetEraserSize(*this, 5); }
void FORMDIG::MNUE2_Action() { SetEraserSize(*this, 10); }
void FORMDIG::MNUE3_Action() { SetEraserSize(*this, 25); }
void FORMDIG::MNUE4_Action() { SetEraserSize(*this, 50); }
void FORMDIG::MNUE5_Action() { SetEraserSize(*this, 100); }

void FORMDIG::DERASE() {
    helpers_.Guarded([&] {
        DoEventsOnce();
        ShapeControl* box = shape(QStringLiteral("Shape4"));
        const int left = ControlLeft(box), top = ControlTop(box);
        // Only the top-left corner has to lie in the view; the box may hang over the right or
        // bottom edge. This exit comes before the pointer and caption change, so nothing has to be
        // put back.
        if (left < 0 || left > SSX || top < 0 || top > SSY) return;
        const int right = left + box->width(), bottom = top + box->height();
        MousePointer(11);
        bool found = false;
        const QString saved = Panel3D6()->Caption();
        Panel3D6()->SetCaption(QStringLiteral("Please Wait...") + QChar(13) +
                               QStringLiteral("Searching Region and Erasing (x,y) Data Points"));
        PANTEXT6();
        DoEventsOnce();
        // One pass: the points kept move down over the erased ones in their
        // order, and each erased point of an earlier pass lowers NUMOLD.
        const int32_t count = NUM, before = NUMOLD;
        int32_t kept = 0;
        // With NUM 5, NUMOLD 3 and points 2 and 4 erased, points 1, 3 and 5 end in slots 1 to 3,
        // NUM becomes 3 and NUMOLD 2. The test uses the copy in before, because NUMOLD itself
        // shrinks during the loop.
        for (int32_t i = 1; i <= count; ++i) {
            const MappedPoint m = ValueToWindow(XTT(i), YTT(i));
            // The edges count as inside: a box at 100 with width 25 takes window x from 100 to
            // 125.
            if (m.x >= left && m.x <= right && m.y >= top && m.y <= bottom) {
                if (i <= before) --NUMOLD;
                found = true;
                continue;
            }
            ++kept;
            if (kept != i) {
                XTT(kept) = XTT(i);
                YTT(kept) = YTT(i);
            }
        }
        NUM = kept;
        // Erased points leave data the user has not saved.
        if (found) PEXIT = QStringLiteral("Y");
        MousePointer(0);
        PCXFULL();
        DREDRAW();
        SHAPE4D();
        if (!found) MBDUM = MsgBox(QStringLiteral("No Digitized Data Found in Search Region..."), 0, QStringLiteral("Erase Data"));
        Panel3D6()->SetCaption(saved);
        PANTEXT6();
        shape(QStringLiteral("Line1"))->update();
        shape(QStringLiteral("Line2"))->update();
        if (ControlVisible(Panel3D3())) {
            DDRAWGRID();
            LINEON();
            // NUM less NUMOLD is what is left of the current pass, 1 in the example above.
            const QStringList captions = AcceptChoiceCaptions(myCStr(NUM - NUMOLD));
            for (int k = 0; k < 3; ++k) radio(QStringLiteral("Option3D%1").arg(k + 1))->setText(captions[k]);
        }
    });
}

}  // namespace pq
