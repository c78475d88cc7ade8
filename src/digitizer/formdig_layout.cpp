#include "digitizer/formdig_layout.h"


namespace pq {

namespace {

using K = ControlKind;

using R = LayoutRow;

R Line(const QString& name, int x1, int y1, int x2, int y2, int rgb = 0) { return LineRow(name, x1, y1, x2, y2, rgb); }

// A bevel button used as a plain raised panel.
R Panel(const QString& name, int l, int t, int w, int h, int captionAlign, int tabIndex) {
    return R(K::BevelButton, name, l, t, w, h).set("CaptionAlign", captionAlign).noFocus().tab(tabIndex);
}

// A caption overlay of a message panel: centred, several lines.
R Overlay(const QString& name, const QString& panel, int l, int t, const QString& caption, int tabIndex) {
    return R(K::Label, name, l, t, 67, 17).in(panel).text(caption).set("TextAlign", 1).set("Multiline", true).tab(tabIndex);
}

void ImageArea0(QList<ControlRow>& t) {
    t << R(K::Rectangle, "Shape1", 4, 4, 134, 134).fill(0xCCCCCC).border(2, 0x999999).set("BottomRightColor", 0x999999)
      << R(K::Canvas, "ImageControl1", 1, 7, 128, 128)
      << Line("Line3", 18, 64, 66, 64).in("ImageControl1").shown()
      << Line("Line4", 42, 40, 42, 88).in("ImageControl1").shown();
}

void Palette0(QList<ControlRow>& t) {
    t << R(K::Rectangle, "Imagebkg", 427, 132, 18, 18).disabled().fill(0x029999).border(1).tab(2);
    struct Twin {
        const char* base;
        int left, top, size;
    };
    const Twin twins[] = {{"x1", 144, 88, 44},   {"x2", 192, 88, 44},   {"y1", 240, 88, 44},  {"y2", 288, 88, 44},
                          {"col1", 336, 88, 38}, {"col2", 376, 88, 38}, {"col3", 416, 88, 38}, {"end", 456, 88, 38},
                          {"beg", 496, 88, 38},  {"lc", 544, 88, 38},   {"rc", 544, 133, 38}};
    int tabIndex = 3;
    for (const Twin& w : twins) {
        const QString base = QString::fromLatin1(w.base);
        t << R(K::Canvas, "Image" + base + "a", w.left, w.top, w.size, w.size)
                 .disabled()
                 .pic("mxdigi" + base + "a.bmp")
                 .tab(tabIndex++);
    }
    for (int i = 0; i < 10; ++i)
        t << R(K::Canvas, "Imagepba", 432 + 24 * (i % 5), i < 5 ? 8 : 48, 19, 38)
                 .at(i)
                 .disabled()
                 .pic("mxdigipba.bmp")
                 .tab(14 + i);
    t << R(K::Canvas, "Imagep1a", 144, 136, 44, 44).disabled().pic("mxdigip1a.bmp").tab(24)
      << R(K::Canvas, "Imagep2a", 192, 136, 44, 44).disabled().pic("mxdigip2a.bmp").tab(25)
      << R(K::Canvas, "Imagep3a", 240, 136, 44, 44).disabled().pic("mxdigip3a.bmp").tab(26)
      << R(K::Canvas, "Imagella", 450, 133, 38, 16).disabled().pic("mxdigilla.bmp").tab(27);
}

void Palette1(QList<ControlRow>& t) {
    t << R(K::Canvas, "Imageula", 450, 157, 38, 16).disabled().pic("mxdigiula.bmp").tab(28)
      << R(K::Canvas, "Imagefla", 497, 133, 38, 16).disabled().pic("mxdigifla.bmp").tab(29);
    struct Icon {
        const char* base;
        int left, top, width, height;
    };
    auto icon = [&](const Icon& c, int tabIndex) {
        const QString base = QString::fromLatin1(c.base);
        t << R(K::Canvas, "Image" + base, c.left, c.top, c.width, c.height)
                 .disabled()
                 .pic("mxdigi" + base + ".bmp")
                 .tab(tabIndex);
    };
    const Icon first[] = {{"x1", 152, 105, 32, 32},  {"x2", 200, 105, 32, 32},  {"y1", 248, 105, 32, 32},
                          {"y2", 296, 105, 32, 32},  {"col1", 341, 102, 28, 28}, {"col2", 381, 102, 28, 28},
                          {"col3", 421, 102, 28, 28}, {"end", 461, 102, 38, 28}, {"beg", 501, 102, 38, 28}};
    int tabIndex = 31;
    for (const Icon& c : first) icon(c, tabIndex++);
    for (int i = 0; i < 10; ++i)
        t << R(K::Canvas, "Imagepb", 437 + 24 * (i % 5), i < 5 ? 22 : 62, 9, 28)
                 .at(i)
                 .disabled()
                 .pic("mxdigipb.bmp")
                 .tab(40 + i);
    const Icon second[] = {{"lc", 550, 102, 28, 28}, {"rc", 549, 147, 28, 28}, {"p1", 152, 153, 32, 32},
                           {"p2", 200, 153, 32, 32}, {"p3", 248, 153, 32, 32}, {"ll", 455, 147, 28, 8},
                           {"ul", 455, 171, 28, 8}};
    tabIndex = 50;
    for (const Icon& c : second) icon(c, tabIndex++);
    t << R(K::Canvas, "Imagear1", 144, 56, 21, 20).pic("mxdigiar1.bmp").tab(59)
      << R(K::Canvas, "Imagear2", 144, 56, 21, 20).in("Imagear1").pic("mxdigiar2.bmp").tab(0);
}

void Arrows2(QList<ControlRow>& t) {
    t << R(K::Canvas, "Imagear3", 144, 56, 21, 20).in("Imagear2").pic("mxdigiar3.bmp").tab(0)
      << R(K::Canvas, "Imagear4", 144, 56, 21, 20).in("Imagear3").pic("mxdigiar4.bmp").tab(0)
      << R(K::Canvas, "Imagear1a", 192, 48, 38, 38).pic("mxdigiar1a.bmp").tab(60);
    for (int i = 2; i <= 8; ++i)
        t << R(K::Canvas, QStringLiteral("Imagear%1a").arg(i), 192, 48, 38, 38)
                 .in(QStringLiteral("Imagear%1a").arg(i - 1))
                 .pic(QStringLiteral("mxdigiar%1a.bmp").arg(i))
                 .tab(0);
}

void Overlays2(QList<ControlRow>& t) {
    t << R(K::Canvas, "Imagedem", 224, 8, 21, 32).pic("mxdigidem.bmp")
      << R(K::Canvas, "Imageline", 144, 8, 720, 2).pic("mxdigiline.bmp");
    for (int mode = 1; mode <= 10; ++mode) {
        R row(K::Canvas, QStringLiteral("Imagemode%1").arg(mode), 280, 40, 59, 46);
        row.pic(QStringLiteral("mxdigimode%1.bmp").arg(mode));
        if (mode > 1) row.in(QStringLiteral("Imagemode%1").arg(mode - 1));
        t << row;
    }
    t << R(K::Canvas, "Imagerase1", 368, 16, 50, 29).pic("mxdigierase1.bmp")
      << R(K::Canvas, "Imagerase2", 368, 48, 50, 29).pic("mxdigierase2.bmp")
      << R(K::Canvas, "Imagetemp2", 240, 64, 21, 20)
      << R(K::Rectangle, "Panel3D7", 88, 296, 73, 33).disabled().fill(0xC0C0C0).border(1)
      << R(K::Canvas, "Imagetemp3", 96, 314, 17, 17)
      << R(K::Canvas, "Imagetemp4", 128, 314, 17, 17);
}

void SetupTableAndPanels3(QList<ControlRow>& t) {
    t << R(K::ListBox, "Grid1", -50, 144, 161, 41)
             .font(9, "SmallSystem")
             .set("ColumnCount", 4)
             .set("HasHeading", true)
             .set("SelectionType", 0)
             .set("ScrollBarVertical", false)
             .set("ScrollBarHorizontal", false)
             .tab(71);
    t << Panel("Panel3D4", 128, 190, 402, 51, 3, 72)
      << R(K::Label, "Label8", 136, 220, 15, 17).in("Panel3D4").shown().text("N:").tab(0)
      << R(K::Label, "Label6", 206, 220, 15, 17).in("Panel3D4").shown().text("X:").tab(1)
      << R(K::Label, "Label7", 327, 220, 15, 17).in("Panel3D4").shown().text("Y:").tab(2)
      << R(K::Label, "Label5", 136, 197, 44, 17).in("Panel3D4").shown().text("Status:").tab(3)
      << R(K::TextField, "Label4", 340, 218, 102, 18).in("Panel3D4").shown().tab(4)
      << R(K::TextField, "Label3", 219, 218, 102, 18).in("Panel3D4").shown().tab(5)
      << R(K::TextField, "Label2", 152, 218, 48, 18).in("Panel3D4").shown().tab(6)
      << R(K::Label, "Label1", 178, 197, 263, 17).in("Panel3D4").shown().tab(7)
      << R(K::CheckBox, "Label1a", 449, 217, 78, 22).in("Panel3D4").text("Turbo Mode (disp on/off)").font(9).tab(8);
    t << Panel("Panel3D1", 24, 178, 225, 51, 0, 73)
      << R(K::TextField, "Text1", 40, 194, 193, 19).in("Panel3D1").tab(0)
      << R(K::Label, "Label9", 28, 217, 212, 10).in("Panel3D1").shown().text("(,)").font(9, "SmallSystem").tab(1)
      << Overlay("Panel3D1t", "Panel3D1", 98, 181, "PANTEXT1", 2)
      << R(K::PushButton, "Command1", 8, 264, 73, 43).text("OK").tab(74)
      << Panel("Panel3D3", 80, 240, 392, 51, 3, 75)
      << R(K::RadioButton, "Option3D1", 82, 241, 388, 16).in("Panel3D3").shown().tab(0)
      << R(K::RadioButton, "Option3D2", 82, 257, 388, 16).in("Panel3D3").shown().tab(1)
      << R(K::RadioButton, "Option3D3", 82, 273, 388, 16).in("Panel3D3").shown().tab(2);
    // The focus sink lies outside the visible area and takes the keyboard.
    t << R(K::Canvas, "Picture1", -35, 96, 33, 33).shown().set("AcceptFocus", true)
      << R(K::Timer, "Timer1", 0, 0, 0, 0).set("Mode", 2).set("Period", 60000)
      << R(K::Timer, "Timer2", 0, 0, 0, 0).set("Mode", 2).set("Period", 1000);
    t << R(K::ProgressBar, "Panel3D8", 328, 296, 169, 20).set("Value", 0).set("Maximum", 0)
      << R(K::Rectangle, "Shape3", 240, 296, 17, 17).fill(0xFFFFFF).border(1)
      << R(K::Rectangle, "Shape4", 296, 296, 17, 17).fill(0xFFFFFF).border(1)
      << Panel("Panel3D6", 8, 312, 73, 25, 0, 85);
}

// The floating group boxes get the window's white ground, so that the image
// does not show through their caption strip.
void ButtonsAndColours4(QList<ControlRow>& t) {
    t << Overlay("Panel3D6t", "Panel3D6", 11, 317, "PANTEXT6", 0)
      << Panel("Command3", 8, 344, 58, 36, 3, 86).text("Erase").set("IconDY", 2)
      << Panel("Command9", 72, 344, 58, 36, 3, 87).pic("mxdigc9.bmp");
    t << R(K::Canvas, "ImageControl1i", 152, 13, 18, 17)
      << R(K::Rectangle, "Picture2", 146, 37, 19, 13).fill(0x808080).border(0)
      << R(K::Rectangle, "Picture2a", 170, 37, 19, 13).fill(0xB3B3B3).border(0)
      << Line("ShapeL1", 300, 330, 320, 330) << Line("ShapeL2", 300, 335, 320, 335)
      << Line("ShapeL3", 300, 340, 320, 340) << Line("ShapeL4", 300, 345, 320, 345);
    auto radio = [](const char* name, const char* frame, int l, int tp, int w, const char* caption) {
        return R(K::RadioButton, name, l, tp, w, 17).in(frame).shown().text(caption);
    };
    t << R(K::GroupBox, "Panel3D2", 520, 376, 377, 195).text("Custom (x,y) Screen Colors").fill(0xFFFFFF)
      << R(K::Rectangle, "Panel3D2R", 523, 395, 371, 173).in("Panel3D2").shown().fill(0xFFFFFF).border(0)
      << R(K::GroupBox, "Frame3D1", 527, 399, 177, 75).in("Panel3D2R").shown().text("Crosshair Color").tab(0)
      << radio("Option3D4", "Frame3D1", 588, 417, 48, "Red") << radio("Option3D5", "Frame3D1", 532, 435, 55, "Black")
      << radio("Option3D6", "Frame3D1", 532, 453, 78, "Magenta") << radio("Option3D7", "Frame3D1", 635, 435, 57, "Blue")
      << radio("Option3D8", "Frame3D1", 635, 453, 57, "Green")
      << R(K::GroupBox, "Frame3D2", 712, 398, 177, 75).in("Panel3D2R").shown().text("Digitized Point Color").tab(2)
      << radio("Option3D12", "Frame3D2", 775, 416, 48, "Red") << radio("Option3D13", "Frame3D2", 717, 434, 78, "Magenta")
      << radio("Option3D14", "Frame3D2", 717, 452, 78, "Blue") << radio("Option3D15", "Frame3D2", 820, 434, 65, "Green")
      << radio("Option3D16", "Frame3D2", 820, 452, 65, "Yellow")
      << R(K::GroupBox, "Frame3D3", 712, 488, 177, 75).in("Panel3D2R").shown().text("Digitized Point Size").tab(3)
      << radio("Option3D17", "Frame3D3", 775, 506, 65, "1 Pixel") << radio("Option3D18", "Frame3D3", 717, 524, 78, "2 Pixels")
      << radio("Option3D19", "Frame3D3", 717, 542, 78, "3 Pixels") << radio("Option3D20", "Frame3D3", 820, 524, 65, "4 Pixels")
      << radio("Option3D21", "Frame3D3", 820, 542, 65, "5 Pixels");
}

void ColoursBarAndTilt5(QList<ControlRow>& t) {
    t << R(K::PushButton, "Command4", 616, 520, 73, 20).in("Panel3D2R").shown().text("Default").tab(4)
      << R(K::PushButton, "Command2", 536, 520, 73, 20).in("Panel3D2R").shown().text("OK").tab(1);
    auto label = [](const char* name, const char* in, int l, int tp, int w, const char* caption, int tabIndex) {
        return R(K::Label, name, l, tp, w, 21).in(in).shown().text(caption).tab(tabIndex);
    };
    auto field = [](const char* name, const char* in, int l, int tp, int w, int tabIndex) {
        return R(K::TextField, name, l, tp, w, 19).in(in).shown().tab(tabIndex);
    };
    auto choice = [](const char* name, const char* in, int tp, const char* caption, int tabIndex) {
        return R(K::RadioButton, name, 560, tp, 49, 17).in(in).shown().text(caption).tab(tabIndex);
    };
    auto button = [](const char* name, int l, const char* caption, int tabIndex) {
        return R(K::PushButton, name, l, 698, 65, 20).in("PANBARR").shown().text(caption).tab(tabIndex);
    };
    auto group = [](const char* name, int tp, const char* caption, int tabIndex) {
        return R(K::GroupBox, name, 552, tp, 217, 57).in("PANBARR").shown().text(caption).tab(tabIndex);
    };
    t << R(K::GroupBox, "PANBAR", 544, 384, 233, 345).text("Bar Graph Conversion").fill(0xFFFFFF).tab(100)
      << R(K::Rectangle, "PANBARR", 547, 403, 227, 323).in("PANBAR").shown().fill(0xFFFFFF).border(0).tab(0)
      << label("BARL1", "PANBARR", 560, 413, 49, "X Start:", 0) << field("BART1", "PANBARR", 611, 411, 155, 1)
      << group("Frame3D6", 503, "Round X Values", 2) << choice("BARB1", "Frame3D6", 523, "No", 0)
      << choice("BARB2", "Frame3D6", 541, "Yes", 1) << label("BARL4", "Frame3D6", 642, 538, 49, "Nearest:", 2)
      << field("BART4", "Frame3D6", 695, 536, 69, 3) << button("BARC1", 556, "OK", 3)
      << label("BARL2", "PANBARR", 560, 443, 49, "X Stop:", 4) << field("BART2", "PANBARR", 611, 441, 155, 5)
      << label("BARL3", "PANBARR", 560, 473, 75, "X Increment:", 6) << field("BART3", "PANBARR", 638, 471, 128, 7)
      << group("Frame3D5", 567, "Round Y Values", 8) << choice("BARB4", "Frame3D5", 605, "Yes", 0)
      << choice("BARB3", "Frame3D5", 587, "No", 1) << field("BART5", "Frame3D5", 695, 600, 69, 2)
      << label("BARL5", "Frame3D5", 642, 602, 49, "Nearest:", 3)
      << group("Frame3D4", 633, "Eliminate Null Y Values", 9) << choice("BARB6", "Frame3D4", 671, "Yes", 0)
      << choice("BARB5", "Frame3D4", 653, "No", 1) << field("BART6", "Frame3D4", 695, 666, 69, 2)
      << label("BARL6", "Frame3D4", 628, 668, 65, "Threshold:", 3) << button("BARC2", 628, "Cancel", 10)
      << button("BARC3", 700, "Help", 11);
    t << Panel("Panel3D5", 556, 418, 369, 96, 0, 101)
      << R(K::Label, "Label11", 588, 466, 322, 21)
             .in("Panel3D5")
             .shown()
             .text("(Angle is Determined from Xmin and Xmax Locations)")
             .tab(0);
}

void TiltSlideAndCrosshair6(QList<ControlRow>& t) {
    auto tiltButton = [](const char* name, int l, const char* caption, int tabIndex) {
        return Panel(name, l, 485, 113, 25, 3, tabIndex).in("Panel3D5").shown().text(caption);
    };
    t << tiltButton("Command5", 564, "Correct for Tilt", 1) << tiltButton("Command6", 684, "Ignore Tilt", 2)
      << tiltButton("Command7", 804, "Return to Setup", 3) << Overlay("Panel3D5t", "Panel3D5", 702, 424, "PANTEXT5", 4)
      << R(K::PushButton, "Command5c", 839, 431, 58, 25).in("Panel3D5").shown().text("OK Clone").font(8).tab(5)
      << Line("Line5", 577, 446, 577, 478).in("Panel3D5").disabled()
      << Line("Line6", 563, 464, 643, 464).in("Panel3D5").disabled()
      << Line("Line7", 577, 463, 643, 463, 0xFF0000).in("Panel3D5").disabled();
    t << R(K::GroupBox, "Panel3D9", 577, 435, 254, 234).text("Slide Icons").fill(0xFFFFFF).tab(102)
      << R(K::Rectangle, "Panel3D9R", 580, 454, 249, 212).in("Panel3D9").shown().fill(0xFFFFFF).border(0)
      << R(K::Canvas, "Imagears", 631, 485, 141, 145).in("Panel3D9R").shown().pic("mxdigiars.bmp")
      << Panel("Command8", 673, 636, 59, 25, 3, 1).in("Panel3D9R").shown().text("Done")
      << R(K::Label, "Label11a1", 585, 461, 244, 21).in("Panel3D9R").shown().text("Click Arrows to Slide All Axis Setup Icons").tab(2);
    t << R(K::Canvas, "Imagegra", 497, 157, 38, 16).disabled().pic("mxdigigra.bmp").tab(30)
      << R(K::Canvas, "Imagefl", 503, 147, 28, 8).disabled().pic("mxdigifl.bmp").tab(57)
      << R(K::Canvas, "Imagegr", 503, 171, 28, 8).disabled().pic("mxdigigr.bmp").tab(58);
    t << R(K::Rectangle, "Line1A", 183, 366, 3, 21).fill(0).border(0)
      << R(K::Rectangle, "Line2A", 174, 375, 21, 3).fill(0).border(0)
      << R(K::Rectangle, "Line1", 185, 304, 1, 17).fill(0).border(0)
      << R(K::Rectangle, "Line2", 176, 312, 17, 1).fill(0).border(0);
}

QList<ControlRow> Build() {
    QList<ControlRow> t;
    ImageArea0(t);
    Palette0(t);
    Palette1(t);
    Arrows2(t);
    Overlays2(t);
    SetupTableAndPanels3(t);
    ButtonsAndColours4(t);
    ColoursBarAndTilt5(t);
    TiltSlideAndCrosshair6(t);
    // Text is "System" at 12 unless a row says otherwise; "Done" keeps the
    // framework's default size.
    auto hasText = [](K kind) {
        switch (kind) {
        case K::Label: case K::TextField: case K::PushButton: case K::BevelButton:
        case K::RadioButton: case K::CheckBox: case K::GroupBox: case K::ListBox: return true;
        default: return false;
        }
    };
    for (ControlRow& row : t)
        if (hasText(row.kind) && row.fontSize == 0 && row.name != QLatin1String("Command8"))
            row.fontSize = 12;
    return t;
}

}  // namespace

const QList<ControlRow>& FormDigLayout() {
    static const QList<ControlRow> table = Build();
    return table;
}

}  // namespace pq
