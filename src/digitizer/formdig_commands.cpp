// The display commands bound to their controls and menu items: the command
// and erase buttons, Backup, Clear, the eraser sizes, the screen colours,
// printing and the help.
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"

namespace pq {

void FORMDIG::addDisplayHandlers(HandlerTable& h) {
    h.insert(QStringLiteral("Command1_Action"), [this] { ZCOMMAND1_Click(); });
    h.insert(QStringLiteral("Command3_Action"), [this] { Command3_Action(); });
}

void FORMDIG::bindDisplayMenuCommands() {
    FORMDIG_menu().setHandlers(*this, {
        {QStringLiteral("MNUBAC"), [this] { MNUBAC_Action(); }},
        {QStringLiteral("MNUCL"), [this] { MNUCL_Action(); }},
        {QStringLiteral("MNUE1"), [this] { MNUE1_Action(); }},
        {QStringLiteral("MNUE2"), [this] { MNUE2_Action(); }},
        {QStringLiteral("MNUE3"), [this] { MNUE3_Action(); }},
        {QStringLiteral("MNUE4"), [this] { MNUE4_Action(); }},
        {QStringLiteral("MNUE5"), [this] { MNUE5_Action(); }},
        {QStringLiteral("MNUSCREEN"), [this] { MNUSCREEN_Action(); }},
        {QStringLiteral("MNUPRINT"), [this] { MNUPRINT_Action(); }},
        {QStringLiteral("MNUSAVEI"), [this] { MNUSAVEI_Action(); }},
        {QStringLiteral("MNUHHELP"), [this] { MNUHHELP_Action(); }},
    });
}

}  // namespace pq
