// The layouts of the Cyclic Graph page (mode 3) and the Contour Plot page
// (mode 6), which is wider and has the vertical search window field.
#include "digitizer_setup/cyclic_page.h"

#include "digitizer_setup/setup_page_layout.h"

namespace pq {

namespace {

using K = ControlKind;
using namespace setup_layout;

// Eight buttons and eight holders are laid out for the eight topics that CyclicPageHelpTopics
// gives in either mode. The two panels differ in position and in the heights of the holders, not
// in the buttons.
HelpPanelShape PanelShape(int mode) {
    const bool contour = mode == 6;
    HelpPanelShape s;
    s.topics = CyclicPageHelpTopics(mode);
    s.at = contour ? QPoint(632, 369) : QPoint(578, 373);
    // Fills the left column downwards before the right one: tops 46, 76, 106 and 136 at x 19, then
    // the same at x 227, so the fifth button is at (227, 46).
    for (int column : {19, 227})
        for (int row = 0; row < 4; ++row) s.buttons << QRect(column, 46 + 30 * row, 169, 25);
    // Both lists need seven entries, as the holders below read tops[0] to tops[6] unchecked; each
    // contour height is the cyclic one plus 8.
    const QList<int> tops = contour ? QList<int>{150, 161, 171, 181, 191, 201, 211}
                                    : QList<int>{142, 153, 163, 173, 183, 193, 203};
    s.holders = {{161, 198, 83},         {372, tops[0], 167},    {372, tops[1], 167},    {372, tops[2], 167},
                 {372, tops[3], 167},    {372, tops[4], 84, 5},  {372, tops[5], 167},    {372, tops[6], 83, 7}};
    return s;
}

// Rows are appended in creation order, so moving a statement changes that order; frame 8 comes
// first although its options are the last. The number after the mode is where a frame's options
// start: Setup Method has two choices from 1, Color Type four from 3, Scale four from 7, and so on
// up to 26 and 27 in frame 8.
QList<ControlRow> BuildCyclicPage(int mode) {
    const bool contour = mode == 6;
    QList<ControlRow> t;
    if (contour) {
        AddFrame(t, 8, QStringLiteral("Contour Line Follow Method"), {333, 257, 317, 74}, mode, 26, {340, 276, 305, 17});
        t << Row(K::Label, QStringLiteral("Label2"), 361, 312, 146, 17, Frame(8), QStringLiteral("Vertical Search Window"));
        t << Field(QStringLiteral("Text3"), 501, 311, 30, 17, Frame(8));
        t << Row(K::Label, QStringLiteral("Label3"), 536, 312, 86, 17, Frame(8), QStringLiteral("Scanner Units"));
    } else {
        AddFrame(t, 8, QStringLiteral("Cyclic Reversal Method"), {333, 274, 262, 57}, mode, 26, {340, 293, 240, 17});
    }
    AddFrame(t, 1, QStringLiteral("Setup Method"), {8, 8, 317, 57}, mode, 1, {15, 27, 153, 17});
    AddFrame(t, 2, QStringLiteral("Color Type"), {8, 82, 317, 93}, mode, 3, {15, 101, 217, 17});
    t << Field(QStringLiteral("Text1"), 234, 118, 30, 17, Frame(2));
    AddFrame(t, 3, QStringLiteral("Scale"), {8, 187, 317, 93}, mode, 7, {15, 206, 145, 17});
    AddFrame(t, 4, contour ? QStringLiteral("Contour Line Follow Start") : QStringLiteral("Cyclic Line Follow Mode"),
             {8, 294, 317, 93}, mode, 11, {15, 313, 307, 17});
    const int right = contour ? 312 : 262;
    AddFrame(t, 5, QStringLiteral("Grid Line Filter"), {333, 8, right, 93}, mode, 15, {340, 27, 215, 17});
    t << Field(QStringLiteral("Text2"), 557, 80, 30, 17, Frame(5));
    AddFrame(t, 6, QStringLiteral("Line Follow Algorithm"), {333, 114, right, 57}, mode, 19, {340, 133, 110, 17});
    if (contour) {
        AddFrame(t, 7, QStringLiteral("Digitizing Speed"), {333, 187, 317, 55}, mode, 21, {340, 207, 35, 17}, 67);
        t << Row(K::Label, QStringLiteral("Label1"), 351, 224, 280, 18, Frame(7),
                 QStringLiteral("Fast") + Dots(28) + QStringLiteral(" Slow"));
        // Textdum comes before the command buttons here but after them in the cyclic branch, so
        // joining the branches would change the creation order of one page.
        t << Field(QStringLiteral("Textdum"), 0, 0, 17, 17, {});
        AddCommands(t, {333, 416, 499, 581}, 352, 70);
    } else {
        AddFrame(t, 7, QStringLiteral("Digitizing Speed"), {333, 187, 262, 72}, mode, 21, {340, 213, 35, 17}, 52);
        t << Row(K::Label, QStringLiteral("Label1"), 351, 235, 234, 18, Frame(7),
                 QStringLiteral("Fast") + Dots(22) + QStringLiteral(" Slow"));
        AddCommands(t, {333, 401, 469, 536}, 352, 60);
        t << Field(QStringLiteral("Textdum"), 0, 0, 17, 17, {});
    }
    AddHelpPanel(t, PanelShape(mode));
    return t;
}

}  // namespace

// The first call builds both layouts, whichever mode it asks for, and the returned reference stays
// valid until the program ends. A mode other than 6 gets the cyclic layout.
const QList<ControlRow>& CyclicPageLayout(int mode) {
    static const QList<ControlRow> cyclic = BuildCyclicPage(3);
    static const QList<ControlRow> contour = BuildCyclicPage(6);
    return mode == 6 ? contour : cyclic;
}

}  // namespace pq
