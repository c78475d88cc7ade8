/*
 * Builds the chooser's table of control rows once and hands out the same table afterwards. Rows
 * stand in creation order: command buttons, the ten frames each followed by its button, the
 * underlines, then the help panel with its contents. Parents come before their children, and the
 * names are the ones the dialog's methods look up.
 */
#include "digitizer_setup/formset1.h"

#include "digitizer_setup/chooser_layout_rows.h"
#include "digitizer_setup/engine/scan_modes.h"

namespace pq {

namespace {

using K = ControlKind;

// Button position, frame and underline of one mode, in form coordinates; the underline is
// horizontal, so one Y serves both ends.
struct ModeGeometry {
    QPoint button;
    QRect frame;
    int lineX1, lineX2, lineY;
};

// Indexed by mode - 1, in rows of four, four and two. Each frame surrounds its 106 by 84 button:
// for mode 1 the button spans x 18 to 124 and the frame 8 to 135.
const ModeGeometry kModes[10] = {
    {{18, 30}, {8, 20, 127, 103}, 18, 127, 152},     {{183, 30}, {173, 22, 125, 100}, 172, 299, 152},
    {{348, 30}, {339, 22, 125, 101}, 338, 466, 152}, {{511, 30}, {503, 22, 124, 100}, 492, 635, 152},
    {{18, 198}, {11, 189, 121, 101}, 16, 136, 317},  {{183, 198}, {176, 190, 124, 100}, 172, 302, 325},
    {{348, 198}, {339, 190, 126, 101}, 328, 477, 317}, {{511, 198}, {502, 190, 124, 101}, 488, 634, 325},
    {{18, 359}, {11, 351, 123, 101}, 4, 148, 477},   {{183, 359}, {175, 350, 124, 102}, 187, 285, 477},
};

// Only 34 by 28 pixels of the 639 by 480 form lie beyond this point, so the panel is built almost
// wholly outside it.
const QPoint kPanel(605, 452);  // where the help panel is built

// Offsets count from the panel's corner, but the row stores form coordinates even for nested
// controls: HELPB11 at (523, 147) becomes (1128, 599).
ControlRow InPanel(K kind, const QString& name, int dx, int dy, int w, int h, const QString& parent,
                   const QString& caption = {}, int size = 12) {
    return MakeRow(kind, name, kPanel.x() + dx, kPanel.y() + dy, w, h, parent, caption, size);
}

QList<ControlRow> Build() {
    QList<ControlRow> t;
    t << ChooserCommandRows();
    for (int n = 10; n >= 1; --n) {
        const ModeGeometry& g = kModes[n - 1];
        ControlRow canvas = MakeRow(K::Canvas, QStringLiteral("Image%1").arg(n), g.frame.x(), g.frame.y(),
                                    g.frame.width(), g.frame.height());
        canvas.picture = QStringLiteral("mxset1i%1.bmp").arg(n);
        canvas.visible = false;
        canvas.props.insert(QStringLiteral("AcceptFocus"), false);
        t << canvas;
        // The canvas is the parent here, yet the position is still the form's, not relative to the
        // canvas.
        ControlRow button = MakeRow(K::BevelButton, QStringLiteral("Command3D%1").arg(n), g.button.x(), g.button.y(),
                                    106, 84, canvas.name);
        button.picture = QStringLiteral("mxset1com%1.bmp").arg(n);
        t << button;
    }
    for (int n = 10; n >= 1; --n) {
        const ModeGeometry& g = kModes[n - 1];
        ControlRow line = MakeRow(K::Line, QStringLiteral("Line%1").arg(n), g.lineX1, g.lineY, g.lineX2 - g.lineX1, 0);
        // The ends are given again as properties beside the width: mode 2 runs from 172 to 299, a
        // width of 127. Change both through kModes.
        line.props = {{"X1", g.lineX1}, {"Y1", g.lineY}, {"X2", g.lineX2}, {"Y2", g.lineY}};
        line.borderColor = 0x00FFFF;
        line.borderWidth = 2;
        line.visible = false;
        t << line;
    }
    ControlRow panel = MakeRow(K::GroupBox, QStringLiteral("Panhelp"), kPanel.x(), kPanel.y(), 607, 350, {},
                               QStringLiteral("Graph Scan Mode Help"), 12);
    panel.visible = false;
    panel.fillColor = 0xF0F0F0;  // the panel covers what lies under it
    t << panel;
    // This plate fills the panel inside its border and is the parent of the topic buttons,
    // pictures and labels that follow.
    t << InPanel(K::BevelButton, QStringLiteral("PanhelpR"), 3, 19, 601, 329, QStringLiteral("Panhelp"));
    const QString plate = QStringLiteral("PanhelpR");
    // Same four, four, two arrangement as the mode buttons; the free right part of the third row
    // holds the OK button and its clone.
    const QPoint topics[10] = {{19, 51}, {164, 51}, {307, 51}, {451, 51}, {19, 99},
                               {164, 99}, {307, 99}, {451, 99}, {19, 147}, {164, 147}};
    for (int n = 1; n <= 10; ++n) {
        ControlRow b = InPanel(K::BevelButton, QStringLiteral("HELPB%1").arg(n), topics[n - 1].x(), topics[n - 1].y(),
                               140, 33, plate, ScanModeOf(n).name);
        b.props.insert(QStringLiteral("CaptionAlign"), 3);
        t << b;
    }
    t << InPanel(K::BevelButton, QStringLiteral("HELPB11"), 523, 147, 65, 33, plate, QStringLiteral("OK"));
    // Its backdrop is also state: HELPLABEL reads it to learn which topic is shown.
    ControlRow picture = InPanel(K::Canvas, QStringLiteral("Imageh1"), 27, 227, 98, 84, plate);
    picture.props.insert(QStringLiteral("AcceptFocus"), false);
    t << picture;
    ControlRow blank = InPanel(K::Canvas, QStringLiteral("Imageh2"), 19, 315, 17, 17, plate);
    blank.visible = false;
    t << blank;
    // Multiline is the opposite of centred, so the centred title stays on one line while the
    // left-aligned texts can wrap.
    auto label = [&](const QString& name, int dx, int dy, int w, int h, int size, int colour, bool centred) {
        ControlRow l = InPanel(K::Label, name, dx, dy, w, h, plate, {}, size);
        l.textColor = colour;
        l.props.insert(QStringLiteral("TextAlign"), centred ? 1 : 0);
        l.props.insert(QStringLiteral("Multiline"), !centred);
        return l;
    };
    t << label(QStringLiteral("HELPL1"), 11, 203, 129, 17, 12, 0x000080, true);
    t << label(QStringLiteral("HELPL2"), 147, 203, 441, 81, 11, 0x000080, false);
    t << label(QStringLiteral("HELPL3"), 147, 283, 225, 59, 11, 0x800040, false);
    t << label(QStringLiteral("HELPL4"), 371, 283, 225, 57, 11, 0x800040, false);
    // ArrangeControls moves this clone out of view, so its place here is only temporary.
    t << InPanel(K::PushButton, QStringLiteral("HELPB11c"), 430, 147, 81, 31, plate, QStringLiteral("OK Clone"), 10);
    t << ChooserHelpPanelRule(kPanel);
    return t;
}

}  // namespace

const QList<ControlRow>& FormSet1Layout() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<ControlRow> table = Build();
    return table;
}

}  // namespace pq
