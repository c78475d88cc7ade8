/*
 * Builds the table that maps a command name to a function taking the window, and hands it out by
 * reference. The table is made once, on the first request, and stores no window or view: both are
 * reached through the window passed with the call. Most entries simply forward to a method or free
 * function, while the buttons for sorting, resampling, least squares and area first move the focus
 * to the canvas. The setter of the entry mode stands here too, as two entries differ only in the
 * mode they pass to it.
 */
#include "graph/formgraph_commands.h"

#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "platform/canvas.h"
#include "graph/formgraph.h"
#include "graph/formgraph_menu.h"
#include "graph/graph_data_files.h"
#include "graph/graph_eraser.h"
#include "graph/graph_point_edit.h"
#include "graph/graph_resample.h"
#include "graph/graph_smoothing.h"
#include "graph/graph_view.h"
#include "graph/scale_panel.h"

namespace pq {

namespace {

// QHash::insert replaces an entry that has the same key, so a name bound twice silently keeps the
// later function.
QHash<QString, GraphCommand> BuildCommands() {
    QHash<QString, GraphCommand> c;
    // The stored lambda copies the method pointer. Only the outer one refers to `c`, and it is not
    // used after this function returns.
    auto view = [&c](const char* name, void (GraphView::*method)()) {
        c.insert(QString::fromLatin1(name), [method](FORMGRAPH& w) { (w.view().*method)(); });
    };
    // The graph view.
    view("Command2_Action", &GraphView::Command2_Action);
    view("Command12_Action", &GraphView::Command12_Action);
    view("Command13_Action", &GraphView::Command13_Action);
    view("Command14_Action", &GraphView::Command14_Action);
    view("Command15_Action", &GraphView::Command15_Action);
    view("Command16_Action", &GraphView::Command16_Action);
    view("Command17_Action", &GraphView::Command17_Action);
    view("MNUGDP_Action", &GraphView::MNUGDP_Action);
    view("MNUGDL_Action", &GraphView::MNUGDL_Action);
    view("MNUXLH_Action", &GraphView::MNUXLH_Action);
    view("MNUXHL_Action", &GraphView::MNUXHL_Action);
    view("MNUYLH_Action", &GraphView::MNUYLH_Action);
    view("MNUYHL_Action", &GraphView::MNUYHL_Action);
    view("MNUGPRI_Action", &GraphView::MNUGPRI_Action);
    c.insert("MNUGSCA_Action", [](FORMGRAPH& w) { w.scalePanel().GSCALE(); });
    // The window itself.
    c.insert("MNUSCREEN_Action", [](FORMGRAPH& w) { w.MNUSCREEN_Action(); });
    c.insert("MNUHHELP_Action", [](FORMGRAPH& w) { w.MNUHHELP_Action(); });
    c.insert("MNUGEX_Action", [](FORMGRAPH& w) { w.MNUGEX_Action(); });
    c.insert("MNUEDINK_Action", [](FORMGRAPH& w) { SetEntryMode(w, 1); });
    c.insert("MNUEDINM_Action", [](FORMGRAPH& w) { SetEntryMode(w, 2); });
    c.insert("Command8_Action", [](FORMGRAPH& w) { Command8_Action(w); });
    c.insert("Command9_Action", [](FORMGRAPH& w) { Command9_Action(w); });
    c.insert("Command3_Action", [](FORMGRAPH& w) { Command3_Action(w); });
    c.insert("Command4_Action", [](FORMGRAPH& w) { Command4_Action(w); });
    c.insert("Command5_Action", [](FORMGRAPH& w) { Command5_Action(w); });
    c.insert("MNUUNDEL_Action", [](FORMGRAPH& w) { MNUUNDEL_Action(w); });
    c.insert("Command6_Action", [](FORMGRAPH& w) { Command6_Action(w); });
    c.insert("Event_MouseMove", [](FORMGRAPH& w) { Event_MouseMove(w); });
    c.insert("GERASE", [](FORMGRAPH& w) { GERASE(w); });
    c.insert("MNUE1_Action", [](FORMGRAPH& w) { SetEraserSize(w, 1); });
    c.insert("MNUE2_Action", [](FORMGRAPH& w) { SetEraserSize(w, 2); });
    c.insert("MNUE3_Action", [](FORMGRAPH& w) { SetEraserSize(w, 3); });
    c.insert("MNUE4_Action", [](FORMGRAPH& w) { SetEraserSize(w, 4); });
    c.insert("MNUE5_Action", [](FORMGRAPH& w) { SetEraserSize(w, 5); });
    // Sort, Transform Resolution, Least Squares and Area.
    c.insert("GSORT", [](FORMGRAPH& w) { GSORT(w); });
    // The plain "GSORT" entry leaves the focus where it is; this one moves it to the canvas before
    // the same sort.
    c.insert("Command7_Action", [](FORMGRAPH& w) {
        w.Picture1()->setFocus();
        GSORT(w);
    });
    c.insert("Command10_Action", [](FORMGRAPH& w) {
        w.Picture1()->setFocus();
        // GROPT holds "T" while GTRANS runs, and "L" in the next entry while GLEAST runs. It is
        // set before the call and reset after it returns, so the letter does not carry over to a
        // later command.
        GROPT = QStringLiteral("T");
        GTRANS(w);
        GROPT = QString();
    });
    c.insert("Command11_Action", [](FORMGRAPH& w) {
        w.Picture1()->setFocus();
        GROPT = QStringLiteral("L");
        GLEAST(w);
        GROPT = QString();
    });
    c.insert("Command1_Action", [](FORMGRAPH& w) {
        w.Picture1()->setFocus();
        GAREA(w);
    });
    // Data files and the temporary point list.
    c.insert("MNUGLOA_Action", [](FORMGRAPH& w) { MNUGLOA_Action(w); });
    c.insert("MNUGSAV_Action", [](FORMGRAPH& w) { MNUGSAV_Action(w); });
    c.insert("MNUTEMPA_Action", [](FORMGRAPH& w) { MNUTEMPA_Action(w); });
    c.insert("MNUTEMPC_Action", [](FORMGRAPH& w) { MNUTEMPC_Action(w); });
    c.insert("MNUTEMPS_Action", [](FORMGRAPH& w) { MNUTEMPS_Action(w); });
    return c;
}

}  // namespace

const QHash<QString, GraphCommand>& GraphCommands() {
    static const QHash<QString, GraphCommand> commands = BuildCommands();
    return commands;
}

// The window is not used, since the marks belong to the menu from FORMGRAPH_menu(). Both marks are
// written on every call, so mode 2 also clears the mark left by mode 1; a value other than 1 or 2
// would clear both.
void SetEntryMode(FORMGRAPH&, int32_t mode) {
    GIM = mode;
    FORMGRAPH_menu().item(QStringLiteral("MNUEDINK")).setChecked(mode == 1);
    FORMGRAPH_menu().item(QStringLiteral("MNUEDINM")).setChecked(mode == 2);
}

}  // namespace pq
