/*
 * Describes the window's controls as a flat list of rows; no widget is created here. Small helpers
 * make one row per kind of control, the section functions append the main face and then the
 * floating panels, and the finished table is built on the first request and shared from then on.
 * Rows refer to their parent by name, and a parent's row stands ahead of those of its children.
 * Positions inside a panel or frame count from the same origin as the panel itself, not from its
 * corner. The control names are what the rest of the window looks controls up by, so they must
 * match the names used there.
 */
#include "graph/formgraph_layout.h"

#include <cstdlib>

namespace pq {

namespace {

using K = ControlKind;

// Colours are written as 0xRRGGBB: here no red, 0x40 green and 0x80 blue.
constexpr int kTitleBlue = 0x004080;
constexpr int kWhite = 0xFFFFFF;

// One row; fluent setters keep the tables readable.
struct R : ControlRow {
    // R adds no fields to ControlRow, so nothing is lost when a row is copied into a list of
    // ControlRow. Fields not set here or by a setter keep the defaults of ControlRow.
    R(K k, const QString& n, int l, int t, int w, int h, const QString& c = {}) {
        kind = k;
        name = n;
        left = l, top = t, width = w, height = h;
        caption = c;
    }
    // The setters return the row itself, which in the tables is often a temporary. It has to be
    // copied before the statement ends, as `t <<` and the helpers that return R by value do.
    R& in(const QString& p) { parent = p; return *this; }
    R& hidden() { visible = false; return *this; }
    R& font(int size) { fontSize = size; return *this; }
    R& tab(int i) { tabIndex = i; return *this; }
    R& set(const QString& key, const QVariant& value) { props.insert(key, value); return *this; }
    // The starting choice of a radio group. Just the three frames of PANSMOOTH use it; the colour
    // panel, for one, presses its buttons from the settings when it opens.
    R& selected() { return set("Value", true); }
};

// The box is derived from the end points: 47,8 to 47,23 gives left 47, top 8, width 0, height 15.
// A box cannot tell which way a slanted line runs, so the end points are kept as properties as
// well.
R Line(const QString& name, int x1, int y1, int x2, int y2, int rgb) {
    R r(K::Line, name, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    r.borderWidth = 1;
    r.borderColor = rgb;
    r.set("X1", x1).set("Y1", y1).set("X2", x2).set("Y2", y2);
    return r.hidden();
}

// A bevel button of the main face: never takes the focus.
R Bevel(const QString& name, int l, int t, int w, int h, const QString& caption, int size, int align = 3) {
    return R(K::BevelButton, name, l, t, w, h, caption).font(size).set("CaptionAlign", align).set("AcceptFocus", false);
}

// Panel controls use the system font at 12.
R Radio(const QString& name, int l, int t, int w, int h, const QString& caption, const QString& parent) {
    // The parent matters for radio buttons: each set of alternatives in the tables has a parent of
    // its own, such as TRANSF1 and TRANSF2 for the two pairs of PANTRANS.
    return R(K::RadioButton, name, l, t, w, h, caption).in(parent).font(12);
}
R Push(const QString& name, int l, int t, int w, int h, const QString& caption, const QString& parent) {
    return R(K::PushButton, name, l, t, w, h, caption).in(parent).font(12);
}
R Text(const QString& name, int l, int t, int w, int h, const QString& caption, const QString& parent) {
    R r(K::Label, name, l, t, w, h, caption);
    r.textColor = 0;
    return r.in(parent).font(12);
}
R Field(const QString& name, int l, int t, int w, int h, const QString& parent) {
    R r(K::TextField, name, l, t, w, h);
    r.textColor = 0;
    r.fillColor = kWhite;
    return r.in(parent).font(12);
}
R Frame(const QString& name, int l, int t, int w, int h, const QString& caption, const QString& parent) {
    return R(K::GroupBox, name, l, t, w, h, caption).in(parent).font(12);
}

// A floating panel: the hidden group box and the white backing that covers it.
void PanelBox(QList<ControlRow>& t, const QString& name, int l, int t0, int w, int h, const QString& caption, int tab) {
    // The outer box alone is marked hidden. The rows inside stay marked visible and appear with
    // the panel, so showing or hiding this one control is enough.
    t << R(K::GroupBox, name, l, t0, w, h, caption).font(12).hidden().tab(tab);
    // The backing has the panel's rectangle and its name with "R" added. It is also the parent of
    // the panel's controls, which is why the rows that follow name "PANEDITR" and not "PANEDIT".
    R backing(K::Rectangle, name + "R", l, t0, w, h);
    backing.in(name).tab(0);
    backing.fillColor = kWhite;
    backing.borderWidth = 0;
    backing.borderColor = 0;
    backing.set("BottomRightColor", 0);
    t << backing;
}

// Starts from Text and replaces its black with the title colour; the height is fixed at 20.
R Title(const QString& name, int l, int t, int w, const QString& caption, const QString& parent) {
    R r = Text(name, l, t, w, 20, caption, parent);
    r.textColor = kTitleBlue;
    return r;
}

void MainFace(QList<ControlRow>& t) {
    // The canvas fills the frame inside its border of 4: 99 + 4 = 103, 71 + 4 = 75, 432 - 8 = 424
    // and 259 - 8 = 251. Changing the border or either rectangle means changing the other. The
    // fill is a starting value that ApplyFrameColours replaces.
    R frame(K::Rectangle, "Panel3D6", 99, 71, 432, 259);
    frame.fillColor = 0x000080;
    frame.borderWidth = 4;
    frame.borderColor = 0xB3B3B3;
    frame.set("BottomRightColor", 0xCCCCCC);
    t << frame << R(K::Canvas, "Picture1", 103, 75, 424, 251).in("Panel3D6");

    // The place in this list decides the command: "&Sort..." at index 6 becomes Command7, which
    // the command table binds to GSORT. The letters after the ampersands are all different, and a
    // new caption needs a free one.
    static const char* const captions[] = {"&Area",          "Ex&pand",        "&Edit Point...", "&Insert Point...",
                                           "&Delete Point",  "E&rase Data",    "&Sort...",       "S&mooth...",
                                           "Deri&vative...", "&Trans Resol...", "&Least Squares..."};
    // Rows are 20 apart for buttons 19 high, so Command11 starts at 292 and ends at 311, just
    // above the Y1 label at 314.
    for (int i = 0; i < 11; ++i)
        t << Bevel(QStringLiteral("Command%1").arg(i + 1), 6, 92 + 20 * i, 90, 19, QString::fromLatin1(captions[i]), 11);

    t << Bevel("Command12", 221, 333, 76, 19, "Left Cursor", 11) << Bevel("Command13", 335, 333, 76, 19, "Right Cursor", 11)
      << Bevel("Panel3D5", 303, 332, 26, 21, "LC", 12) << Bevel("Command14", 267, 49, 23, 19, "<<", 11)
      << Bevel("Command15", 292, 49, 21, 19, "<", 11) << Bevel("Command16", 315, 49, 21, 19, ">", 11)
      << Bevel("Command17", 338, 49, 21, 19, ">>", 11);

    // Timers have no face, so their rectangles are empty.
    t << R(K::Timer, "Timer1", 0, 0, 0, 0).set("Mode", 2).set("Period", 100)
      << R(K::Timer, "Timer2", 0, 0, 0, 0).set("Mode", 2).set("Period", 500);

    // Panel3D4t lies over the message box but is not its child, so a change to the position of one
    // has to be made to the other too.
    t << Bevel("Panel3D1", 102, 3, 160, 21, {}, 11, 0) << Bevel("Panel3D2", 102, 25, 160, 21, {}, 11, 0)
      << Bevel("Panel3D3", 102, 47, 160, 21, {}, 11, 0) << Bevel("Panel3D4", 364, 3, 162, 65, "Messages:", 11, 0)
      << R(K::Label, "Panel3D4t", 363, 8, 154, 59).font(11).set("Multiline", true);

    // Y1 stands at the foot of the frame and Y2 at its top, since Y grows upwards on the plot.
    // Both end at 4 + 90 = 94, five short of the frame's left edge at 99.
    auto axisLabel = [](const char* name, int l, int t0, const char* text, int align) {
        R r(K::Label, name, l, t0, 90, 14, text);
        r.textColor = 0;
        return r.font(11).set("TextAlign", align);
    };
    t << axisLabel("Label1", 107, 335, "X1", 0) << axisLabel("Label2", 423, 335, "X2", 2)
      << axisLabel("Label3", 4, 314, "Y1", 2) << axisLabel("Label4", 4, 71, "Y2", 2);

    // The cursor lines start hidden at stand-by positions, and their colour is replaced by
    // ApplyFrameColours from GCOL3.
    t << Line("Line1", 47, 8, 47, 23, 0xFF0000) << Line("Line2", 52, 8, 52, 23, 0xFF0000);
    R eraser(K::Rectangle, "Shape1", 41, 35, 20, 20);
    eraser.fillColor = 0xB3B3B3;
    eraser.borderWidth = 1;
    eraser.borderColor = 0xFFFF00;
    eraser.set("BottomRightColor", 0xFFFF00);
    t << eraser.hidden();
    // Makes ShapeL1 to ShapeL4 at heights 38, 43, 48 and 53. ApplyEraserOutlineColour looks up
    // exactly these four names, so the number of lines must agree in both places.
    for (int i = 0; i < 4; ++i) {
        const int y = 38 + 5 * i;
        t << Line(QStringLiteral("ShapeL%1").arg(i + 1), 69, y, 89, y, 0xFFFF00);
    }
}

// Tab numbers count from 0 within each parent and do not follow the screen from top to bottom: in
// PANEDIT the OK button has 4, while the Y field above it has 6. To move a panel in the table,
// shift the rows of its contents by the same amount, because they do not count from its corner.
void EditSortLeastPanels(QList<ControlRow>& t) {
    PanelBox(t, "PANEDIT", 837, 391, 173, 155, "Edit Data Point", 37);
    t << Text("EDITL1", 846, 421, 18, 20, "X:", "PANEDITR").tab(0) << Field("EDITT1", 865, 420, 129, 19, "PANEDITR").tab(1)
      << Radio("OPTIONC1", 848, 476, 83, 17, "Keyboard", "PANEDITR").tab(2)
      << Radio("OPTIONC2", 932, 476, 63, 17, "Mouse", "PANEDITR").tab(3)
      << Push("EDITC1", 850, 510, 65, 20, "OK", "PANEDITR").tab(4) << Text("EDITL2", 846, 447, 18, 20, "Y:", "PANEDITR").tab(5)
      << Field("EDITT2", 865, 446, 129, 19, "PANEDITR").tab(6) << Push("EDITC2", 927, 510, 65, 20, "Cancel", "PANEDITR").tab(7)
      << Title("PANEDITRt", 842, 394, 139, "Edit/Insert Data Point", "PANEDITR").tab(8);

    PanelBox(t, "PANSORT", 889, 563, 166, 132, "Sort Order", 38);
    t << Radio("SORTB1", 895, 596, 145, 17, "Ascending X Order", "PANSORTR").tab(0)
      << Radio("SORTB2", 895, 620, 144, 17, "Decending X Order", "PANSORTR").tab(1)
      << Push("SORTC1", 899, 660, 65, 20, "OK", "PANSORTR").tab(2) << Push("SORTC2", 974, 660, 65, 20, "Cancel", "PANSORTR").tab(3)
      << Title("PANSORTRt", 894, 566, 107, "Sort Order", "PANSORTR").tab(4);

    // The button number is one more than the order of the polynomial: LEASTB3 is the 2nd order.
    PanelBox(t, "PANLEAST", 892, 708, 176, 132, "Least Squares", 39);
    t << Radio("LEASTB1", 898, 738, 157, 17, "0th Order Polynomial", "PANLEASTR").tab(0)
      << Radio("LEASTB2", 898, 757, 157, 17, "1st Order Polynomial", "PANLEASTR").tab(1)
      << Push("LEASTC1", 902, 805, 65, 20, "OK", "PANLEASTR").tab(2)
      << Push("LEASTC2", 977, 805, 65, 20, "Cancel", "PANLEASTR").tab(3)
      << Radio("LEASTB3", 898, 776, 157, 17, "2nd Order Polynomial", "PANLEASTR").tab(4)
      << Title("PANLEASTRt", 897, 711, 107, "Least Squares", "PANLEASTR").tab(5);
}

void TransformSmoothPanels(QList<ControlRow>& t) {
    // Goes one level deeper than the panels before it: the radio buttons belong to a frame, the
    // frame to the backing. TRANSB1 at 512,549 is thus 8 across and 20 down inside TRANSF1 at
    // 504,529.
    PanelBox(t, "PANTRANS", 499, 374, 326, 217, "Transform Resolution", 40);
    t << Text("TRANSL1", 504, 397, 193, 17, "X min >=", "PANTRANSR").tab(0)
      << Text("TRANSL2", 504, 437, 193, 17, "X max <=", "PANTRANSR").tab(1)
      << Text("TRANSL3", 514, 475, 73, 33, "X Increments", "PANTRANSR").set("TextAlign", 1).set("Multiline", true).tab(2)
      << Text("TRANSL4", 603, 475, 91, 33, " New Number of Data Points", "PANTRANSR")
             .set("TextAlign", 1)
             .set("Multiline", true)
             .tab(3)
      << Field("TRANST1", 504, 413, 190, 19, "PANTRANSR").tab(4) << Field("TRANST2", 504, 453, 190, 19, "PANTRANSR").tab(5)
      << Field("TRANST3", 504, 507, 91, 19, "PANTRANSR").tab(6) << Field("TRANST4", 603, 507, 91, 19, "PANTRANSR").tab(7)
      << Frame("TRANSF1", 504, 529, 155, 59, "Interpolation Method", "PANTRANSR").tab(8)
      << Radio("TRANSB1", 512, 549, 121, 17, "Cubic Spline", "TRANSF1").tab(0)
      << Radio("TRANSB2", 512, 567, 121, 17, "Linear", "TRANSF1").tab(1)
      << Frame("TRANSF2", 665, 529, 150, 59, "Priority", "PANTRANSR").tab(9)
      << Radio("TRANSB3", 673, 549, 140, 17, "X Increments", "TRANSF2").tab(0)
      << Radio("TRANSB4", 673, 567, 140, 17, "Number of Points", "TRANSF2").tab(1)
      << Push("TRANSC1", 712, 412, 65, 20, "OK", "PANTRANSR").tab(10)
      << Push("TRANSC2", 712, 445, 65, 20, "Cancel", "PANTRANSR").tab(11)
      << Title("PANTRANSRt", 504, 377, 140, "Transform Resolution", "PANTRANSR").tab(12);

    PanelBox(t, "PANSMOOTH", 499, 603, 364, 333, "Smooth / Derivative", 41);
    t << Frame("Frame3D1", 506, 632, 256, 99, "n-Point", "PANSMOOTHR").tab(0);
    for (int k = 1; k <= 11; ++k) {
        // Fills the frame column by column, four to a column. Button 6 gets column 1, row 1, so it
        // stands at 597,671 and reads "15 Point". The point count 2k + 3 is odd for every k, from
        // 5 at button 1 to 25 at button 11. The frame's right edge is 762 and a fourth column
        // would start at 763, so 12 buttons are the most that fit.
        const int column = (k - 1) / 4, row = (k - 1) % 4;
        R r = Radio(QStringLiteral("SMOOTHB%1").arg(k), 514 + 83 * column, 652 + 19 * row, 77, 17,
                    QStringLiteral("%1 Point").arg(2 * k + 3), "Frame3D1")
                  .tab(k - 1);
        if (k == 1) r.selected();
        t << r;
    }
    // In the two lower frames the button numbers follow the screen from top to bottom, but the tab
    // numbers do not: SMOOTHB12 is the top one of its frame and has tab 2, while the preselected
    // SMOOTHB13 has tab 0. Command18 and Command19 are push buttons, unlike Command1 to Command17,
    // which are bevel buttons.
    t << Push("Command18", 777, 659, 65, 20, "OK", "PANSMOOTHR").tab(1)
      << Push("Command19", 777, 692, 65, 20, "Cancel", "PANSMOOTHR").tab(2)
      << Frame("Frame3D2", 506, 741, 256, 80, "Smooth Type", "PANSMOOTHR").tab(3)
      << Radio("SMOOTHB13", 514, 780, 231, 17, "Weighted Quadratic Cubic Smooth", "Frame3D2").tab(0).selected()
      << Radio("SMOOTHB14", 514, 799, 231, 17, "Weighted Quartic Quintic Smooth", "Frame3D2").tab(1)
      << Radio("SMOOTHB12", 514, 761, 231, 17, "Standard n-Point Smooth", "Frame3D2").tab(2)
      << Frame("Frame3D3", 506, 832, 339, 99, "Derivative Type", "PANSMOOTHR").tab(4)
      << Radio("SMOOTHB16", 514, 871, 319, 17, "1st Derivative Weighted Quadratic Smooth", "Frame3D3").tab(0).selected()
      << Radio("SMOOTHB17", 514, 890, 319, 17, "1st Derivative Weighted Cubic Quartic Smooth", "Frame3D3").tab(1)
      << Radio("SMOOTHB15", 514, 852, 319, 17, "Standard 1st Derivative (dy/dx)", "Frame3D3").tab(2)
      << Radio("SMOOTHB18", 514, 909, 319, 17, "2nd Derivative Weighted Quadratic Cubic Smooth", "Frame3D3").tab(3)
      << Title("PANSMOOTHRt", 504, 606, 138, "Smooth / Derivative", "PANSMOOTHR").tab(5);
}

void ScalePanelRows(QList<ControlRow>& t) {
    PanelBox(t, "PANSCALE", -5, 735, 364, 181, "Scale", 42);
    // Cancel is SCALEC3 here and SCALEC2 is "Full", whereas in the edit, sort, least squares and
    // transform panels the button ending in C2 is Cancel. The fields SCALET1 to SCALET4 are X min,
    // X max, Y min and Y max.
    t << Radio("SLOG2", 204, 797, 145, 17, "Semi-Log (X Linear)", "PANSCALER").tab(0)
      << Text("SCALEL1", 4, 767, 47, 20, "X min:", "PANSCALER").tab(1)
      << Text("SCALEL2", 4, 793, 47, 20, "X max:", "PANSCALER").tab(2)
      << Field("SCALET1", 55, 766, 129, 19, "PANSCALER").tab(3) << Field("SCALET2", 55, 792, 129, 19, "PANSCALER").tab(4)
      << Push("SCALEC1", 9, 882, 65, 20, "OK", "PANSCALER").tab(5)
      << Push("SCALEC3", 163, 882, 65, 20, "Cancel", "PANSCALER").tab(6)
      << Text("SCALEL3", 4, 819, 47, 20, "Y min:", "PANSCALER").tab(7)
      << Text("SCALEL4", 4, 845, 47, 20, "Y max:", "PANSCALER").tab(8)
      << Field("SCALET3", 55, 818, 129, 19, "PANSCALER").tab(9) << Field("SCALET4", 55, 844, 129, 19, "PANSCALER").tab(10)
      << Radio("SLOG3", 204, 816, 145, 17, "Semi-Log (Y Linear)", "PANSCALER").tab(11)
      << Radio("SLOG4", 204, 835, 145, 17, "Log-Log", "PANSCALER").tab(12)
      << Radio("SLOG1", 204, 778, 145, 17, "Linear", "PANSCALER").tab(13)
      << Push("SCALEC2", 86, 882, 65, 20, "Full", "PANSCALER").tab(14)
      << Title("PANSCALERt", 0, 738, 59, "Scale", "PANSCALER").tab(15);
}

// The number is the key shared with ColourChoices(), which supplies the code; the caption is only
// what the user reads. The two tables have to be changed together.
struct Choice {
    int number;
    const char* caption;
    int left, top, width, height;
};

// Tab numbers follow the order of the list, not the button numbers, so reordering a list changes
// the tab order of its frame.
void Choices(QList<ControlRow>& t, const QString& frame, std::initializer_list<Choice> choices) {
    int tab = 0;
    for (const Choice& c : choices)
        t << Radio(QStringLiteral("Option3D%1").arg(c.number), c.left, c.top, c.width, c.height,
                   QString::fromLatin1(c.caption), frame)
                 .tab(tab++);
}

void ColourPanel(QList<ControlRow>& t) {
    PanelBox(t, "Panel3D7", -6, 379, 486, 347, "Custom Graph Screen Colors", 43);
    t << Frame("Frame3D5", 0, 405, 226, 144, "Background Color", "Panel3D7R").tab(0);
    // Each caption must name the colour whose code BuildChoices gives to that number: Option3D1 is
    // "Dark Blue" with code 1, Option3D2 "Black" with code 0.
    Choices(t, "Frame3D5",
            {{1, "Dark Blue", 69, 425, 86, 19},
             {2, "Black", 6, 445, 86, 19},
             {3, "White", 6, 465, 86, 19},
             {4, "Teal", 6, 485, 86, 19},
             {5, "Dark Red", 6, 505, 86, 19},
             {6, "Dark Gray", 6, 525, 86, 19},
             {7, "Light Gray", 135, 445, 86, 19},
             {8, "Blue", 135, 465, 86, 19},
             {9, "Cyan", 135, 485, 86, 19},
             {10, "Red", 135, 505, 86, 19},
             {11, "Yellow", 135, 525, 86, 19}});
    // Command20 becomes the default button when the panel opens. There is no Cancel: the panel
    // closes through OK.
    t << Push("Command20", 30, 672, 73, 20, "OK", "Panel3D7R").tab(1)
      << Push("Command21", 122, 672, 73, 20, "Default", "Panel3D7R").tab(2)
      << Frame("Frame3D9", 241, 645, 226, 75, "Data Point Size", "Panel3D7R").tab(3);
    // The size in pixels is the button number less 32, so 33 is "1 Pixel". It stands fourth in the
    // list and gets tab 3.
    Choices(t, "Frame3D9",
            {{34, "2 Pixels", 246, 681, 78, 17},
             {35, "3 Pixels", 246, 699, 78, 17},
             {36, "4 Pixels", 394, 681, 65, 17},
             {33, "1 Pixel", 322, 663, 65, 17},
             {37, "5 Pixels", 394, 699, 65, 17}});
    t << Frame("Frame3D7", 0, 559, 226, 75, "Cursor Color", "Panel3D7R").tab(4);
    Choices(t, "Frame3D7",
            {{23, "Red", 87, 577, 48, 17},
             {24, "Black", 5, 595, 78, 17},
             {25, "White", 5, 613, 78, 17},
             {26, "Blue", 156, 595, 65, 17},
             {27, "Yellow", 156, 613, 65, 17}});
    t << Frame("Frame3D6", 241, 405, 226, 144, "Data Point Color", "Panel3D7R").tab(5);
    Choices(t, "Frame3D6",
            {{14, "Teal", 247, 465, 86, 19},
             {15, "Dark Blue", 247, 485, 86, 19},
             {16, "Dark Red", 247, 505, 86, 19},
             {17, "Dark Gray", 247, 525, 86, 19},
             {18, "Light Gray", 376, 445, 86, 19},
             {19, "Blue", 376, 465, 86, 19},
             {20, "Cyan", 376, 485, 86, 19},
             {13, "Black", 247, 445, 86, 19},
             {21, "Red", 376, 505, 86, 19},
             {12, "White", 319, 425, 86, 19},
             {22, "Yellow", 376, 525, 86, 19}});
    // The same five colours and codes as the cursor frame, with numbers 5 higher: red is 23 there
    // and 28 here.
    t << Frame("Frame3D8", 241, 559, 226, 75, "Highlight Color", "Panel3D7R").tab(6);
    Choices(t, "Frame3D8",
            {{28, "Red", 328, 577, 48, 17},
             {29, "Black", 246, 595, 78, 17},
             {30, "White", 246, 613, 78, 17},
             {31, "Blue", 397, 595, 65, 17},
             {32, "Yellow", 397, 613, 65, 17}});
    // This title belongs to the panel itself, unlike the other titles, which belong to the
    // backing. It therefore takes tab 1, after the backing's 0.
    t << Title("Panel3D7Rt", -1, 382, 184, "Custom Graph Screen Colors", "Panel3D7").tab(1);
}

// The panels are added in the order of their own tab numbers, 37 for PANEDIT up to 43 for
// Panel3D7.
QList<ControlRow> Build() {
    QList<ControlRow> t;
    MainFace(t);
    EditSortLeastPanels(t);
    TransformSmoothPanels(t);
    ScalePanelRows(t);
    ColourPanel(t);
    return t;
}

}  // namespace

// Callers share one table, built on the first call and constant afterwards.
const QList<ControlRow>& FormGraphLayout() {
    static const QList<ControlRow> table = Build();
    return table;
}

// The names given to PanelBox, without the backings. The list is kept by hand, so a new panel has
// to be entered here as well as in Build().
const QStringList& GraphPanelNames() {
    static const QStringList names = {"PANEDIT", "PANSORT", "PANLEAST", "PANTRANS", "PANSMOOTH", "PANSCALE", "Panel3D7"};
    return names;
}

}  // namespace pq
