// The stage layouts and the steps of the gel session that the frame calls.
// The drawing stage's frame and boxes and the tool strip's placement are
// here; the profile and results layouts, the graphs, the zoom view and the
// sequence check come with the parts that own them.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2_layout.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/painting_held.h"
#include "platform/shapes.h"

namespace pq {

void FORMDIG2::StageLayoutDrawing() {
    GBORDER();
    const int W = Width(), H = Height();
    ImageControl1()->Refresh(true);
    ShapeControl* frame = shape(QStringLiteral("Shape1"));
    MoveControl(frame, W - frame->width() - 1, 2);
    MoveControl(ImageControl1(), ControlLeft(frame) + 3, ControlTop(frame) + 3);
    frame->setVisible(true);
    ImageControl1()->setVisible(true);
    BevelButton* status = Panel3D1();
    status->resize(status->width(), DHEIGHT - 1 - DHEIGHT2);
    Label* title = label(QStringLiteral("GridLabel1"));
    SetControlBounds(Grid1(), ControlLeft(frame) + 2, ControlTop(frame) + frame->height() + 1 + title->height(),
                     frame->width() - 4, H - frame->height() - DHEIGHT - title->height() - 3);
    SetControlBounds(title, ControlLeft(frame), ControlTop(frame) + frame->height() + 1, frame->width(),
                     title->height());
    ShapeControl* modes = shape(QStringLiteral("Panel3D7"));
    SetControlBounds(modes, ControlLeft(frame), H - status->height() - DHEIGHT2, frame->width(), DHEIGHT2);
    SetControlBounds(status, 0, H - status->height(), W - DWIDTH, status->height());
    status->setEnabled(true);
    BevelButton* readout = bevel(QStringLiteral("Panel3D3"));
    MoveControl(readout, WholePixels((status->width() - readout->width()) / 2.0),
                ControlTop(status) + status->height() - readout->height() - 5);
    PANTEXT1();
    SetControlBounds(Command1(), ControlLeft(frame) + 16, ControlTop(status) + 5, frame->width() - 33,
                     status->height() - 11);
    ShapeControl* strip = shape(QStringLiteral("Imagebkg"));
    SetControlBounds(strip, 0, H - status->height() - DHEIGHT2, W - DWIDTH, DHEIGHT2);
    strip->setVisible(true);
    Label* caption = label(QStringLiteral("GTool1aL1"));
    caption->resize(strip->width(), caption->height());
    PlaceModeIcons(modes);

    PCXFULL();
    Grid1()->DeleteAllRows();
    DoEventsOnce();
    // The positions table grows by a row per box with a yield after each; it
    // is painted once, when full, rather than whole at every yield (a
    // thousand boxes made that over a second of table painting).
    const PaintingHeld held(Grid1());
    // The bound is read again on every pass: a handler run from the event
    // call may have changed the boxes.
    for (int i = 1; i <= DINDEX - 1; ++i) {
        if (Shape2(i) == nullptr) continue;
        Grid1()->AddRow();
        PlaceBoxControls(i);
        DoEventsOnce();
    }
    // While the boxes are measured (not during a background step's
    // message) the measuring display follows the status panel's place.
    if (GCOUNT == 1 && TMB != 99) PlaceMeasuringDisplay();
}

void FORMDIG2::PlaceMeasuringDisplay() {
    BevelButton* status = Panel3D1();
    Canvas* live = canvas(QStringLiteral("Picture1"));
    SetControlBounds(live, ControlLeft(status) + 3, ControlTop(status) + 3, status->width() - 6,
                     status->height() - 6);
    live->setVisible(true);
    live->raise();
    SetControlBounds(control(QStringLiteral("Image1")), ControlLeft(live), ControlTop(live), live->width(),
                     live->height());
    status->setVisible(false);
    if (GSM == 2 || GSM == 3) {
        QWidget* icon = control(QStringLiteral("Image4"));
        MoveControl(icon, ControlLeft(live) + WholePixels((live->width() - icon->width()) / 2.0), ControlTop(live) + 3);
    }
}

}  // namespace pq
