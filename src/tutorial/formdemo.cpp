#include "tutorial/formdemo.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "platform/form_builder.h"
#include "platform/events.h"
#include "platform/services.h"

namespace pq {

namespace {

QList<ControlRow> DemoLayout() {
    ControlRow text = MakeRow(ControlKind::Label, QStringLiteral("Label1"), 24, 24, 572, 360, {}, {}, 15);
    text.caption = QStringLiteral("PLOTQUARRY turns images into numbers.") + QChar(13) + QChar(13) +
                   QStringLiteral("Graph digitizer: calibrate the axes of a plotted graph and extract its curves, "
                                  "symbols or bars as (x,y) points; then edit, smooth, differentiate, resample, fit, "
                                  "integrate, save, copy and print them.") +
                   QChar(13) + QChar(13) +
                   QStringLiteral("Gel analysis: draw lanes, segments or dot-blot boxes over a gel image and measure "
                                  "intensities, density profiles and peaks, background, standard curves and results "
                                  "tables.");
    text.props.insert(QStringLiteral("Multiline"), true);

    return {text, MakeRow(ControlKind::PushButton, QStringLiteral("Command1"), 538, 402, 73, 33, {},
                          QStringLiteral("Continue"), 12)};
}

}  // namespace

FORMDEMO::FORMDEMO() : Form(QStringLiteral("FORMDEMO")) {
    setWindowTitle(QStringLiteral("PLOTQUARRY"));
    SetSize(620, 460);
    setFixedSize(size());
    BuildForm(*this, DemoLayout(), {{QStringLiteral("Command1_Action"), [this] { Command1_Action(); }}});
}

void FORMDEMO::Command1_Action() { EFLAG = 1; }

void FORMDEMO::EventOpen() {
    VARACTIVE = 0;
    if (FV1 != 0 && FV2 != 0) SetLeftTop(FV1, FV2);
    else SetLeftTop(72, 65);
    show();
    VARACTIVE = 1;
    try {
        EFLAG = 0;
        while (EFLAG != 1) DoEvents(10);
    } catch (...) {
        const QString tag = QStringLiteral("ERROR (FORMDEMO.ACTIVATE)");
        MBDUM = MsgBox(QStringLiteral("PLOTQUARRY Demo Error...") + QChar(13) + QChar(13) + tag, 16,
                       QStringLiteral("ERROR (FORMDEMO.ACTIVATE"));
    }
}

}  // namespace pq
