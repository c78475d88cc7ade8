/*
 * Builds, once, the ordered table of control rows that describes the gel window: geometry,
 * captions, fonts, pictures and start-up properties, without touching a widget. Build passes one
 * list through seven section functions, each of which appends its rows, so the order of those
 * calls is the order of the table. Small helpers wrap the row builder to give recurring kinds of
 * control their shared defaults. Rows refer to their containers by name, and a container's row
 * stands before the rows placed in it. Rows that stand for arrays of painted records carry a
 * marker property, which IsRecordArray reads back so that a caller can tell them from widget rows.
 */
#include "gel/formdig2_layout.h"

namespace pq {

namespace {

using K = ControlKind;
using R = LayoutRow;

// One key shared by InRecords, which writes it, and IsRecordArray, which reads it. If the two used
// different spellings, record arrays would pass for ordinary widgets.
const QString kRecords = QStringLiteral("Records");

// Passes a size and no family, whereas Small also names the family. The size has to be given in
// both.
R Sys(R r, int size) { return r.font(size); }
R Small(R r, int size) { return r.font(size, QStringLiteral("SmallSystem")); }

// Takes the keyboard focus away from every bevel button in one place; a button built directly with
// R would have to call noFocus itself. The caption alignment is stored as a plain property, so its
// number goes through unchecked.
R Bevel(const QString& name, int l, int t, int w, int h, const QString& caption, int captionAlign) {
    return R(K::BevelButton, name, l, t, w, h).text(caption).set("CaptionAlign", captionAlign).noFocus();
}

// Element 0 of a record array.
R InRecords(R r) { return r.at(0).set(kRecords, true); }

// A strip of a box or band marker: red, no border.
R Strip(const QString& name, int l, int t, int w, int h) {
    // The marking happens here, so callers of Strip need no InRecords of their own. They may still
    // chain in() afterwards to put the strip in a container.
    return InRecords(R(K::Rectangle, name, l, t, w, h).fill(0xFF0000).border(0));
}

// A disabled canvas that holds a picture. Many stores overlap one another, so their positions say
// nothing about where the picture is finally seen.
R Store(const QString& name, int l, int t, int w, int h, const QString& picture) {
    return R(K::Canvas, name, l, t, w, h).disabled().pic(picture);
}

void ZoomBoxAndTables(QList<ControlRow>& t) {
    // Line3 and Line4 form a cross centred on (48, 64): Line3 runs from x 24 to 72 at y 64, Line4
    // from y 40 to 88 at x 48. Both ends of a line must move together to keep the centre.
    t << R(K::Rectangle, "Shape1", 10, 4, 134, 134).fill(0xCCCCCC).border(2, 0x999999).set("BottomRightColor", 0x999999)
      << R(K::Canvas, "ImageControl1", 7, 7, 128, 128) << LineRow("Line3", 24, 64, 72, 64).in("ImageControl1").shown()
      << LineRow("Line4", 48, 40, 48, 88).in("ImageControl1").shown()
      << R(K::Canvas, "Picture3", 152, 4, 10, 10).pic("mxdig2p3.bmp")
      << R(K::Canvas, "ImageControl1i", 148, 25, 18, 17).disabled();
    // Both tables begin left of the window and end at the same x: -144 + 193 = 49 for Grid1 and
    // -32 + 81 = 49 for Grid2. A change of width alone breaks this shared right edge.
    t << Small(R(K::ListBox, "Grid1", -144, 200, 193, 41).disabled(), 9)
             .set("ColumnCount", 5)
             .set("HasHeading", true)
             .set("SelectionType", 0)
             .set("ScrollBarHorizontal", false)
      << Small(R(K::ListBox, "Grid2", -32, 248, 81, 41), 9)
             .set("ColumnCount", 11)
             .set("HasHeading", true)
             .set("SelectionType", 0)
             .set("ScrollBarHorizontal", true);
}

void PictureStores(QList<ControlRow>& t) {
    // Imagear2 has the same rectangle as its container Imagear1 and so covers it exactly; a new
    // size has to be given to both.
    t << Store("Imagear1", 148, 48, 38, 38, "mxdig2iar1.bmp")
      << Store("Imagear2", 148, 48, 38, 38, "mxdig2iar2.bmp").in("Imagear1");
    // The picture number does not follow the control number throughout. Index 4 gives Imagemode5
    // the file mxdig2imode6.bmp, and index 5 gives Imagemode6 the file mxdig2imode2.bmp, which
    // Imagemode2 also uses. The list therefore must not be replaced by a numbered pattern.
    const char* modes[] = {"mxdig2imode1.bmp", "mxdig2imode2.bmp", "mxdig2imode3.bmp",
                           "mxdig2imode4.bmp", "mxdig2imode6.bmp", "mxdig2imode2.bmp"};
    // The bound repeats the length of modes and must change with it. Each store is shifted 8
    // pixels right and down: the last one lands at (232, 40), and the two rows after the loop
    // continue the steps at (240, 48) and (248, 56).
    for (int i = 0; i < 6; ++i)
        t << Store(QStringLiteral("Imagemode%1").arg(i + 1), 192 + 8 * i, 8 * i, 60, 46, QString::fromLatin1(modes[i]));
    t << Store("Imagemode1a", 240, 48, 60, 46, "mxdig2imode1a.bmp")
      << Store("Imagemode2a", 248, 56, 60, 46, "mxdig2imode2a.bmp");
    // Each suffix serves twice, in the control name and in the file name: "11a" gives Imagetool11a
    // and mxdig2i11a.bmp. Renaming a picture therefore means renaming its control, or taking the
    // row out of the loop.
    const char* tools1[] = {"11", "11a", "12", "12a", "13", "13a"};
    for (int i = 0; i < 6; ++i) {
        const QString base = QString::fromLatin1(tools1[i]);
        t << Store("Imagetool" + base, 280 + 8 * i, 8 * i, 43, 30, "mxdig2i" + base + ".bmp");
    }
    const char* tools2[] = {"21", "21a", "22"};
    for (int i = 0; i < 3; ++i) {
        const QString base = QString::fromLatin1(tools2[i]);
        t << Store("Imagetool" + base, 352 + 8 * i, 8 * i, 60, 37, "mxdig2i" + base + ".bmp");
    }
    // Same naming scheme as the two lists above, with the larger size of the second. The nine
    // entries must match the loop bound; the last, "35c", is placed at (440 + 64, 64) = (504, 64).
    const char* tools3[] = {"31", "32", "33a", "33b", "34a", "34b", "35a", "35b", "35c"};
    for (int i = 0; i < 9; ++i) {
        const QString base = QString::fromLatin1(tools3[i]);
        t << Store("Imagetool" + base, 440 + 8 * i, 8 * i, 60, 37, "mxdig2i" + base + ".bmp");
    }
}

void BoxMarkers(QList<ControlRow>& t) {
    // These two lines are ordinary rows without the record marker, unlike Line1 below.
    t << LineRow("Line5", 48, 160, 112, 160, 0x0000FF) << LineRow("Line6", 48, 168, 112, 168, 0x0000FF);
    // The four strips are the left, right, top and bottom edges of one frame, from x 92 to 115 and
    // y -56 to -35, which makes 24 by 22 pixels with the corners left open. All record rows here
    // have negative y and so start above the window's top edge.
    t << InRecords(R(K::Rectangle, "Shape2", 58, -58, 25, 25).fill(0xFFFFFF).border(1))
      << InRecords(LineRow("Line1", 28, -28, 78, -28))
      << InRecords(Bevel("SLABEL2", 10, -50, 17, 15, "0", 0)).font(9, "SmallSystem").heavy()
      << Strip("ShapeL1", 92, -55, 1, 20) << Strip("ShapeL2", 115, -55, 1, 20) << Strip("ShapeL3", 94, -56, 20, 1)
      << Strip("ShapeL4", 94, -35, 20, 1);
}

void ButtonsPanelsAndTimers(QList<ControlRow>& t) {
    t << Sys(R(K::PushButton, "Command1", 177, 208, 79, 45).text("Digitize"), 12)
      << Sys(Bevel("Command10", 488, 292, 58, 36, {}, 3).pic("mxdig2c10.bmp"), 12)
      << Sys(R(K::Label, "GridLabel1", 8, 176, 113, 14).text("Lane Positions").set("TextAlign", 1), 12);
    // Panel3D1t shows how child positions work: it is inside Panel3D1 yet is given as (558, 268),
    // which is 5 pixels right of and below the panel's own (553, 263). Moving the panel means
    // changing both rows by the same amount.
    t << R(K::Rectangle, "Panel3D7", 484, 210, 73, 33).disabled().fill(0xC0C0C0).border(1)
      << R(K::Canvas, "Imagetemp3", 492, 228, 17, 17) << R(K::Canvas, "Imagetemp4", 524, 228, 17, 17)
      << Sys(Bevel("Panel3D1", 553, 263, 58, 25, {}, 0), 12)
      << Sys(R(K::Label, "Panel3D1t", 558, 268, 48, 17)
                 .in("Panel3D1")
                 .text("PANT1")
                 .set("TextAlign", 1)
                 .set("Multiline", true),
             12)
      << Sys(Bevel("Panel3D2", 557, 299, 58, 25, {}, 0), 12)
      << Sys(R(K::Label, "Panel3D2t", 557, 323, 48, 14).text("PANT2").set("Multiline", true), 11)
      << Sys(Bevel("Panel3D3", 255, 263, 290, 22, "XXX", 3), 12)
      << R(K::ProgressBar, "Panel3D8", 296, 297, 170, 20).set("Value", 0).set("Maximum", 0);
    // Picture1 starts wholly above the window, since -72 + 47 = -25. The ISHAPEL strips repeat the
    // 24 by 22 frame of the ShapeL strips, but belong to Image1, which is itself inside Picture1.
    t << R(K::Canvas, "Picture1", 165, -72, 67, 47)
      << R(K::Canvas, "Image4", 168, -72, 30, 46).in("Picture1").disabled().pic("mxdig2i4.bmp")
      << R(K::Canvas, "Image1", 204, -64, 25, 25).in("Picture1")
      << Strip("ISHAPEL1", 274, -55, 1, 20).in("Image1") << Strip("ISHAPEL2", 297, -55, 1, 20).in("Image1")
      << Strip("ISHAPEL3", 276, -56, 20, 1).in("Image1") << Strip("ISHAPEL4", 276, -35, 20, 1).in("Image1")
      << R(K::Canvas, "Picture4", 109, 295, 25, 25);
    // The array index gives the timer's number less one: Timer1 gets 60000, Timer2 1000 and Timer3
    // 10. Timers have no place on the window, hence the zero geometry.
    const int periods[] = {60000, 1000, 10};
    for (int i = 0; i < 3; ++i)
        t << R(K::Timer, QStringLiteral("Timer%1").arg(i + 1), 0, 0, 0, 0).set("Mode", 2).set("Period", periods[i]);
}

void ProfileCanvas(QList<ControlRow>& t) {
    // Puts every label into Picture2 and fixes the family, leaving size and colour to the caller.
    // Weight is not set here, so bold labels add heavy() themselves.
    auto label = [](const char* name, int l, int tp, int w, int h, const char* caption, int size, int colour) {
        return R(K::Label, name, l, tp, w, h)
            .in("Picture2")
            .text(caption)
            .font(size, "SmallSystem")
            .set("TextColor", colour);
    };
    // The record rows name Picture2 as their container because it is the layer of that container
    // that paints them. GLABEL1 and GLABEL3 carry their own names as start-up captions.
    t << R(K::Rectangle, "Picture2R", 133, 145, 10, 10).disabled().fill(0xFFFFFF).border(1)
      << R(K::Canvas, "Picture2", 150, 88, 425, 110)
      << InRecords(R(K::Rectangle, "GBOX1A", 169, 91, 5, 5).in("Picture2").fill(0).border(1))
      << InRecords(R(K::Rectangle, "GBOX1B", 189, 91, 5, 5).in("Picture2").fill(0).border(1))
      << InRecords(LineRow("GLINE1", 158, 101, 208, 101).in("Picture2"))
      << InRecords(LineRow("GLINE1A", 227, 96, 227, 129).in("Picture2"))
      << InRecords(LineRow("GLINE1B", 239, 96, 239, 129).in("Picture2"))
      << InRecords(label("GLABEL1", 159, 107, 60, 11, "GLABEL1", 9, 0)).heavy()
      << InRecords(label("GLABEL3", 159, 122, 60, 11, "GLABEL3", 9, 0));
    t << R(K::Canvas, "Imagedens1", 158, 140, 213, 16).in("Picture2").disabled().pic("mxdig2idens1.bmp")
      << R(K::Canvas, "Imagedens2", 157, 156, 339, 16).in("Picture2").disabled().pic("mxdig2idens2.bmp")
      << R(K::Canvas, "Imagedens3", 158, 174, 308, 18).in("Picture2").disabled().pic("mxdig2idens3.bmp")
      << R(K::Canvas, "Imagedens4", 348, 125, 190, 8).in("Picture2").disabled().pic("mxdig2idens4.bmp")
      << label("GLAB1", 320, 91, 14, 15, "X1", 9, 0x0000FF).in("Picture2").heavy()
      << label("GLAB2", 320, 105, 14, 15, "X2", 9, 0x0000FF).in("Picture2").heavy()
      << label("GLAB3", 336, 91, 14, 15, "Y1", 9, 0x0000FF).in("Picture2").heavy()
      << label("GLAB4", 336, 105, 14, 15, "Y2", 9, 0x0000FF).in("Picture2").heavy()
      << Sys(label("GLAB5", 360, 94, 45, 20, "X Label", 12, 0x008080), 12).in("Picture2").heavy()
      << Sys(label("GLAB6", 412, 94, 45, 20, "Y Label", 12, 0x008080), 12).in("Picture2").heavy()
      << Sys(label("GLAB7", 464, 97, 24, 13, "f(x)", 12, 0x008080), 12).in("Picture2");
    t << R(K::Canvas, "ImageControl2", 125, -58, 25, 25)
      << InRecords(R(K::Label, "GLABEL2", 127, -56, 7, 11)
                    .in("ImageControl2")
                    .text("0")
                    .font(9, "SmallSystem")
                    .heavy()
                    .set("TextColor", 0))
      << InRecords(R(K::Rectangle, "GSHAPE", 133, -49, 9, 9).in("ImageControl2").fill(0xFFFFFF).border(1))
      << Strip("GSHAPEL1", 241, -55, 1, 20).in("ImageControl2") << Strip("GSHAPEL2", 264, -55, 1, 20).in("ImageControl2")
      << Strip("GSHAPEL3", 243, -56, 20, 1).in("ImageControl2") << Strip("GSHAPEL4", 243, -35, 20, 1).in("ImageControl2");
}

void ToolStrip(QList<ControlRow>& t) {
    t << R(K::Canvas, "ImageControl3", 142, 295, 25, 25);
    // Fields, arrows and tools take their container by name, while their coordinates stay relative
    // to the window. Moving one of the three strips below thus means shifting each of its rows
    // too.
    auto field = [](const char* name, const char* in, int l, int tp, int w, int h) {
        return Small(R(K::TextField, name, l, tp, w, h).in(in), 9);
    };
    // The arrows stand directly against the right edge of a field: GTool1L2 ends at 39 + 22 = 61,
    // where GTool1V0 begins, and likewise at 129 and 190. A wider field needs its arrows moved by
    // the same number of pixels.
    auto arrows = [](const char* name, int l) {
        return R(K::Canvas, name, l, 358, 7, 15).in("Imagebkg").pic("mxdig2i37.bmp");
    };
    auto tool = [](const char* name, const char* in, int l, int tp, int w, int h, const char* caption, int size) {
        return Small(Bevel(name, l, tp, w, h, caption, 3).in(in), size);
    };
    // GTool1L1 is a single label that holds three words. Only its runs of 14 and 16 spaces set
    // them apart, so a different font, size or wording shifts them against the fields on the same
    // row.
    t << R(K::Rectangle, "Imagebkg", 10, 327, 404, 50).fill(0x029999).border(1)
      << Small(R(K::RadioButton, "GTool1B1", 13, 331, 70, 18).in("Imagebkg").text("Standard"), 10)
      << Small(R(K::RadioButton, "GTool1B2", 85, 331, 112, 18).in("Imagebkg").text("Clone"), 10)
      << R(K::Label, "GTool1L1", 16, 360, 211, 10)
             .in("Imagebkg")
             .text("from" + QString(14, ' ') + "Horiz" + QString(16, ' ') + "Vert")
             .font(10, "Arial")
             .set("TextColor", 0xFFFFFF)
      << field("GTool1L2", "Imagebkg", 39, 357, 22, 16) << arrows("GTool1V0", 61)
      << field("GTool1L3", "Imagebkg", 101, 357, 28, 16) << arrows("GTool1V1", 129)
      << field("GTool1L4", "Imagebkg", 162, 357, 28, 16) << arrows("GTool1V2", 190)
      << tool("GTool1C1", "Imagebkg", 206, 338, 49, 36, "Copy", 10)
      << tool("GTool1C2", "Imagebkg", 258, 338, 49, 36, "Delete", 10)
      << tool("GTool1C3", "Imagebkg", 310, 338, 49, 36, "Save Pos", 10)
      << tool("GTool1C4", "Imagebkg", 362, 338, 49, 36, "", 10).pic("mxdig2c4.bmp")
      << Sys(R(K::Label, "GTool1aL1", 10, 148, 25, 20).text("DL").set("TextAlign", 1).set("TextColor", 0x008080), 14)
             .heavy();
    t << R(K::Rectangle, "Image2", 10, 382, 404, 50).fill(0x029999).border(1)
      << R(K::Label, "GTool2L1", 16, 391, 25, 10).in("Image2").text("Lane").font(10, "Arial").set("TextColor", 0xFFFFFF)
      << field("GTool2L2", "Image2", 41, 387, 22, 15) << tool("GTool2C1a", "Image2", 16, 409, 48, 19, "Backup", 10)
      << tool("GTool2C1", "Image2", 71, 386, 68, 43, "Pixel Sum", 10)
      << Sys(tool("GTool2C2", "Image2", 144, 386, 80, 20, "+ Add Peak", 12), 12)
      << Sys(tool("GTool2C3", "Image2", 144, 409, 80, 20, "- Del Peak", 12), 12)
      << tool("GTool2C4", "Image2", 239, 386, 60, 20, "Auto Find", 9)
      << tool("GTool2C5", "Image2", 239, 409, 60, 20, "Baseline", 9)
      << tool("GTool2C6", "Image2", 303, 386, 60, 20, "Save (x,y)", 9)
      << tool("GTool2C7", "Image2", 303, 409, 60, 20, "Save Image", 9)
      << R(K::PushButton, "GTool2C1c", 369, 392, 38, 25).in("Image2").shown().text("Clone").font(6, "SystemSmall");
    t << R(K::Rectangle, "Image3", 10, 438, 404, 50).fill(0x029999).border(1)
      << R(K::Canvas, "ImageTool36", 14, 442, 15, 43).in("Image3").pic("mxdig2i36.bmp")
      << tool("GTool3C1", "Image3", 36, 442, 68, 43, "Save to Clip", 10)
      << tool("GTool3C2", "Image3", 108, 442, 68, 43, "Save to File", 10)
      << tool("GTool3C3", "Image3", 180, 442, 68, 43, "Calib Conc.", 10)
      << tool("GTool3C4", "Image3", 252, 442, 68, 43, "Calib MW", 10)
      << tool("GTool3C5", "Image3", 342, 442, 68, 43, "Backup", 10);
    // The focus parking place lies outside the window's left edge.
    t << R(K::Canvas, "Picture5", -50, 160, 25, 25).shown().set("AcceptFocus", true)
      << R(K::Rectangle, "Line2", 150, 1, 3, 3).fill(0xFF0000).border(1, 0xFF0000).set("BottomRightColor", 0xFF0000)
      << R(K::ScrollBar, "GTool1V0a", -32, -63, 16, 100)
             .disabled()
             .set("Minimum", 0)
             .set("Maximum", 100)
             .set("Value", 0)
             .set("LineStep", 1)
             .set("PageStep", 20);
}

// The floating panels: a group box with a white body, every control inside
// shown so that it appears with its panel.
R Frame(const QString& name, int l, int t, int w, int h, const QString& title, int tabIndex) {
    return R(K::GroupBox, name, l, t, w, h).text(title).fill(0xFFFFFF).tab(tabIndex);
}
// The body is inset 3 pixels from the left of its frame and 19 or 20 from the top, which leaves
// the title free. Controls of a panel name the body, not the frame, as their container or as that
// of their group box.
R Body(const QString& name, const QString& panel, int l, int t, int w, int h) {
    return R(K::Rectangle, name, l, t, w, h).in(panel).shown().fill(0xFFFFFF).border(0);
}
// Calls shown() for every control of a panel. A row added with plain R would lack this and not
// follow the rule stated above.
R In(K kind, const char* name, const char* in, int l, int t, int w, int h, const QString& caption = {}) {
    return R(kind, name, l, t, w, h).in(in).shown().text(caption);
}

void FloatingPanels(QList<ControlRow>& t) {
    t << Frame("Panel3D9", 10, 555, 254, 234, "Slide Lanes/Segments", 82)
      << Body("Panel3D9R", "Panel3D9", 13, 574, 249, 212)
      << In(K::Label, "Label11a1", "Panel3D9R", 17, 579, 244, 21, "Click Arrows to Slide All Lanes/Segments")
             .set("TextAlign", 1)
             .tab(1)
      << In(K::Canvas, "Imagears", "Panel3D9R", 65, 605, 141, 145).pic("mxdig2iars.bmp").tab(1)
      << In(K::PushButton, "Command2", "Panel3D9R", 106, 757, 59, 20, "Done").tab(1);
    auto radio = [](const char* name, const char* frame, int l, int tp, int w, const char* caption) {
        return In(K::RadioButton, name, frame, l, tp, w, 17, caption);
    };
    // Each colour choice has a group box of its own, and its radio buttons name that box rather
    // than the panel body. This is what keeps the three choices apart.
    t << Frame("Panel3D4", 28, 576, 377, 213, "Custom Gel Screen Colors", 81)
      << Body("Panel3D4R", "Panel3D4", 31, 595, 371, 191)
      << In(K::GroupBox, "Frame3D1", "Panel3D4R", 35, 599, 177, 75, "Crosshair Color")
      << radio("Option3D3", "Frame3D1", 40, 653, 78, "Magenta") << radio("Option3D2", "Frame3D1", 40, 635, 55, "Black")
      << radio("Option3D1", "Frame3D1", 96, 617, 48, "Red") << radio("Option3D5", "Frame3D1", 143, 653, 57, "Green")
      << radio("Option3D4", "Frame3D1", 143, 635, 57, "Blue")
      << In(K::GroupBox, "Frame3D2", "Panel3D4R", 220, 598, 177, 75, "Segment Box Color")
      << radio("Option3D10", "Frame3D2", 328, 653, 65, "Yellow")
      << radio("Option3D9", "Frame3D2", 328, 635, 65, "Green") << radio("Option3D8", "Frame3D2", 225, 653, 78, "Blue")
      << radio("Option3D7", "Frame3D2", 225, 635, 78, "Magenta") << radio("Option3D6", "Frame3D2", 283, 617, 48, "Red")
      << In(K::GroupBox, "Frame3D3", "Panel3D4R", 220, 688, 177, 95, "Density Profile Peak Colors")
      << radio("Option3D14", "Frame3D3", 225, 760, 130, "Black / Gray")
      << radio("Option3D13", "Frame3D3", 225, 742, 130, "Green / Yellow")
      << radio("Option3D12", "Frame3D3", 225, 724, 130, "Blue / Cyan")
      << radio("Option3D11", "Frame3D3", 225, 706, 130, "Red / Magenta")
      << In(K::PushButton, "Command5", "Panel3D4R", 44, 730, 73, 20, "OK")
      << In(K::PushButton, "Command4", "Panel3D4R", 124, 730, 73, 20, "Default");
    t << Frame("Panel3D5", 266, 204, 208, 55, "Sequence Lane Name", 81)
      << Body("Panel3D5R", "Panel3D5", 269, 223, 202, 33);
    // Names count down while positions run right to left: index 0 is Command9 at x 429 with "T",
    // index 3 is Command6 at x 279 with "A". On screen the buttons therefore read A, C, G, T.
    const char* letters[] = {"T", "G", "C", "A"};
    for (int i = 0; i < 4; ++i)
        t << In(K::PushButton, QStringLiteral("Command%1").arg(9 - i).toLatin1().constData(), "Panel3D5R", 429 - 50 * i,
                230, 33, 17, QString::fromLatin1(letters[i]));
    auto check = [](const char* name, int l, int tp, const char* caption) {
        return In(K::CheckBox, name, "PANGELCOLR", l, tp, 125, 17, caption);
    };
    t << Frame("PANGELCOL", 168, 646, 297, 167, "Save Gel Columns", 81)
      << Body("PANGELCOLR", "PANGELCOL", 171, 666, 291, 144)
      << In(K::PushButton, "PANGELB1", "PANGELCOLR", 176, 781, 70, 20, "OK")
      << In(K::PushButton, "PANGELB2", "PANGELCOLR", 253, 781, 70, 20, "Cancel")
      << check("Check3D11", 336, 783, "Column Titles").set("Underline", true)
      << check("Check3D10", 336, 752, "Average Pixel") << check("Check3D9", 336, 732, "Maximum Pixel")
      << check("Check3D8", 336, 712, "Segment Size %") << check("Check3D7", 336, 692, "Segment Size")
      << check("Check3D6", 336, 672, "Pixel Total % ") << check("Check3D1", 176, 672, "Pixel Total")
      << check("Check3D2", 176, 692, "Concentration") << check("Check3D3", 176, 712, "Y Position")
      << check("Check3D4", 176, 732, "Rel Mobility") << check("Check3D5", 176, 752, "Mol Weight");
    t << Frame("PANRM", 373, 732, 242, 155, "Relative Mobility Calibration", 81)
      << Body("PANRMR", "PANRM", 376, 751, 236, 133)
      << In(K::PushButton, "PANRMC2", "PANRMR", 541, 851, 60, 20, "Reset")
      << In(K::Label, "PANRML3", "PANRMR", 386, 823, 206, 17, "Range:")
      << In(K::Label, "PANRML2", "PANRMR", 438, 792, 154, 17, "Y Position: Tracking Dye")
      << In(K::Label, "PANRML1", "PANRMR", 438, 765, 154, 17, "Y Position: Start")
      << In(K::TextField, "PANRMT2", "PANRMR", 385, 793, 46, 17)
      << In(K::TextField, "PANRMT1", "PANRMR", 385, 764, 46, 17)
      << In(K::PushButton, "PANRMC1", "PANRMR", 468, 851, 60, 20, "OK");
    // Every text of the panels is the system font at 12; the relative
    // mobility panel's own caption keeps the default size.
    const int first = t.size() - 56;
    for (int i = first; i < t.size(); ++i) {
        ControlRow& row = t[i];
        // Rectangles and canvases are passed over. Everything else counts as text, including group
        // boxes, whose titles need the size, and empty text fields.
        const bool text = row.kind != K::Rectangle && row.kind != K::Canvas;
        if (text && row.name != QLatin1String("PANRM")) row.fontSize = 12;
    }
}

QList<ControlRow> Build() {
    QList<ControlRow> t;
    ZoomBoxAndTables(t);
    PictureStores(t);
    BoxMarkers(t);
    ButtonsPanelsAndTimers(t);
    ProfileCanvas(t);
    ToolStrip(t);
    FloatingPanels(t);
    return t;
}

}  // namespace

// A row without the property gives an empty value, which converts to false, so ordinary rows need
// no entry.
bool IsRecordArray(const ControlRow& row) { return row.props.value(kRecords).toBool(); }

const QList<ControlRow>& FormDig2Layout() {
    // The list is built at the first call and kept until the program ends, so callers may hold the
    // reference. It is const: changes at run time belong in the controls, not here.
    static const QList<ControlRow> table = Build();
    return table;
}

}  // namespace pq
