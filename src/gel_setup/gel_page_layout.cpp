// The layouts of the lane page and of the segment page with its dot-blot
// variant: option frames in two columns, the number fields, the four command
// buttons, the focus holder and the movable set-up help panel.
#include "gel_setup/gel_page.h"

#include "digitizer_setup/setup_page_layout.h"

namespace pq {

namespace {

using K = ControlKind;
using namespace setup_layout;

// An option frame with its radio buttons one under the other, 18 pixels apart.
void AddOptions(QList<ControlRow>& t, int frame, const QString& caption, QRect box, int first,
                const QStringList& captions, QRect firstOption) {
    // The frame's row goes in ahead of its buttons: rows are in creation order and each button
    // names the frame as its parent. Button positions are still page coordinates, so a frame at x
    // 315 has its buttons at 322, not at 7.
    t << Row(K::GroupBox, Frame(frame), box.x(), box.y(), box.width(), box.height(), {}, caption);
    // Button numbers run on from `first`: with first 10 and a first button at y 322, i = 1 gives
    // Option(11) at y 340.
    for (int i = 0; i < captions.size(); ++i)
        t << Row(K::RadioButton, Option(first + i), firstOption.x(), firstOption.y() + 18 * i, firstOption.width(),
                 firstOption.height(), Frame(frame), captions[i]);
}

// The parent is fixed to frame 2, so a divider can only be used inside the background correction
// frame.
ControlRow Divider(const QString& name, int top, const QString& word) {
    ControlRow r = Row(K::Label, name, 15, top, 290, 16, Frame(2),
                       QStringLiteral("--------------- ") + word + QStringLiteral(" ---------------"));
    // All three bytes are equal, so the grey is the same in either byte order.
    r.textColor = 0x4C4C4C;
    r.props.insert(QStringLiteral("TextAlign"), 1);
    return r;
}

ControlRow Text(const QString& name, int l, int t, const QString& parent) { return Field(name, l, t, 30, 17, parent); }

// `n` must be 1 to 4, since it indexes the caption table as n - 1.
ControlRow Command(int n, int left, int top) {
    static const char* const captions[4] = {"OK", "Cancel", "Help", "Default"};
    ControlRow c = Row(K::PushButton, QStringLiteral("Command%1").arg(n), left, top, 60, 20, {},
                       QString::fromLatin1(captions[n - 1]), 11);
    // The Default property marks OK, not the button captioned "Default", which is number 4 and
    // gets neither property.
    if (n == 1) c.props.insert(QStringLiteral("Default"), true);
    if (n == 2) c.props.insert(QStringLiteral("Cancel"), true);
    return c;
}

// The colour mode frame and the background correction frame, the same on all pages.
void AddLeftFrames(QList<ControlRow>& t, const QString& divider1, const QString& divider2) {
    AddOptions(t, 1, QStringLiteral("Color Mode"), {8, 8, 300, 76}, 1, ColourModeCaptions(), {15, 27, 153, 17});
    t << Row(K::Label, QStringLiteral("Label1"), 45, 63, 192, 17, Frame(1), QStringLiteral("Single Color Hue Range (0-100)"));
    t << Text(QStringLiteral("Text1"), 236, 62, Frame(1));
    t << Row(K::GroupBox, Frame(2), 8, 101, 300, 185, {}, QStringLiteral("Background Correction"));
    // AddOptions cannot place these buttons, because the dividers at 138 and 212 take up the steps
    // after the first and the fourth one. They become Option 3 to 9, so BackgroundCaptions must
    // supply seven captions.
    const int tops[7] = {120, 157, 175, 193, 230, 248, 266};
    for (int i = 0; i < 7; ++i)
        t << Row(K::RadioButton, Option(3 + i), 15, tops[i], 290, 17, Frame(2), BackgroundCaptions()[i]);
    // The divider names come from the caller because Label4 and Label5 are free on the lane page
    // but hold the spacing captions on the segment page, which passes Label6 and Label7.
    t << Divider(divider1, 138, QStringLiteral("Subtraction")) << Divider(divider2, 212, QStringLiteral("Calibration"));
}

// The button numbers continue from frame to frame without gaps. A third caption in frame 3, for
// example, would create a second Option(12), the number frame 4 starts with, so every later
// `first` has to move along with such a change.
QList<ControlRow> BuildLanes() {
    QList<ControlRow> t;
    AddLeftFrames(t, QStringLiteral("Label4"), QStringLiteral("Label5"));
    AddOptions(t, 3, QStringLiteral("Optical Intensity Calculation"), {8, 303, 295, 57}, 10, IntensityCaptions(),
               {15, 322, 259, 17});
    AddOptions(t, 4, QStringLiteral("Scan Direction"), {8, 377, 295, 57}, 12, ScanDirectionCaptions(), {15, 396, 169, 17});
    // The frame is 106 high to leave room under its buttons, which start at y 27 and 45, for the
    // number fields at 67 and 91.
    AddOptions(t, 5, QStringLiteral("Lane Drawing Method"), {315, 8, 265, 106}, 14, DrawingMethodCaptions(),
               {322, 27, 176, 17});
    t << Text(QStringLiteral("Text2"), 347, 67, Frame(5)) << Text(QStringLiteral("Text3"), 347, 91, Frame(5));
    t << Row(K::Label, QStringLiteral("Label2"), 385, 68, 56, 17, Frame(5), QStringLiteral("Lanes"));
    t << Row(K::Label, QStringLiteral("Label3"), 385, 92, 168, 17, Frame(5), QStringLiteral("Horizontal Spacing (Pixels)"));
    AddOptions(t, 6, QStringLiteral("Lane Width"), {315, 154, 265, 57}, 16, LaneWidthCaptions(), {322, 173, 153, 17});
    AddOptions(t, 7, QStringLiteral("Saturation Checking"), {315, 228, 265, 57}, 18, OffOnCaptions(), {322, 247, 87, 17});
    AddOptions(t, 8, QStringLiteral("ACGT Sequence"), {315, 303, 265, 57}, 20, OffOnCaptions(), {322, 322, 87, 17});
    // Cancel, number 2, is not in this row of buttons; it is added after the help panel and so is
    // created last.
    t << Command(1, 317, 400) << Command(3, 453, 400) << Command(4, 520, 400);
    t << Field(QStringLiteral("Textdum"), 0, 0, 17, 17, {});
    HelpPanelShape s;
    s.at = QPoint(564, 414);
    s.topics = LanePageHelpTopics();
    // The eight rectangles run down the left column first, so the fifth is at (227, 46), the top
    // of the right column.
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 4; ++row) s.buttons << QRect(19 + 208 * col, 46 + 30 * row, 169, 25);
    // The third number of each entry equals the height of the mxset2aih picture with the same
    // position: 169 for the first three, 84 for the other five.
    s.holders = {{371, 135, 169}, {371, 142, 169}, {371, 153, 169}, {371, 163, 84, 3},
                 {371, 173, 84, 3}, {371, 183, 84, 3}, {371, 193, 84, 3}, {371, 203, 84, 3}};
    s.okCloneTop = 99;
    AddHelpPanel(t, s);
    t << Command(2, 385, 400);
    return t;
}

// The variant supplies only the caption of frame 5 and the help topics; everything else is the
// same for segments and dot blots. From 16 on, the button numbers differ from the lane page: here
// 16 starts saturation checking, there it starts the lane width.
QList<ControlRow> BuildSegments(const SegmentPageVariant& v) {
    QList<ControlRow> t;
    AddLeftFrames(t, QStringLiteral("Label6"), QStringLiteral("Label7"));
    AddOptions(t, 3, QStringLiteral("Optical Intensity Calculation"), {8, 303, 295, 57}, 10, IntensityCaptions(),
               {15, 322, 259, 17});
    AddOptions(t, 4, QStringLiteral("Scan Direction"), {315, 8, 265, 57}, 12, ScanDirectionCaptions(), {322, 27, 169, 17});
    AddOptions(t, 5, v.drawingFrame, {315, 96, 265, 122}, 14, DrawingMethodCaptions(), {322, 115, 176, 17});
    t << Text(QStringLiteral("Text2"), 347, 160, Frame(5)) << Text(QStringLiteral("Text3"), 347, 189, Frame(5));
    t << Row(K::Label, QStringLiteral("Label2"), 385, 161, 42, 17, Frame(5), QStringLiteral("Cols"));
    t << Row(K::Label, QStringLiteral("Label3"), 385, 190, 42, 17, Frame(5), QStringLiteral("Rows"));
    t << Text(QStringLiteral("Text4"), 438, 160, Frame(5)) << Text(QStringLiteral("Text5"), 438, 189, Frame(5));
    t << Row(K::Label, QStringLiteral("Label4"), 477, 161, 94, 17, Frame(5), QStringLiteral("Horiz. Spacing"));
    t << Row(K::Label, QStringLiteral("Label5"), 477, 190, 94, 17, Frame(5), QStringLiteral("Vert. Spacing"));
    AddOptions(t, 6, QStringLiteral("Saturation Checking"), {315, 229, 265, 57}, 16, OffOnCaptions(), {322, 248, 87, 17});
    t << Command(1, 317, 328) << Command(2, 385, 328) << Command(3, 453, 328) << Command(4, 520, 328);
    t << Field(QStringLiteral("Textdum"), 0, 0, 17, 17, {});
    HelpPanelShape s;
    s.at = QPoint(564, 351);
    s.topics = SegmentPageHelpTopics(v);
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 3; ++row) s.buttons << QRect(19 + 208 * col, 46 + 30 * row, 169, 25);
    s.holders = {{371, 108, 169}, {371, 115, 169}, {371, 126, 169},
                 {371, 136, 84, 3}, {371, 146, 84, 3}, {371, 166, 84, 3}};
    // The lane page leaves these values at their defaults; this panel has three rows of topic
    // buttons instead of four.
    s.height = 348;
    s.bodyShift = 27;
    s.ruleTop = 141;
    s.ok = QRect(474, 104, 49, 25);
    s.okCloneTop = 67;
    // Must stay the name that SegmentPage::helpOkName() returns.
    s.okName = QStringLiteral("HELPB9");
    AddHelpPanel(t, s);
    return t;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const QList<ControlRow>& LanePageLayout() {
    static const QList<ControlRow> table = BuildLanes();
    return table;
}

// The variant is recognised by its address, not its content: a copy of the dot-blot record would
// get the segment layout, as would any other record. Both tables are built on the first call,
// whichever is asked for.
const QList<ControlRow>& SegmentPageLayout(const SegmentPageVariant& variant) {
    static const QList<ControlRow> segments = BuildSegments(SegmentVariant());
    static const QList<ControlRow> dots = BuildSegments(DotBlotVariant());
    return &variant == &DotBlotVariant() ? dots : segments;
}

}  // namespace pq
