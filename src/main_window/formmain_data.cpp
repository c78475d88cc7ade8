// The File menu's data set commands, handed to the data set files, and the
// gel column panel that some of them show first.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "dataset/data_file_commands.h"
#include "dataset/table_commands.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/menus.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>

namespace pq {

namespace {

int32_t* ColumnChoice(int i) {
    static int32_t* const choices[] = {&SPV1, &SPV2, &SPV3, &SPV4, &SPV5, &SPV6,
                                       &SPV7, &SPV8, &SPV9, &SPV10, &SPV11};
    return choices[i - 1];
}

QCheckBox* ColumnBox(const FORMMAIN& w, int i) {
    return w.controlAs<QCheckBox>(QStringLiteral("Check3D") + QString::number(i));
}

// The command's caption says how the panel serves it: the copy and view
// commands hide the titles box (their tables always have a heading row).
bool HidesTitles(const QString& caption) {
    return caption == QLatin1String("Clipboard Gel Columns") || caption == QLatin1String("View Gel Columns");
}

void LabelGelColumnPanel(FORMMAIN& w, const QString& caption) {
    w.controlAs<QGroupBox>(QStringLiteral("PANGELCOL"))->setTitle(caption);
    if (HidesTitles(caption)) ColumnBox(w, 11)->hide();
}

}  // namespace

MainWindowLink FORMMAIN::dataLink() {
    MainWindowLink link(helpers_, *this, &FORMMAIN_menu(),
                        [this] { return ChooseGelColumns(QStringLiteral("Save Gel Columns")); });
    link.labelGelColumns = [this](const QString& caption) { LabelGelColumnPanel(*this, caption); };
    link.chooseGelColumns = [this](const QString& caption) { return ChooseGelColumns(caption); };
    // A hold may end after this window has gone (a view window left open).
    link.holdCommands = [w = QPointer<FORMMAIN>(this)] {
        if (w != nullptr) w->HoldCommands();
    };
    link.releaseCommands = [w = QPointer<FORMMAIN>(this)] {
        if (w != nullptr) w->ReleaseCommands();
    };
    return link;
}

bool FORMMAIN::ChooseGelColumns(const QString& caption) {
    LabelGelColumnPanel(*this, caption);
    // Every command that asks for the columns works on the current results
    // once the panel closes: nothing may replace them while it waits.
    HoldCommands();
    // A box whose choice is 0 keeps the state the panel was last closed with.
    for (int i = 1; i <= 11; ++i)
        if (*ColumnChoice(i) == 1) ColumnBox(*this, i)->setChecked(true);
    auto* panel = controlAs<QGroupBox>(QStringLiteral("PANGELCOL"));
    MoveControl(panel, (Width() - panel->width()) / 2, (Height() - panel->height()) / 2);
    setDefaultButton(controlAs<PushButton>(QStringLiteral("PANGELB1")));
    setCancelButton(controlAs<PushButton>(QStringLiteral("PANGELB2")));
    panel->show();
    panel->raise();
    DIGKEY();
    panel->hide();
    setDefaultButton(nullptr);
    setCancelButton(nullptr);
    ReleaseCommands();
    if (KK == 27) {
        KK = 0;
        return false;
    }
    KK = 0;
    for (int i = 1; i <= 11; ++i) *ColumnChoice(i) = ColumnBox(*this, i)->isChecked() ? 1 : 0;
    return true;
}

void FORMMAIN::ZAVFILE() { pq::ZAVFILE(dataLink()); }

void FORMMAIN::ZMNUSAVE_Click() { pq::ZMNUSAVE_Click(dataLink()); }

void FORMMAIN::BindDataCommands() {
    FORMMAIN_menu().setHandlers(*this, {
        {QStringLiteral("MNUSAVE"), [this] { ZMNUSAVE_Click(); }},
        {QStringLiteral("MNUAPPEND"), [this] { MNUAPPEND_Action(dataLink()); }},
        {QStringLiteral("MNUCLEAR"), [this] { MNUCLEAR_Action(dataLink()); }},
        {QStringLiteral("MNUCLIP"), [this] { MNUCLIP_Action(dataLink()); }},
        {QStringLiteral("MNUVIEW"), [this] { MNUVIEW_Action(dataLink()); }},
        {QStringLiteral("MNUPASTE"), [this] { MNUPASTE_Action(dataLink()); }},
        {QStringLiteral("MNUPRINT"), [this] { MNUPRINT_Action(dataLink()); }},
    });
}

}  // namespace pq
