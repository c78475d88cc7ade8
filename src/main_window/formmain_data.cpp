// The File menu's data set commands, handed to the data set files, and the
// gel column panel that some of them show first.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "dataset/data_file_commands.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/menus.h"

#include <QCheckBox>
#include <QGroupBox>

namespace pq {

namespace {

int32_t* ColumnChoice(int i) {
    static int32_t* const choices[] = {&SPV1, &SPV2, &SPV3, &SPV4, &SPV5, &SPV6,
                                       &SPV7, &SPV8, &SPV9, &SPV10, &SPV11};
    return choices[i - 1];
}

}  // namespace

MainWindowLink FORMMAIN::dataLink() {
    return MainWindowLink(helpers_, *this, &FORMMAIN_menu(),
                          [this] { return ChooseGelColumns(QStringLiteral("Save Gel Columns")); });
}

bool FORMMAIN::ChooseGelColumns(const QString& caption) {
    MENUOFF();
    auto* panel = controlAs<QGroupBox>(QStringLiteral("PANGELCOL"));
    panel->setTitle(caption);
    for (int i = 1; i <= 11; ++i)
        controlAs<QCheckBox>(QStringLiteral("Check3D") + QString::number(i))->setChecked(*ColumnChoice(i) == 1);
    MoveControl(panel, (Width() - panel->width()) / 2, (Height() - panel->height()) / 2);
    setDefaultButton(controlAs<PushButton>(QStringLiteral("PANGELB1")));
    setCancelButton(controlAs<PushButton>(QStringLiteral("PANGELB2")));
    panel->show();
    panel->raise();
    DIGKEY();
    panel->hide();
    setDefaultButton(nullptr);
    setCancelButton(nullptr);
    MENUON();
    if (KK == 27) {
        KK = 0;
        return false;
    }
    for (int i = 1; i <= 11; ++i)
        *ColumnChoice(i) = controlAs<QCheckBox>(QStringLiteral("Check3D") + QString::number(i))->isChecked() ? 1 : 0;
    return true;
}

void FORMMAIN::ZAVFILE() { pq::ZAVFILE(dataLink()); }

void FORMMAIN::ZMNUSAVE_Click() { pq::ZMNUSAVE_Click(dataLink()); }

void FORMMAIN::BindDataCommands() {
    FORMMAIN_menu().setHandlers(*this, {
        {QStringLiteral("MNUSAVE"), [this] { ZMNUSAVE_Click(); }},
        {QStringLiteral("MNUAPPEND"), [this] { MNUAPPEND_Action(dataLink()); }},
        {QStringLiteral("MNUCLEAR"), [this] { MNUCLEAR_Action(dataLink()); }},
    });
}

}  // namespace pq
