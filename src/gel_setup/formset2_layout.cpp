/*
 * Builds the table of controls from which the mode dialog is created: the command buttons, six
 * highlight canvases with a tile in each, and the help panel with its contents. Parents are listed
 * before the rows that name them, because the rows are in creation order. Positions are given in
 * the dialog's coordinates even for nested controls. The table is built once and then shared by
 * reference.
 */
#include "gel_setup/formset2.h"

#include "digitizer_setup/chooser_layout_rows.h"
#include "gel_setup/engine/gel_settings.h"

namespace pq {

namespace {

using K = ControlKind;

// Both rectangles are in dialog coordinates, and the tile lies wholly inside its highlight, which
// shows as a border around it. For tile 1 the border is 13 wide at the left (53 - 40) and at the
// top (116 - 103).
struct TileGeometry {
    QRect highlight, tile;
};

const TileGeometry kTiles[6] = {
    {{40, 103, 132, 138}, {53, 116, 106, 83}},  {{42, 265, 129, 140}, {53, 277, 106, 83}},
    {{253, 103, 134, 137}, {267, 118, 106, 83}}, {{255, 263, 131, 144}, {267, 277, 106, 83}},
    {{469, 105, 133, 138}, {482, 118, 106, 82}}, {{470, 264, 130, 145}, {481, 277, 109, 82}},
};

const QPoint kPanel(602, 441);  // where the help panel is built

// Takes offsets from the panel's corner and adds kPanel, so the contents move along if kPanel is
// changed. HELPB1, at offset (19, 51), gets the position (621, 492).
ControlRow InPanel(K kind, const QString& name, int dx, int dy, int w, int h, const QString& parent,
                   const QString& caption = {}, int size = 12) {
    return MakeRow(kind, name, kPanel.x() + dx, kPanel.y() + dy, w, h, parent, caption, size);
}

QList<ControlRow> Build() {
    QList<ControlRow> t;
    t << ChooserCommandRows();
    for (int n = 6; n >= 1; --n) {
        const TileGeometry& g = kTiles[n - 1];
        ControlRow canvas = MakeRow(K::Canvas, QStringLiteral("Image%1").arg(n), g.highlight.x(), g.highlight.y(),
                                    g.highlight.width(), g.highlight.height());
        canvas.picture = QStringLiteral("mxset2i%1.bmp").arg(n);
        // Starts hidden; the dialog shows the highlight of the chosen mode when it opens.
        canvas.visible = false;
        canvas.props.insert(QStringLiteral("AcceptFocus"), false);
        t << canvas;
        // The canvas is the parent only at creation. ArrangeControls later moves the tile out of
        // it, so that hiding a highlight leaves its tile on view.
        ControlRow button = MakeRow(K::BevelButton, QStringLiteral("Command3D%1").arg(n), g.tile.x(), g.tile.y(),
                                    g.tile.width(), g.tile.height(), canvas.name);
        button.picture = QStringLiteral("mxset2c%1.bmp").arg(n);
        t << button;
    }
    ControlRow panel = MakeRow(K::GroupBox, QStringLiteral("Panhelp"), kPanel.x(), kPanel.y(), 607, 430, {},
                               QStringLiteral("Gel Analysis Mode Help"), 12);
    panel.visible = false;
    panel.fillColor = 0xF0F0F0;  // the panel covers what lies under it
    t << panel;
    ControlRow plateRow = InPanel(K::BevelButton, QStringLiteral("PanhelpR"), 3, 19, 601, 409, QStringLiteral("Panhelp"));
    plateRow.props.insert(QStringLiteral("CaptionAlign"), 0);
    t << plateRow;
    const QString plate = QStringLiteral("PanhelpR");
    for (int n = 1; n <= 6; ++n) {
        // Topics run down each column first, in the same arrangement as the tiles. Topic 4 gives
        // column 1 and row 1, hence the offset (187, 123).
        const int col = (n - 1) / 2, row = (n - 1) % 2;
        ControlRow b = InPanel(K::BevelButton, QStringLiteral("HELPB%1").arg(n), 19 + 168 * col, 51 + 72 * row, 150, 57,
                               plate, ModeHelpTopics()[n - 1].title);
        b.props.insert(QStringLiteral("CaptionAlign"), 3);
        t << b;
    }
    ControlRow ok = InPanel(K::BevelButton, QStringLiteral("HELPB7"), 523, 147, 65, 33, plate, QStringLiteral("OK"));
    ok.props.insert(QStringLiteral("CaptionAlign"), 3);
    t << ok;
    // Shows the picture of the current topic, and HELPLABEL reads it back to choose the texts.
    ControlRow picture = InPanel(K::Canvas, QStringLiteral("Imageh1"), 27, 235, 102, 80, plate);
    picture.props.insert(QStringLiteral("AcceptFocus"), false);
    t << picture;
    ControlRow blank = InPanel(K::Canvas, QStringLiteral("Imageh2"), 8, 317, 17, 17, plate);
    blank.visible = false;
    t << blank;
    auto label = [&](const QString& name, int dx, int dy, int w, int h, int size, int colour, bool centred, bool wraps) {
        ControlRow l = InPanel(K::Label, name, dx, dy, w, h, plate, {}, size);
        l.textColor = colour;
        l.props.insert(QStringLiteral("TextAlign"), centred ? 1 : 0);
        l.props.insert(QStringLiteral("Multiline"), wraps);
        return l;
    };
    t << label(QStringLiteral("HELPL1"), 11, 203, 129, 33, 12, 0x000080, true, true);
    // HELPL2 takes the topic's text and needs to wrap; HELPL3 takes the polarity line, which has
    // room for a single line only.
    t << label(QStringLiteral("HELPL2"), 147, 219, 441, 201, 11, 0x000080, false, true);
    t << label(QStringLiteral("HELPL3"), 147, 203, 441, 17, 11, 0x800040, true, false);
    t << InPanel(K::PushButton, QStringLiteral("HELPB7c"), 523, 33, 65, 31, plate, QStringLiteral("OK Clone"), 8);
    t << ChooserHelpPanelRule(kPanel);
    return t;
}

}  // namespace

const QList<ControlRow>& FormSet2Layout() {
    // Built at the first call and not at program start, so the help topics it reads from another
    // source file need no particular order of static initialisation.
    static const QList<ControlRow> table = Build();
    return table;
}

}  // namespace pq
