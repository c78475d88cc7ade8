// The message panels of the digitizer window: the instruction panel
// Panel3D1, the tilt panel Panel3D5 and the digitizing message panel
// Panel3D6. Each shows its caption through an overlay label laid over it.
// A crosshair prompt borrows the instruction panel and Command1 and gives
// them back as they were.
#include "digitizer/message_panels.h"

#include "common/globals_digitizer.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/shapes.h"

#include <cmath>

namespace pq {

int CaptionLineCount(const QString& caption) { return 1 + static_cast<int>(caption.count(QChar(13))); }

double OverlayTopShare(int lines, bool valuePrompt) {
    if (lines <= 1) return valuePrompt ? 0.1 : 0.35;
    if (lines == 2) return 0.18;
    return 0.04;
}

void SetPanelCaptionAlign(BevelButton* panel, int align) {
    panel->SetCaptionAlign(align);
    panel->setProperty("pqCaptionAlign", align);
}

int PanelCaptionAlign(const BevelButton* panel) { return panel->property("pqCaptionAlign").toInt(); }

void FORMDIG::layoutOverlay(BevelButton* panel, Label* overlay, double labelShare, bool valuePrompt) {
    const QString caption = panel->Caption();
    PANTEXTV2 = 1;
    for (PANTEXTV1 = 1; PANTEXTV1 <= caption.size(); ++PANTEXTV1)
        if (caption.at(PANTEXTV1 - 1) == QChar(13)) ++PANTEXTV2;
    // The panel's own caption goes out of view; the label shows it.
    panel->SetCaptionDelta(panel->width());
    SetControlBounds(overlay, 0, 0, panel->width(), WholePixels(panel->height() * labelShare));
    MoveControl(overlay, 0, ControlTop(panel) + WholePixels(panel->height() * OverlayTopShare(PANTEXTV2, valuePrompt)));
    overlay->SetCaption(caption);
    overlay->setVisible(ControlVisible(panel));
}

void FORMDIG::beginCrosshairPrompt() {
    TEMP1B = ControlVisible(Panel3D1());
    TEMP7 = Command1()->text();
    Command3()->setEnabled(false);
    Command1()->setText(QStringLiteral("OK"));
    DD2TEMP = DD2;
}

void FORMDIG::endCrosshairPrompt() {
    DD2 = DD2TEMP;
    Panel3D1()->SetCaption(DD2);
    Panel3D1()->setVisible(TEMP1B);
    PANTEXT1();
    Command1()->setText(TEMP7);
    Command3()->setEnabled(true);
}

void FORMDIG::PANTEXT1() { layoutOverlay(Panel3D1(), label("Panel3D1t"), 1.0, PanelCaptionAlign(Panel3D1()) == 1); }

void FORMDIG::PANTEXT6() { layoutOverlay(Panel3D6(), label("Panel3D6t"), 1.0, false); }

void FORMDIG::PANTEXT5() {
    BevelButton* panel = Panel3D5();
    layoutOverlay(panel, label("Panel3D5t"), 0.7, false);
    // The tilt picture: an axis cross and the tilted axis in red.
    const int l = ControlLeft(panel), t = ControlTop(panel);
    line("Line5")->SetEndPoints(l + 22, t + 22, l + 22, t + 54);
    line("Line6")->SetEndPoints(l + 8, t + 38, l + 88, t + 38);
    line("Line7")->SetEndPoints(l + 22, t + 38, l + 88, t + 38 + WholePixels(std::tan(THETA) * 66));
    const bool shown = ControlVisible(panel);
    for (const char* name : {"Line5", "Line6", "Line7"}) line(QString::fromLatin1(name))->setVisible(shown);
}

void FORMDIG::PANREFRESH() {
    for (int i = 1; i <= 9; ++i) {
        QWidget* panel = control(QStringLiteral("Panel3D%1").arg(i));
        if (panel != nullptr && ControlVisible(panel)) panel->repaint();
    }
    for (const char* name : {"Panel3D1", "Panel3D5", "Panel3D6"}) {
        QWidget* panel = control(QString::fromLatin1(name));
        Label* overlay = label(QString::fromLatin1(name) + QLatin1Char('t'));
        if (!ControlVisible(panel) || !ControlVisible(overlay)) continue;
        overlay->repaint();
        // Setting the caption twice makes the label draw its text anew.
        const QString caption = overlay->Caption();
        overlay->SetCaption(caption + QLatin1Char(' '));
        overlay->SetCaption(caption);
    }
}

}  // namespace pq
