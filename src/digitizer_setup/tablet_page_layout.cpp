// The layouts of the (x,y) tablet page (mode 9) and the lower polar tablet
// page (mode 10), whose right column holds the angle units and the point
// assignment.
#include "digitizer_setup/tablet_page.h"

#include "digitizer_setup/setup_page_layout.h"

namespace pq {

namespace {

using K = ControlKind;
using namespace setup_layout;

// Places are page coordinates even for controls inside a frame: Text1 at y 133 lies in frame 2,
// which spans 97 to 190, though the frame is only 93 high. Moving a frame therefore means moving
// its fields, labels and first option too.
QList<ControlRow> BuildXY() {
    const int mode = 9;
    QList<ControlRow> t;
    // The number after `mode` is the frame's first option button: 1, 3, 7, 11 and 14 here, the
    // same starts that OpenPage and OptionAction count from.
    AddFrame(t, 1, QStringLiteral("Setup Method"), {8, 8, 262, 57}, mode, 1, {15, 27, 153, 17});
    AddFrame(t, 2, QStringLiteral("Color Type"), {8, 97, 262, 93}, mode, 3, {15, 116, 217, 17});
    t << Field(QStringLiteral("Text1"), 234, 133, 30, 17, Frame(2));
    AddFrame(t, 3, QStringLiteral("Scale"), {8, 217, 262, 93}, mode, 7, {15, 236, 145, 17});
    AddFrame(t, 4, QStringLiteral("Point Assignment Method"), {278, 8, 262, 93}, mode, 11, {285, 27, 245, 17});
    t << Row(K::Label, QStringLiteral("Label1"), 325, 82, 95, 17, Frame(4), QStringLiteral("Search Window"));
    t << Field(QStringLiteral("Text2"), 420, 81, 30, 17, Frame(4));
    AddCommands(t, {278, 346, 414, 481}, 259, 60);
    t << Field(QStringLiteral("Textdum"), 0, 0, 17, 17, {});
    // Unlike Label1 this label has no frame as its parent; it runs to x 541, one past the right
    // edge of frame 4.
    t << Row(K::Label, QStringLiteral("label2"), 455, 82, 86, 17, {}, QStringLiteral("Scanner Units"));
    AddFrame(t, 5, QStringLiteral("Automatic X Increments"), {278, 137, 262, 57}, mode, 14, {285, 156, 100, 17});

    HelpPanelShape panel;
    panel.at = QPoint(519, 262);
    panel.topics = TabletPageHelpTopics(mode);
    panel.height = 314;
    panel.bodyShift = 58;
    panel.ruleTop = 116;
    panel.ok = QRect(407, 86, 49, 25);
    panel.okClone = QRect(464, 26, 59, 25);
    // Filled column by column: three buttons at x 79, then three at x 287, with tops at 26, 56 and
    // 86.
    for (int column : {79, 287})
        for (int row = 0; row < 3; ++row) panel.buttons << QRect(column, 26 + 30 * row, 169, 25);
    // The sixth button would cover 287 to 456 at top 86, where the OK button (407 to 456) sits, so
    // it is dropped and five remain.
    panel.buttons.removeLast();
    panel.holders = {{161, 140, 83}, {315, 110, 167}, {315, 120, 167}, {315, 130, 125, 3}, {315, 140, 83, 4}};
    AddHelpPanel(t, panel);
    return t;
}

// Angle units take options 7 and 8, so the point assignment starts at 9 instead of 11.
QList<ControlRow> BuildPolar() {
    const int mode = 10;
    QList<ControlRow> t;
    AddFrame(t, 1, QStringLiteral("Setup Method"), {8, 8, 262, 57}, mode, 1, {15, 27, 153, 17});
    AddFrame(t, 2, QStringLiteral("Color Type"), {8, 120, 262, 93}, mode, 3, {15, 139, 217, 17});
    t << Field(QStringLiteral("Text1"), 234, 156, 30, 17, Frame(2));
    AddFrame(t, 3, QStringLiteral("Angle Units"), {278, 8, 262, 57}, mode, 7, {285, 27, 145, 17});
    AddFrame(t, 4, QStringLiteral("Point Assignment Method"), {278, 120, 262, 93}, mode, 9, {285, 139, 245, 17});
    t << Row(K::Label, QStringLiteral("Label1"), 325, 194, 95, 17, Frame(4), QStringLiteral("Search Window"));
    t << Field(QStringLiteral("Text2"), 416, 193, 30, 17, Frame(4));
    AddCommands(t, {278, 346, 414, 481}, 249, 60);
    t << Field(QStringLiteral("Textdum"), 0, 0, 17, 17, {});
    t << Row(K::Label, QStringLiteral("Label2"), 449, 194, 95, 17, {}, QStringLiteral("Scanner Units"));

    HelpPanelShape panel;
    panel.at = QPoint(519, 249);
    panel.topics = TabletPageHelpTopics(mode);
    // One button row fewer than on the (x,y) page: height and ruleTop are 30 smaller and bodyShift
    // is 30 larger, which keeps ruleTop + bodyShift at 174 on both.
    panel.height = 284;
    panel.bodyShift = 88;
    panel.ruleTop = 86;
    panel.ok = QRect(468, 56, 49, 25);
    panel.okClone = QRect(464, 26, 59, 25);
    panel.buttons = {QRect(79, 26, 169, 25), QRect(79, 56, 169, 25), QRect(287, 26, 169, 25), QRect(287, 56, 169, 25)};
    panel.holders = {{161, 110, 83}, {315, 102, 167}, {315, 112, 167}, {315, 122, 125, 3}};
    AddHelpPanel(t, panel);
    return t;
}

}  // namespace

// Both layouts are built on the first call, whichever mode asks, and live until the program ends,
// so the reference may be kept. Any mode other than 10 gets the (x,y) layout.
const QList<ControlRow>& TabletPageLayout(int mode) {
    static const QList<ControlRow> xy = BuildXY();
    static const QList<ControlRow> polar = BuildPolar();
    return mode == 10 ? polar : xy;
}

}  // namespace pq
