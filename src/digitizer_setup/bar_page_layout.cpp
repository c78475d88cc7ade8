// The layout of the Bar Graph/Mass Spec page (mode 4).
#include "digitizer_setup/bar_page.h"

#include "digitizer_setup/setup_page_layout.h"

namespace pq {

namespace {

using K = ControlKind;
using namespace setup_layout;

// The number after the mode in each frame is its first option: 1, 3, 7, 11, 14, 18, 20 and 22.
// FORMSET1D uses the same numbers as group bases, 18 for LD for example, so a change here must be
// matched there.
QList<ControlRow> BuildBarPage() {
    const int mode = 4;
    QList<ControlRow> t;
    AddFrame(t, 1, QStringLiteral("Setup Method"), {8, 8, 312, 57}, mode, 1, {15, 27, 153, 17});
    AddFrame(t, 2, QStringLiteral("Color Type"), {8, 82, 312, 93}, mode, 3, {15, 101, 217, 17});
    t << Field(QStringLiteral("Text1"), 234, 118, 30, 17, Frame(2));
    AddFrame(t, 3, QStringLiteral("Scale"), {8, 187, 312, 93}, mode, 7, {15, 206, 145, 17});
    AddFrame(t, 4, QStringLiteral("Bar Graph Type"), {8, 294, 312, 76}, mode, 11, {15, 313, 300, 17});
    AddFrame(t, 5, QStringLiteral("Grid Line Filter"), {328, 8, 262, 93}, mode, 14, {335, 27, 215, 17});
    // Positions count from the page's corner, not the frame's: 552 would lie outside a frame only
    // 262 wide.
    t << Field(QStringLiteral("Text2"), 552, 80, 30, 17, Frame(5));
    AddFrame(t, 6, QStringLiteral("Line Follow Direction"), {328, 114, 262, 57}, mode, 18, {335, 133, 145, 17});
    AddFrame(t, 7, QStringLiteral("Line Follow Algorithm"), {328, 188, 262, 57}, mode, 20, {335, 207, 110, 17});
    AddFrame(t, 8, QStringLiteral("Digitizing Speed"), {328, 262, 262, 57}, mode, 22, {335, 282, 35, 17}, 52);
    // Sits just below the speed options, which end at 282 + 17 = 299. The slow end is on the right
    // because DIGDELAY waits longer as XDELAY rises.
    t << Row(K::Label, QStringLiteral("Label1"), 346, 300, 234, 18, Frame(8),
             QStringLiteral("Fast") + Dots(22) + QStringLiteral(" Slow"));
    AddCommands(t, {328, 396, 464, 531}, 337, 60);
    t << Field(QStringLiteral("Textdum"), 0, 0, 17, 17, {});

    HelpPanelShape panel;
    panel.at = QPoint(557, 359);
    panel.topics = BarPageHelpTopics();
    // Fills the left column first, then the right, giving eight buttons; the last one starts at y
    // = 46 + 30 * 3 = 136.
    for (int column : {19, 227})
        for (int row = 0; row < 4; ++row) panel.buttons << QRect(column, 46 + 30 * row, 169, 25);
    panel.holders = {{161, 198, 83},      {371, 142, 167}, {371, 153, 167},     {371, 163, 124, 3},
                     {371, 173, 167},     {371, 183, 84, 5}, {371, 193, 84, 5}, {371, 203, 167}};
    AddHelpPanel(t, panel);
    return t;
}

}  // namespace

const QList<ControlRow>& BarPageLayout() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QList<ControlRow> rows = BuildBarPage();
    return rows;
}

}  // namespace pq
