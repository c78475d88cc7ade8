#include "graph/graph_help_window.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "graph/formgraph.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form_builder.h"

#include <cmath>

namespace pq {

namespace {

const QList<ControlRow>& HelpLayout() {
    static const QList<ControlRow> table = [] {
        QList<ControlRow> t;
        ControlRow title = MakeRow(ControlKind::Label, "HELPL1", 12, 10, 420, 22, {}, "Graph Help", 16);
        title.bold = true;
        ControlRow text = MakeRow(ControlKind::Label, "HELPL2", 12, 40, 546, 120, {}, {}, 12);
        text.props.insert("Multiline", true);
        ControlRow exit = MakeRow(ControlKind::PushButton, "HELPB1", 470, 180, 88, 24, {}, "Exit Help", 12);
        exit.props.insert("Default", true);
        t << title << text << exit;
        return t;
    }();
    return table;
}

}  // namespace

FORMHELP3::FORMHELP3() : Form(QStringLiteral("FORMHELP3")) {
    setWindowTitle(QStringLiteral("Graph Help"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowModality(Qt::ApplicationModal);
    SetSize(570, 437);
    HandlerTable h;
    h.insert("HELPB1_Action", [this] { HELPB1_Action(); });
    BuildForm(*this, HelpLayout(), h);
    // Measured before it shows: the open handler's height already holds.
    SetSize(570, 220);
}

void FORMHELP3::EventOpen() { SetSize(570, 220); }

void FORMHELP3::HELPB1_Action() {
    KK = 99;
    DoEvents(100);
    KK = 0;
    DHV2 = 0;
    if (Instance<FORMGRAPH>::exists()) FORMGRAPH::instance().timer(QStringLiteral("Timer2"))->SetMode(2);
    Close();
}

void FORMGRAPH::GHELP() {
    helpers_.Guarded([&] {
        timer(QStringLiteral("Timer2"))->SetMode(0);
        DHV2 = 1;
        FORMHELP3& help = FORMHELP3::instance();
        help.SetLeftTop(static_cast<int>(std::floor(Left() + (Width() - help.Width()) / 2.0)),
                        static_cast<int>(std::floor(Top() + (Height() - help.Height()) / 2.0)));
        help.Show();
        help.update();
    });
}

}  // namespace pq
