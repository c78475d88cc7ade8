// The layouts of the Standard Line page (mode 1), the Intersecting Line page
// (mode 2) and the Dashed/Dotted Line page (mode 5); the last two have a ninth
// option frame and a wider window.
#include "digitizer_setup/line_page.h"

#include "digitizer_setup/setup_page_layout.h"

namespace pq {

namespace {

using K = ControlKind;
using namespace setup_layout;

// Gives the help panel one button per topic, in topic order, because HELPB1 belongs to topic 1 and
// so on. The topic count, not the mode, decides between the nine-button and the eight-button
// arrangement, so the topic list must be set before it is measured.
setup_layout::HelpPanelShape LinePanelShape(int mode) {
    HelpPanelShape s;
    s.topics = LinePageHelpTopics(mode);
    const bool nine = s.topics.size() == 9;
    s.at = mode == 2 ? QPoint(570, 367) : mode == 5 ? QPoint(577, 367) : QPoint(521, 373);
    s.okCloneTop = mode == 2 ? 46 : mode == 5 ? 35 : 99;
    for (int row = 0; row < 4; ++row) s.buttons << QRect(19, 46 + 30 * row, 169, 25);
    if (nine) {
        // Buttons 7 and 8 share the row at 106: the first ends at 198 + 150 = 348 and the second
        // starts at 354.
        s.buttons << QRect(267, 46, 169, 25) << QRect(267, 76, 169, 25) << QRect(198, 106, 150, 25)
                  << QRect(354, 106, 150, 25) << QRect(267, 136, 169, 25);
    } else {
        for (int row = 0; row < 4; ++row) s.buttons << QRect(227, 46 + 30 * row, 169, 25);
    }
    const int hx = nine ? 379 : 371;
    const int y0 = nine ? 145 : 153;
    // From the third holder on, the tops step by 10 from y0, so with nine topics they run 145, 155
    // and on to 205.
    s.holders = {{161, 198, 83}, {hx, nine ? 135 : 142, 167}, {hx, y0, 167}, {hx, y0 + 10, 167}, {hx, y0 + 20, 167},
                 {hx, y0 + 30, 84, 5}, {hx, y0 + 40, 84, 5}, {hx, y0 + 50, nine ? 167 : 166}};
    if (nine) s.holders << HelpHolder{hx, y0 + 60, mode == 5 ? 83 : 125, 8};
    return s;
}

// Rows are listed in creation order. The first option number given to AddFrame must agree with the
// ranges in LinePage::OptionAction: 19 for LD, 21 for LA, 23 for XDELAY and 28 for MLM or DLM.
QList<ControlRow> BuildLinePage(int mode) {
    const bool nine = mode != 1;
    QList<ControlRow> t;
    if (mode == 2) AddFrame(t, 9, QStringLiteral("Multi-line Method"), {278, 260, 327, 73}, mode, 28, {285, 279, 250, 17});
    if (mode == 5) {
        AddFrame(t, 9, QStringLiteral("Dashed/Dotted Line Follow Method"), {278, 260, 327, 73}, mode, 28,
                 {285, 279, 285, 17});
        // Text3 exists only on mode 5, so OpenPage and ResetToDefaults use text(3) only there.
        t << Row(K::Label, QStringLiteral("Label2"), 315, 313, 146, 17, Frame(9), QStringLiteral("Vertical Search Window"));
        t << Field(QStringLiteral("Text3"), 455, 313, 30, 17, Frame(9));
        t << Row(K::Label, QStringLiteral("Label3"), 490, 313, 86, 17, Frame(9), QStringLiteral("Scanner Units"));
    }
    AddFrame(t, 1, QStringLiteral("Setup Method"), {8, 8, 262, 57}, mode, 1, {15, 27, 153, 17});
    AddFrame(t, 2, QStringLiteral("Color Type"), {8, 82, 262, 93}, mode, 3, {15, 101, 217, 17});
    t << Field(QStringLiteral("Text1"), 234, 118, 30, 17, Frame(2));
    AddFrame(t, 3, QStringLiteral("Scale"), {8, 187, 262, 93}, mode, 7, {15, 206, 145, 17});
    AddFrame(t, 4, QStringLiteral("Line Side - Point Assignment"), {8, 294, 262, 93}, mode, 11, {15, 313, 169, 17});
    // Both widths leave 8 to the window's right edge: 278 + 327 = 605 of 613, and 278 + 262 = 540
    // of 548.
    const int right = nine ? 327 : 262;
    AddFrame(t, 5, QStringLiteral("Grid Line Filter"), {278, 8, right, 93}, mode, 15, {285, 27, 215, 17});
    t << Field(QStringLiteral("Text2"), 502, 80, 30, 17, Frame(5));
    AddFrame(t, 6, QStringLiteral("Line Follow Direction"), {278, 114, right, 57}, mode, 19, {285, 133, 145, 17});
    // Ends at 428 on the wider pages, where the speed frame stands beside it from 435 and frame 9
    // takes the space below.
    AddFrame(t, 7, QStringLiteral("Line Follow Algorithm"), {278, 188, nine ? 150 : 262, 57}, mode, 21, {285, 207, 110, 17});
    if (nine) {
        AddFrame(t, 8, QStringLiteral("Digitizing Speed"), {435, 188, 171, 57}, mode, 23, {442, 209, 32, 17}, 32);
        t << Row(K::Label, QStringLiteral("Label1"), 447, 226, 157, 18, Frame(8),
                 QStringLiteral("Fast") + Dots(3) + QLatin1Char(' ') + Dots(9) + QStringLiteral(" Slow"));
    } else {
        AddFrame(t, 8, QStringLiteral("Digitizing Speed"), {278, 262, 262, 72}, mode, 23, {285, 288, 35, 17}, 52);
        t << Row(K::Label, QStringLiteral("Label1"), 296, 310, 234, 18, Frame(8),
                 QStringLiteral("Fast") + Dots(22) + QStringLiteral(" Slow"));
    }
    if (nine) AddCommands(t, {280, 363, 446, 528}, 352, 75);
    else AddCommands(t, {278, 346, 414, 481}, 352, 60);
    // ArrangeControls moves this field above the window and gives it the focus, so its top here
    // does not last.
    t << (mode == 5 ? Field(QStringLiteral("Textdum"), 0, -2, 15, 17, {}) : Field(QStringLiteral("Textdum"), 0, 0, 17, 17, {}));
    AddHelpPanel(t, LinePanelShape(mode));
    return t;
}

}  // namespace

// The first call builds all three lists, whichever mode it asks for. Later calls return the same
// lists, so the references stay valid. A mode other than 2 or 5 gets the standard page.
const QList<ControlRow>& LinePageLayout(int mode) {
    static const QList<ControlRow> standard = BuildLinePage(1);
    static const QList<ControlRow> intersecting = BuildLinePage(2);
    static const QList<ControlRow> dashed = BuildLinePage(5);
    return mode == 2 ? intersecting : mode == 5 ? dashed : standard;
}

}  // namespace pq
