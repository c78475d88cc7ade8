// The floating panel protocol of the graph window: locking the seventeen
// buttons, placing a panel over the canvas, the wait for OK or Cancel, the
// drag of a shown panel, the message panel text, and the checked wait of a
// panel with typed numbers.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/key_wait.h"
#include "graph/formgraph.h"
#include "graph/graph_view.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

namespace {

const char* const kFilledText = "pqFilledText";

// The panels whose commands wait for OK or Cancel.
const char* const kWaitingPanels[] = {"PANEDIT", "PANSORT", "PANLEAST", "PANTRANS", "PANSMOOTH", "PANSCALE"};

}  // namespace

void FORMGRAPH::BUTOFF() {
    for (int i = 1; i <= 17; ++i) Command(i)->setEnabled(false);
}

void FORMGRAPH::BUTON() {
    for (int i = 1; i <= 17; ++i) Command(i)->setEnabled(true);
}

void FORMGRAPH::GKEY() { KeyWait({KK_OK, KK_CANCEL}); }

void FORMGRAPH::PANTEXT4() {
    BevelButton* message = bevel(QStringLiteral("Panel3D4"));
    Label* text = label(QStringLiteral("Panel3D4t"));
    message->SetCaptionDelta(message->width());
    SetControlBounds(text, ControlLeft(message) + 3, ControlTop(message) + 2, message->width() - 6,
                     message->height() - 4);
    text->SetCaption(message->Caption());
    text->setVisible(!message->isHidden());
}

void FORMGRAPH::PlacePanel(QWidget* panel) {
    Canvas* canvas = Picture1();
    MoveControl(panel, static_cast<int>(std::floor(ControlLeft(canvas) + (canvas->width() - panel->width()) / 2.0)),
                static_cast<int>(std::floor(ControlTop(canvas) + (canvas->height() - panel->height()) / 2.0)));
}

void FORMGRAPH::ShowPanel(QWidget* panel, QAbstractButton* accept, QAbstractButton* cancel) {
    PlacePanel(panel);
    panel->setVisible(true);
    setDefaultButton(accept);
    setCancelButton(cancel);
}

void FORMGRAPH::HidePanel(QWidget* panel) {
    panel->setVisible(false);
    if (defaultButton() != nullptr && panel->isAncestorOf(defaultButton())) setDefaultButton(nullptr);
    if (cancelButton() != nullptr && panel->isAncestorOf(cancelButton())) setCancelButton(nullptr);
}

bool FORMGRAPH::CommandWaiting() const {
    if (DUMCT17 == 1) return true;
    for (const char* name : kWaitingPanels)
        if (!control(QString::fromLatin1(name))->isHidden()) return true;
    return false;
}

bool FORMGRAPH::CheckTypedValues(const QList<TextField*>& fields) {
    CC.clear();
    for (const TextField* f : fields) CC += f->text();
    CVTESTC();
    if (CC == QLatin1String("EXIT")) return false;
    // A number beyond the single's range reads as infinite: refused like a
    // wrong character, so that no infinite value reaches the data.
    for (const TextField* f : fields) {
        if (!std::isfinite(SVAR(f->text()))) {
            CC = QStringLiteral("EXIT");
            return false;
        }
    }
    return true;
}

void FORMGRAPH::FillField(TextField* field, const QString& text) {
    field->setText(text);
    field->setProperty(kFilledText, text);
}

bool FORMGRAPH::FieldsAsFilled(const QList<TextField*>& fields) {
    for (const TextField* f : fields) {
        const QVariant filled = f->property(kFilledText);
        if (!filled.isValid() || f->text() != filled.toString()) return false;
    }
    return true;
}

int FORMGRAPH::WaitCheckedPanel(QWidget* panel, QAbstractButton* accept, QAbstractButton* cancel,
                                const QList<TextField*>& fields, const std::function<void()>& fill) {
    for (;;) {
        fill();
        ShowPanel(panel, accept, cancel);
        GKEY();
        const int code = static_cast<int>(KK);
        // Cancel leaves the point alone: texts the panel filled in itself
        // (a value that cannot be typed back included) need no check.
        if (code == KK_CANCEL && FieldsAsFilled(fields)) return code;
        if (CheckTypedValues(fields)) return code;
        MBDUM = MsgBox(QStringLiteral("Number Format Error"), 48, QStringLiteral("Number Error"));
    }
}

// The control drag protocol: the press inside the panel is the anchor.
bool FORMGRAPH::PanelMouseDown(int x, int y) {
    DDX1 = x;
    DDY1 = y;
    return true;
}

void FORMGRAPH::PanelMouseDrag(QWidget* panel, int x, int y) {
    MoveControl(panel, ControlLeft(panel) + x - DDX1, ControlTop(panel) + y - DDY1);
}

void FORMGRAPH::PanelMouseUp() { view_->GDRAW2(); }

}  // namespace pq
