// The layout of the Shapes/Drawings page (mode 7) and the Symbols/Scatter
// Plot page (mode 8): the same body, a help panel 4 pixels higher on the
// second and its own scan direction picture.
#include "digitizer_setup/raster_page.h"

#include "digitizer_setup/setup_page_layout.h"

namespace pq {

namespace {

using K = ControlKind;
using namespace setup_layout;

QList<ControlRow> BuildRasterPage(int mode) {
    const bool symbols = mode == 8;
    QList<ControlRow> t;
    AddFrame(t, 1, QStringLiteral("Setup Method"), {8, 8, 262, 57}, mode, 1, {15, 27, 153, 17});
    AddFrame(t, 2, QStringLiteral("Color Type"), {8, 97, 262, 93}, mode, 3, {15, 116, 217, 17});
    t << Field(QStringLiteral("Text1"), 234, 133, 30, 17, Frame(2));
    AddFrame(t, 3, QStringLiteral("Scale"), {8, 217, 262, 93}, mode, 7, {15, 236, 145, 17});
    AddFrame(t, 4, QStringLiteral("Scan Direction"), {278, 8, 262, 93}, mode, 11, {285, 27, 230, 17});
    AddFrame(t, 5, QStringLiteral("Digitizing Speed"), {278, 130, 262, 72}, mode, 15, {285, 156, 35, 17}, 52);
    const ControlRow legend = Row(K::Label, QStringLiteral("Label1"), 296, 178, 234, 18, Frame(5),
                                  QStringLiteral("Fast") + Dots(22) + QStringLiteral(" Slow"));
    // The legend comes before the fifth speed on the shapes page, after it on the symbols page.
    if (symbols) t << legend;
    else t.insert(t.size() - 1, legend);
    AddCommands(t, {278, 346, 414, 481}, 259, 60);
    t << Field(QStringLiteral("Textdum"), 0, 0, 17, 17, {});

    HelpPanelShape panel;
    panel.at = symbols ? QPoint(519, 262) : QPoint(519, 266);
    panel.topics = RasterPageHelpTopics(mode);
    panel.height = 314;
    panel.bodyShift = 58;
    panel.ruleTop = 116;
    panel.ok = QRect(407, 86, 49, 25);
    panel.okClone = symbols ? QRect(437, 26, 71, 25) : QRect(461, 35, 62, 25);
    for (int column : {79, 287})
        for (int row = 0; row < 3; ++row) panel.buttons << QRect(column, 26 + 30 * row, 169, 25);
    panel.buttons.removeLast();
    panel.holders = {{161, 140, 83}, {315, 110, 167}, {315, 120, 167}, {315, 130, 167}, {315, 140, 166}};
    AddHelpPanel(t, panel);
    return t;
}

}  // namespace

const QList<ControlRow>& RasterPageLayout(int mode) {
    static const QList<ControlRow> shapes = BuildRasterPage(7);
    static const QList<ControlRow> symbols = BuildRasterPage(8);
    return mode == 8 ? symbols : shapes;
}

}  // namespace pq
