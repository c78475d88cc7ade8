// The main window's controls, in creation order: the picture canvases, the
// two overlay labels, the gel column panel, the transform panel and the
// start-up timer. Positions are window pixels, also inside the panels.
#include "main_window/formmain.h"

#include "platform/form_builder.h"

namespace pq {

namespace {

constexpr int kTeal = 0x008080;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;

// The window's text is the system font at size 12 unless a row says otherwise.
ControlRow Row(ControlKind kind, const char* name, int l, int t, int w, int h, const char* parent = "",
               const char* caption = "") {
    // The final 12 is the default text size; OverlayLabel overrides it on the row it gets back.
    return MakeRow(kind, QString::fromLatin1(name), l, t, w, h, QString::fromLatin1(parent),
                   QString::fromLatin1(caption), 12);
}

// Every picture canvas is created hidden, so one appears only when code shows it, as
// recomputeMenus does with Image7.
ControlRow PictureCanvas(const char* name, const char* picture, int l, int t, int w, int h) {
    ControlRow r = Row(ControlKind::Canvas, name, l, t, w, h);
    r.picture = QString::fromLatin1(picture);
    r.visible = false;
    return r;
}

// The control's name doubles as its first caption, so code that shows the label must set its text
// beforehand.
ControlRow OverlayLabel(const char* name, int l, int t, int w, int h) {
    ControlRow r = Row(ControlKind::Label, name, l, t, w, h, "", name);
    r.visible = false;
    r.fontSize = 13;
    r.bold = true;
    r.textColor = kTeal;
    r.fillColor = kWhite;
    return r;
}

// The white area that fills a group box and serves as parent to the controls on it. Both uses keep
// a margin of 3 pixels at the left, right and bottom and 20 at the top, where the title stands:
// the box at 86, 402 gets its backing at 89, 422.
ControlRow Backing(const char* name, int l, int t, int w, int h, const char* parent) {
    ControlRow r = Row(ControlKind::Rectangle, name, l, t, w, h, parent);
    r.fillColor = kWhite;
    r.borderColor = kBlack;
    r.borderWidth = 0;
    r.tabIndex = 0;
    return r;
}

// Takes the row by value and returns the changed copy, so a call can wrap Row() inside a list
// expression.
ControlRow Tabbed(ControlRow r, int tab) {
    r.tabIndex = tab;
    return r;
}

}  // namespace

// Each row names its parent by text, and the parents stand earlier in the list than their
// children. The other files find these controls by the same names, for instance PANGELCOL and
// Check3D1 to Check3D11 in ChooseGelColumns, so a name must change in both places.
QList<ControlRow> FormMainLayout() {
    using K = ControlKind;
    QList<ControlRow> t = {
        PictureCanvas("Image1", "mxmaini1.bmp", 8, 8, 423, 266),
        PictureCanvas("Image2", "mxmaini2.bmp", 16, 16, 423, 266),
        PictureCanvas("Image3", "mxmaini3.bmp", 24, 24, 423, 266),
        PictureCanvas("Image4", "mxmaini4.bmp", 32, 6, 354, 86),
        PictureCanvas("Image7", "mxmaini7.bmp", 40, 40, 423, 286),
        PictureCanvas("Image9", "mxmaini9.bmp", 56, 56, 423, 266),
        PictureCanvas("Image10", "mxmaini10.bmp", 64, 64, 423, 266),
        PictureCanvas("Image12", "mxmaini12.bmp", 96, 368, 127, 22),
        OverlayLabel("Label1", 104, 344, 65, 17),
        OverlayLabel("Label2", 196, 344, 97, 17),
    };

    // LabelGelColumnPanel replaces this title for each command, and ChooseGelColumns centres the
    // panel before showing it. The children below are placed in window pixels too, so a change of
    // this position has to be carried through to them.
    ControlRow gel = Row(K::GroupBox, "PANGELCOL", 86, 402, 297, 167, "", "Save Gel Columns");
    gel.visible = false;
    t << gel << Backing("PANGELCOLR", 89, 422, 291, 144, "PANGELCOL");
    const char* columns[] = {"Pixel Total",    "Concentration",  "Y Position",    "Rel Mobility",
                             "Mol Weight",     "Pixel Total % ", "Segment Size",  "Segment Size %",
                             "Maximum Pixel",  "Average Pixel",  "Column Titles"};
    // The index runs from 0 but the names from 1, so columns[i] must stay in step with SPV1 to
    // SPV11, which are read from the boxes by number. The last one, Column Titles, is the box that
    // HidesTitles removes.
    for (int i = 0; i < 11; ++i) {
        const int left = i < 5 ? 94 : 254;
        // Two columns of five, 20 pixels apart: i = 7 gives left 254 and top 428 + 20 * 2 = 468.
        // For i = 10 the remainder is 0 again, which would cover the box of i = 5, so the titles
        // box gets its own place level with the buttons.
        const int top = i == 10 ? 539 : 428 + 20 * (i % 5);
        const QByteArray name = "Check3D" + QByteArray::number(i + 1);
        ControlRow box = Tabbed(Row(K::CheckBox, name.constData(), left, top, 125, 17, "PANGELCOLR", columns[i]), i);
        if (i == 10) box.props.insert(QStringLiteral("Underline"), true);
        t << box;
    }
    // The tab numbers go on from the eleven boxes, which hold 0 to 10.
    t << Tabbed(Row(K::PushButton, "PANGELB1", 94, 537, 70, 20, "PANGELCOLR", "OK"), 11)
      << Tabbed(Row(K::PushButton, "PANGELB2", 172, 537, 70, 20, "PANGELCOLR", "Cancel"), 12);

    ControlRow trans = Row(K::GroupBox, "PANTRANS", 395, 402, 326, 217, "", "Transform Resolution");
    trans.visible = false;
    t << trans << Backing("PANTRANSR", 398, 422, 320, 194, "PANTRANS");
    // For the two labels that are 33 pixels high instead of 17, leaving room for a wrapped
    // caption.
    auto twoLine = [](ControlRow r) {
        r.props.insert(QStringLiteral("Multiline"), true);
        r.props.insert(QStringLiteral("TextAlign"), 1);
        return r;
    };
    // Tab numbers count within one parent, so they start again at 0 inside TRANSF1 and TRANSF2.
    // Each pair of radio buttons has its own group box, which keeps the method and the priority as
    // separate choices.
    t << Tabbed(Row(K::Label, "TRANSL1", 403, 422, 193, 17, "PANTRANSR", "X min >="), 0)
      << Tabbed(Row(K::Label, "TRANSL2", 403, 462, 193, 17, "PANTRANSR", "X max <="), 1)
      << twoLine(Tabbed(Row(K::Label, "TRANSL3", 413, 500, 73, 33, "PANTRANSR", "X Increments"), 2))
      << twoLine(Tabbed(Row(K::Label, "TRANSL4", 502, 500, 91, 33, "PANTRANSR", " New Number of Data Points"), 3))
      << Tabbed(Row(K::TextField, "TRANST1", 403, 438, 190, 19, "PANTRANSR"), 4)
      << Tabbed(Row(K::TextField, "TRANST2", 403, 478, 190, 19, "PANTRANSR"), 5)
      << Tabbed(Row(K::TextField, "TRANST3", 403, 532, 91, 19, "PANTRANSR"), 6)
      << Tabbed(Row(K::TextField, "TRANST4", 502, 532, 91, 19, "PANTRANSR"), 7)
      << Tabbed(Row(K::GroupBox, "TRANSF1", 403, 554, 155, 59, "PANTRANSR", "Interpolation Method"), 8)
      << Tabbed(Row(K::RadioButton, "TRANSB1", 411, 574, 121, 17, "TRANSF1", "Cubic Spline"), 0)
      << Tabbed(Row(K::RadioButton, "TRANSB2", 411, 592, 121, 17, "TRANSF1", "Linear"), 1)
      << Tabbed(Row(K::GroupBox, "TRANSF2", 564, 554, 150, 59, "PANTRANSR", "Priority"), 9)
      << Tabbed(Row(K::RadioButton, "TRANSB3", 572, 574, 140, 17, "TRANSF2", "X Increments"), 0)
      << Tabbed(Row(K::RadioButton, "TRANSB4", 572, 592, 140, 17, "TRANSF2", "Number of Points"), 1)
      << Tabbed(Row(K::PushButton, "TRANSC1", 611, 434, 65, 20, "PANTRANSR", "OK"), 10)
      << Tabbed(Row(K::PushButton, "TRANSC2", 611, 467, 65, 20, "PANTRANSR", "Cancel"), 11);

    // ZFORM_Activate enables this timer when ACTIVEV1 holds a start action, and Timer1_Action
    // disables it before running that action.
    ControlRow timer = Row(K::Timer, "Timer1", 0, 0, 0, 0);
    timer.props.insert(QStringLiteral("Mode"), 2);
    timer.props.insert(QStringLiteral("Period"), 10);
    t << timer;
    return t;
}

}  // namespace pq
