// The gel window's frame: title, reserved strips, label widths, the status
// panel overlay and panel refresh, the one layout routine and the image view.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/image_loading.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/shapes.h"

namespace pq {

// ---- Title and strips ----

void FORMDIG2::GFORMCAPTION() {
    // Sequence wording needs both GSM 1 and GSQ 2; any other pair takes its wording from GSML4 or
    // GSML3.
    const bool sequence = GSM == 1 && GSQ == 2;
    CC = QStringLiteral("PLOTQUARRY Digitize (gel) - ") + PCXNAMEB;
    switch (GCOUNT) {
        case 0:
            CC += sequence ? QStringLiteral(" - Draw Lanes/Sequence") : QStringLiteral(" - Draw ") + GSML4;
            break;
        case 1:
            CC += sequence ? QStringLiteral(" - Digitizing Lanes/Sequence") : QStringLiteral(" - Digitizing ") + GSML4;
            break;
        case 2:
            // A sequence already implies GSM 1, so at this stage other GSM values leave the title
            // without a suffix.
            if (sequence || GSM == 1) CC += QStringLiteral(" - Density Profile");
            break;
        case 3:
            CC += sequence ? QStringLiteral(" - Lane/Sequence Results") : QStringLiteral(" - ") + GSML3 + " Results";
            break;
        default:
            break;
    }
    // Shorten from the front while longer than 80 characters: the product
    // name, "Digitize ", "(gel) ", then the full path alone.
    for (int cut : {11, 9, 6})
        if (CC.size() > 80) CC = CC.mid(cut);
    // The three cuts remove 26 characters at most, so a title of up to 106 still keeps its tail.
    // Beyond that only the bracketed path is shown, and its length is not limited.
    if (CC.size() > 80) CC = QStringLiteral("[") + PCXNAME + QStringLiteral("]");
    setWindowTitle(CC);
}

void FORMDIG2::GBORDER() {
    DHEIGHT1 = 60;
    DHEIGHT2 = 50;
    DWIDTH = 148;
    // DHEIGHT3 counts only in the results stage: with DHEIGHT3 at 24 the reserve is 134 there and
    // 110 elsewhere. Layouts subtract DHEIGHT from the window height, so it has to be current
    // before they run.
    DHEIGHT = GCOUNT == 3 ? DHEIGHT1 + DHEIGHT2 + DHEIGHT3 : DHEIGHT1 + DHEIGHT2;
}

// Grows the results strip by 12. The limit is tested before the step, so from a multiple of 12 the
// strip ends at exactly 60.
void FORMDIG2::ZMNUGR1_Click() {
    if (DHEIGHT3 >= 60) {
        Beep();
        return;
    }
    // GBORDER must follow the change, because REDRAW may return early and the profile and results
    // branches do not call it here.
    DHEIGHT3 += 12;
    GBORDER();
    REDRAW();
}

void FORMDIG2::ZMNUGR2_Click() {
    if (DHEIGHT3 < 12) {
        Beep();
        return;
    }
    // The test above needs a full step to be left, so a strip that starts at zero or more never
    // turns negative.
    DHEIGHT3 -= 12;
    GBORDER();
    REDRAW();
}

// ---- Label widths ----

void FORMDIG2::LABW(int32_t kind, int32_t index) {
    struct Kind {
        int kind;
        const char* name;
        int size;
        bool record;
    };
    // Size is the width per character before scaling by ASV. The record flag picks an indexed
    // element over a single label; index is ignored for the latter. A kind not in the table
    // changes nothing.
    static const Kind kinds[] = {{1, "GLAB1", 9, false},   {2, "GLAB2", 9, false},   {3, "GLAB3", 9, false},
                                 {4, "GLAB4", 9, false},   {5, "GLAB5", 12, false},  {6, "GLAB6", 12, false},
                                 {7, "GLAB7", 12, false},  {11, "GLABEL1", 9, true}, {12, "GLABEL2", 9, true},
                                 {13, "GLABEL3", 9, true}, {31, "SLABEL2", 9, true}};
    for (const Kind& k : kinds) {
        if (k.kind != kind) continue;
        const QString name = QString::fromLatin1(k.name);
        if (k.record) {
            Record* r = element(name, index);
            if (r == nullptr) throw OutOfBoundsError(name.toStdString() + ": no such element");
            // With ASV 1, a four-character caption gives 36 for kind 11 and 41 for kind 31, which
            // alone gets 5 extra.
            const double width = r->Caption().size() * static_cast<double>(ASV) * k.size + (kind == 31 ? 5.0 : 0.0);
            r->SetWidth(WholePixels(width));
        } else {
            Label* l = label(name);
            const double width = l->Caption().size() * static_cast<double>(ASV) * k.size;
            l->resize(WholePixels(width), l->height());
        }
        return;
    }
}

// ---- Status panel overlay and panel refresh ----

void FORMDIG2::PANTEXT1() {
    BevelButton* panel = Panel3D1();
    Label* overlay = label(QStringLiteral("Panel3D1t"));
    panel->SetCaptionDelta(panel->width());
    // The overlay copies the panel's size and sits 4% of its height lower, 2 pixels for a height
    // of 50, so the panel must be sized and placed before this call.
    SetControlBounds(overlay, 0, ControlTop(panel) + WholePixels(0.04 * panel->height()), panel->width(),
                     panel->height());
    overlay->SetCaption(panel->Caption());
    overlay->setVisible(ControlVisible(panel));
}

void FORMDIG2::PANREFRESH() {
    for (const char* name : {"Panel3D1", "Panel3D2", "Panel3D3", "Panel3D4", "Panel3D5", "Panel3D7", "Panel3D8",
                             "Panel3D9", "PANGELCOL", "PANRM"}) {
        QWidget* w = control(QString::fromLatin1(name));
        // repaint() draws at once, while update() would wait for the event loop.
        if (w != nullptr && ControlVisible(w)) w->repaint();
    }
    Label* overlay = label(QStringLiteral("Panel3D1t"));
    if (ControlVisible(Panel3D1()) && ControlVisible(overlay)) {
        overlay->repaint();
        // The same text again: the label draws it anew.
        const QString text = overlay->Caption();
        overlay->SetCaption(text + QLatin1Char(' '));
        overlay->SetCaption(text);
    }
    for (const char* name : {"GTool1B1", "GTool1B2", "Imagebkg"}) {
        QWidget* w = control(QString::fromLatin1(name));
        if (w != nullptr && ControlVisible(w)) w->repaint();
    }
}

// ---- The layout ----

void FORMDIG2::REDRAW() {
    if (EFLAG == 1 || EFLAG == 2) return;
    // Its own event pumping may ask for another layout: that request makes
    // the running call lay the window out once more instead of nesting.
    if (inRedraw_) {
        // A flag, not a count: several requests during one pass cause a single further pass.
        redrawAgain_ = true;
        return;
    }
    inRedraw_ = true;
    // The destructor clears the flag on every way out, exceptions included; left set, it would
    // turn each later REDRAW into a mere request.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{inRedraw_};
    helpers_.Guarded([&] {
        do {
            // Cleared before the pass, since clearing it afterwards would lose a request made
            // while events were pumped.
            redrawAgain_ = false;
            redrawOnce();
        } while (redrawAgain_ && EFLAG != 1 && EFLAG != 2 && !isClosed());
    });
}

void FORMDIG2::redrawOnce() {
    TESTMIN();
    if (!ControlVisible(ImageControl1()) && !ControlVisible(canvas(QStringLiteral("ImageControl2"))) &&
        !ControlVisible(Panel3D2()))
        return;
    if (WindowState() == 0) {
        // At 15 twips per pixel the minimum is 580 by 387 pixels. The height step reads Width()
        // again and so keeps a width just corrected.
        if (Width() < 8700 / TwipsPerPixelX) SetSize(8700 / TwipsPerPixelX, Height());
        if (Height() < 5805 / TwipsPerPixelY) SetSize(Width(), 5805 / TwipsPerPixelY);
    }
    if (GCOUNT == 0 || GCOUNT == 1) StageLayoutDrawing();
    if (GCOUNT == 2 && GSM == 1 && BINDEX != 0) StageLayoutProfile();
    if (GCOUNT == 3) StageLayoutResults();
    GDRAWTOOL();
    PANREFRESH();
    if (GCOUNT == 2 && GSM == 1 && BINDEX != 0) DrawProfileGraph();
    if (GCOUNT == 3 && (GCOUNT2 == 1 || GCOUNT2 == 2)) DrawStandardCurve();
    StoreGeometry(*this, {FV9A, FV9, FV10, FV11, FV12});
    // Handlers run here and may call REDRAW, which then only marks another pass.
    DoEvents(20);
    DCMOVE2();
}

// ---- Image view ----

void FORMDIG2::PCXFULL() {
    helpers_.Guarded([&] {
        // Without a picture the view sizes and crosshair lines keep their previous values.
        if (FullViewPicture(helpers_, *ImageControl1i()) == nullptr) return;
        // The room left beside the reserved strips: an 800 by 600 window in the drawing stage
        // gives 652 by 490.
        SSX = Width() - DWIDTH;
        SSY = Height() - DHEIGHT;
        paintedPicture_ = nullptr;
        drawImage(graphics());
        // Read back after drawing, because the control's real size may differ from the room
        // offered in SSX and SSY.
        SSW = ImageControl1()->width();
        SSH = ImageControl1()->height();
        SSW2 = SSW / 2;
        SSH2 = SSH / 2;
        // Line3 is the horizontal centre line and Line4 the vertical one; each runs 2 pixels past
        // the image's far edge. The halves are whole numbers, so a height of 491 puts Line3 at
        // 245.
        line(QStringLiteral("Line3"))
            ->SetEndPoints(ControlLeft(ImageControl1()), ControlTop(ImageControl1()) + SSH2,
                           ControlLeft(ImageControl1()) + SSW + 2, ControlTop(ImageControl1()) + SSH2);
        line(QStringLiteral("Line4"))
            ->SetEndPoints(ControlLeft(ImageControl1()) + SSW2, ControlTop(ImageControl1()),
                           ControlLeft(ImageControl1()) + SSW2, ControlTop(ImageControl1()) + SSH + 2);
    });
}

}  // namespace pq
