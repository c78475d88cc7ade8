// The digitizer window's layout after a resize: the tool strip on the
// right, the palette and panel strip along the bottom, the image in the
// rest; the minimum size, and the geometry kept for the next run.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <QPointer>

namespace pq {

void FORMDIG::ZRESIZE_Click() {
    try {
        TESTMIN();
        if (!ControlVisible(ImageControl1()) || WindowState() == 1) return;
        if (WindowState() == 0) {
            if (Width() < 8070 / TwipsPerPixelX) SetSize(8070 / TwipsPerPixelX, Height());
            if (Height() < 6885 / TwipsPerPixelY) SetSize(Width(), 6885 / TwipsPerPixelY);
        }
        PCXFULL();

        // Right strip: zoom box frame, zoom box, setup table, mode icon frame.
        ShapeControl* frame = Shape1();
        ListBox* grid = Grid1();
        ShapeControl* modeFrame = Panel3D7();
        BevelButton* panel1 = Panel3D1();
        grid->resize(frame->width(), Height() - frame->height() - DHEIGHT - 3);
        modeFrame->resize(frame->width(), DHEIGHT2);
        MoveControl(frame, Width() - frame->width() - 1, 2);
        MoveControl(ImageControl1(), ControlLeft(frame) + 3, ControlTop(frame) + 3);
        frame->setVisible(true);
        ImageControl1()->setVisible(true);
        MoveControl(grid, ControlLeft(frame), ControlTop(frame) + frame->height() + 1);
        grid->setVisible(true);
        MoveControl(modeFrame, ControlLeft(frame), Height() - panel1->height() - modeFrame->height());
        modeFrame->setVisible(true);

        // Colour swatches over the setup table.
        ShapeControl* swatch = shape("Picture2");
        ShapeControl* gridSwatch = shape("Picture2a");
        swatch->resize(WholePixels(grid->width() * 0.32), 150 / TwipsPerPixelY);
        MoveControl(swatch, ControlLeft(grid) + grid->width() - swatch->width() - 1,
                    ControlTop(grid) + 240 / TwipsPerPixelY + 1);
        MoveControl(gridSwatch, WholePixels(ControlLeft(swatch) + swatch->width() / 2.0 + 1), ControlTop(swatch));
        swatch->setVisible(true);

        // Bottom strip: the instruction panel, and the tilt panel over it and
        // the palette strip.
        SetControlBounds(panel1, 0, Height() - panel1->height(), Width() - DWIDTH, panel1->height());
        SetControlBounds(Panel3D5(), ControlLeft(panel1), ControlTop(panel1) - DHEIGHT2, panel1->width(),
                         control(QStringLiteral("Imagebkg"))->height() + panel1->height());
        PANTEXT1();
        PANTEXT5();
        PANTEXT6();
        shape("Line1")->setVisible(true);
        shape("Line2")->setVisible(true);
        DDRAWICON2();
        if ((SM == 4 || SM == 5) && DTOTAL >= 6 && KK != 999) {
            panel1->setVisible(false);
            PANTEXT1();
        }
        const QRect panelArea(ControlLeft(panel1), ControlTop(panel1), panel1->width(), panel1->height());
        SetControlBounds(Panel3D3(), panelArea.x(), panelArea.y(), panelArea.width(), panelArea.height());
        for (const char* name : {"Option3D1", "Option3D2", "Option3D3"}) {
            QWidget* choice = control(QString::fromLatin1(name));
            choice->resize(Panel3D3()->width() - 4, choice->height());
        }
        SetControlBounds(Panel3D4(), panelArea.x(), panelArea.y(), panelArea.width(), panelArea.height());
        TextField* value = Text1();
        MoveControl(value, WholePixels(ControlLeft(panel1) + (panel1->width() - value->width()) / 2.0),
                    WholePixels(ControlTop(panel1) + (panel1->height() - value->height()) / 2.0 + 8));

        // Buttons.
        SetControlBounds(Command1(), ControlLeft(frame) + 16, ControlTop(panel1) + 5, frame->width() - 33,
                         panel1->height() - 11);
        Command1()->setVisible(true);
        MoveControl(Command3(), ControlLeft(frame) - Command3()->width() - 6, ControlTop(panel1) - Command3()->height() - 4);
        MoveControl(Command9(), ControlLeft(Command3()), ControlTop(Command3()));

        // The mode icon centred on its frame, with its follow arrow.
        Canvas* mode = canvas("Imagetemp3");
        MoveControl(mode, WholePixels(modeFrame->width() / 2.0 - mode->width() / 2.0 + ControlLeft(modeFrame)),
                    WholePixels(modeFrame->height() / 2.0 - mode->height() / 2.0 + ControlTop(modeFrame)));
        DDARROW();

        // The setup table, for the scan family of a paused scan if one is paused.
        if (TSM > 0) {
            SM = TSM;
            DDRAWGRID();
            SM = 4;
        } else {
            DDRAWGRID();
        }
        if ((SM == 4 || SM == 5) && PAM == 3) {
            QWidget* symbolBox = control(QStringLiteral("Shape3"));
            symbolBox->resize(ImageLengthToWindow(MSS, iWidth, SSX) * 2 + 1, ImageLengthToWindow(MSS, iDepth, SSY) * 2 + 1);
            DCSHOW();
        }
        DREDRAW();
        if (ControlVisible(Panel3D3())) {
            panel1->setVisible(false);
            PANTEXT1();
        }

        // Geometry kept for the next run.
        storeGeometry();
        // The window may close while events run; then nothing of it is used.
        const QPointer<FORMDIG> self(this);
        DoEvents(50);
        if (self == nullptr || isClosed()) return;
        DCMOVE2();
    } catch (...) {
        ImageControl1()->setVisible(true);
        try {
            DERROR();
        } catch (...) {
            ReportUncaughtError(std::current_exception());
        }
    }
}

void FORMDIG::ZRESIZE2_Click() {
    if (Left() == FV5 && Top() == FV6 && Width() == FV7 && Height() == FV8) return;
    SetLeftTop(FV5, FV6);
    SetSize(FV7, FV8);
    const QPointer<FORMDIG> self(this);
    DoEventsOnce();
    if (self == nullptr || isClosed()) return;
    MBDUM = MsgBox(QStringLiteral("Automatic Digitizing Should be Paused Before Resizing Window.") + QChar(13) +
                       QChar(13) + QStringLiteral("Pause Automatic Digitizing..."),
                   48, QStringLiteral("Window Resize"));
    if (DUMCT9 == 1) DUMCT13 = 1;
    DUMCT9 = DUMCT9 == 0 ? 1 : 0;
    Picture1()->setFocus();
    DPAUSE();
}

void FORMDIG::ZFORM_Activate() {
    VARACTIVE = 1;
    DIGACTIVE = true;
    DUMCT7 = 1;
    MCHECKED();
    PANREFRESH();
}

}  // namespace pq
