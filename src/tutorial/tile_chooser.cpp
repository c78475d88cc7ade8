/*
 * Builds and runs the window where a sample image or the user's own is picked. The constructor
 * registers the drawn pictures, then builds the controls from ChooserLayout, whose rows name those
 * pictures, and links them to the handler table. A click on a tile shows that tile's frame and
 * line and stores its number in the global DEMOVAR1. AfterWait then runs DSETTINGS, which turns
 * the number into a full path in the global DEMOVAR4. Controls are found by name, so the names in
 * the layout, the handler table and the lookups must agree.
 */
#include "tutorial/tile_chooser.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/menus.h"
#include "platform/picture/loader.h"
#include "platform/picture/window_pictures.h"
#include "platform/services.h"

#include <QPainter>
#include <QSet>

namespace pq {

bool DrawSampleFace(QPainter& p, const QRect& inner, const QString& path) {
    const PictureLoad load = LoadPictureFile(path, kSampleFaceMostSide);
    // Nothing has been painted yet at this point, so the caller can still draw its own fallback.
    if (load.picture == nullptr) return false;
    // Smooth scaling keeps thin black lines of line art visible.
    const QImage face = load.picture->image().scaled(inner.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Keeping the aspect ratio fills one side and leaves a gap on the other, which is split in
    // half here. With `inner` at (3, 3) sized 100 by 78, a 400 by 200 picture becomes 100 by 50
    // and is drawn at (3, 17).
    p.drawImage(inner.x() + (inner.width() - face.width()) / 2, inner.y() + (inner.height() - face.height()) / 2, face);
    return true;
}

namespace {

using K = ControlKind;

// Tile faces: a scaled-down copy of each sample image, read from the
// program's folder when the chooser is built; a plain sketch when the file
// is missing. The last tile invites the user's own image.
void DrawTileFace(QPainter& p, QSize size, const QString& file) {
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    const QRect inner(3, 3, size.width() - 6, size.height() - 6);
    QFont font;
    font.setPixelSize(11);
    p.setFont(font);
    // An empty name selects the sketch for the user's own image; a name whose file can't be drawn
    // falls back to its text up to the first dot.
    if (!file.isEmpty()) {
        if (DrawSampleFace(p, inner, fileroot + file)) return;
        p.setPen(Qt::black);
        p.drawText(inner, Qt::AlignCenter, file.section(QLatin1Char('.'), 0, 0));
        return;
    }
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawRect(inner.adjusted(8, 6, -8, -22));
    p.drawLine(inner.left() + 14, inner.bottom() - 30, inner.right() - 14, inner.top() + 12);
    p.drawText(QRect(inner.left(), inner.bottom() - 18, inner.width(), 18), Qt::AlignCenter,
               QStringLiteral("Your Own Image"));
}

// Runs once per picture prefix for the life of the program. A second design with the same prefix
// would keep the first one's pictures, so designs that differ need different prefixes.
void RegisterChooserPictures(const ChooserDesign& d) {
    static QSet<QString> done;
    if (done.contains(d.picturePrefix)) return;
    done.insert(d.picturePrefix);
    RegisterWindowPicture(d.picturePrefix + QStringLiteral("back.bmp"), QSize(516, 410), [](QPainter& p, QSize size) {
        p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        QFont font;
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0, 0, 128));
        p.drawText(QRect(170, 130, 176, 140), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Choose a Sample Image to Learn With, or Your Own Image"));
    });
    const int tiles = static_cast<int>(d.tiles.size());
    for (int tile = 1; tile <= tiles; ++tile) {
        // The last tile gets an empty name, which DrawTileFace takes as the own-image tile. The
        // drawing lambda below copies the name because this variable ends with the loop pass.
        const QString file = tile < tiles ? d.sampleFiles.value(tile - 1) : QString();
        RegisterWindowPicture(d.picturePrefix + QStringLiteral("c%1.bmp").arg(tile), QSize(106, 84),
                              [file](QPainter& p, QSize size) { DrawTileFace(p, size, file); });
        // Frame sizes come from the design, the same source ChooserLayout uses for the canvas, so
        // picture and control stay equal in size.
        const QSize frameSize = d.tiles[static_cast<size_t>(tile - 1)].frame.size();
        RegisterWindowPicture(d.picturePrefix + QStringLiteral("i%1.bmp").arg(tile), frameSize,
                              [](QPainter& p, QSize size) {
                                  p.fillRect(QRect(QPoint(0, 0), size), QColor(0, 128, 192));
                                  p.fillRect(QRect(QPoint(3, 3), size - QSize(6, 6)), QColor(160, 220, 255));
                              });
    }
}

}  // namespace

QList<ControlRow> ChooserLayout(const ChooserDesign& d) {
    // Tiles are numbered from 1 in control names and handlers but from 0 in the span.
    auto tileOf = [&](int n) -> const ChooserTile& { return d.tiles[static_cast<size_t>(n - 1)]; };
    const auto frameRow = [&](int n) {
        const ChooserTile& g = tileOf(n);
        ControlRow canvas = MakeRow(K::Canvas, QStringLiteral("Image%1").arg(n), g.frame.x(), g.frame.y(),
                                    g.frame.width(), g.frame.height());
        canvas.picture = d.picturePrefix + QStringLiteral("i%1.bmp").arg(n);
        canvas.visible = false;
        canvas.props.insert(QStringLiteral("AcceptFocus"), false);
        return canvas;
    };
    const auto buttonRow = [&](int n) {
        const ChooserTile& g = tileOf(n);
        ControlRow button = MakeRow(K::BevelButton, QStringLiteral("Command3D%1").arg(n), g.button.x(), g.button.y(),
                                    106, 84, QStringLiteral("Image%1").arg(n));
        button.picture = d.picturePrefix + QStringLiteral("c%1.bmp").arg(n);
        return button;
    };
    const auto lineRow = [&](int n) {
        const ChooserTile& g = tileOf(n);
        // Both ends share lineY, so the mark is horizontal and its height is 0. Its parent is the
        // tile's frame or none, as the design says.
        ControlRow line = MakeRow(K::Line, QStringLiteral("Line%1").arg(n), g.lineX1, g.lineY, g.lineX2 - g.lineX1, 0,
                                  g.lineInFrame ? QStringLiteral("Image%1").arg(n) : QString());
        line.props = {{"X1", g.lineX1}, {"Y1", g.lineY}, {"X2", g.lineX2}, {"Y2", g.lineY}};
        line.borderColor = 0x00FFFF;
        line.borderWidth = 2;
        line.visible = false;
        return line;
    };
    QList<ControlRow> t;
    t << frameRow(1) << buttonRow(1) << lineRow(1);
    ControlRow round = MakeRow(K::RoundRectangle, QStringLiteral("RoundRectangle1"), 361, 363, 148, 40);
    round.fillColor = 0xFFFFFF;
    round.borderColor = 0x000000;
    round.borderWidth = 1;
    round.props = {{"OvalWidth", 16}, {"OvalHeight", 16}};
    t << round;
    ControlRow ok = MakeRow(K::PushButton, QStringLiteral("Command1"), 370, 372, 60, 20,
                            QStringLiteral("RoundRectangle1"), QStringLiteral("OK"), 12);
    ok.props.insert(QStringLiteral("Default"), true);
    ControlRow cancel = MakeRow(K::PushButton, QStringLiteral("Command2"), 438, 372, 60, 20,
                                QStringLiteral("RoundRectangle1"), QStringLiteral("Cancel"), 12);
    cancel.props.insert(QStringLiteral("Cancel"), true);
    t << ok << cancel;
    // Tile 2 reads entry 0 of tileOrder, and a missing entry falls back to frame, button, line. An
    // entry needs all three letters, since Command3D_Action uses the three controls of every tile.
    for (int n = 2; n <= static_cast<int>(d.tiles.size()); ++n)
        for (char part : d.tileOrder.value(n - 2, QByteArrayLiteral("FBL"))) {
            if (part == 'F') t << frameRow(n);
            if (part == 'B') t << buttonRow(n);
            if (part == 'L') t << lineRow(n);
        }
    return t;
}

// The design is held by reference, so it must outlive the dialog.
TileChooser::TileChooser(const ChooserDesign& design)
    : ModalDialog(design.className, Kind::SampleChooser, QStringLiteral("PLOTQUARRY Sample Image Select Error...")),
      design_(design) {
    // Must come before the backdrop is fetched and the form is built, since both use the
    // registered names.
    RegisterChooserPictures(design_);
    setMenuBarWidget(design_.menus().createMenuBar(*this, true));
    setWindowTitle(QStringLiteral("Sample Graph Image"));
    SetFrame(kDialogFrame);
    auto* back = static_cast<Canvas*>(client());
    back->SetBackColor(0xFFFFFF);
    back->SetBackdrop(WindowPicture(design_.picturePrefix + QStringLiteral("back.bmp")));
    SetSize(516, 410);
    BuildForm(*this, ChooserLayout(design_), handlers());
}

HandlerTable TileChooser::handlers() {
    HandlerTable h;
    h.insert(QStringLiteral("Command1_Action"), [this] { Command1_Action(); });
    h.insert(QStringLiteral("Command2_Action"), [this] { Command2_Action(); });
    for (int n = 1; n <= tileCount(); ++n)
        h.insert(QStringLiteral("Command3D%1_Action").arg(n), [this, n] { Command3D_Action(n); });
    return h;
}

BevelButton* TileChooser::tileButton(int tile) const {
    return controlAs<BevelButton>(QStringLiteral("Command3D%1").arg(tile));
}
Canvas* TileChooser::frame(int tile) const { return controlAs<Canvas>(QStringLiteral("Image%1").arg(tile)); }
QWidget* TileChooser::markLine(int tile) const { return control(QStringLiteral("Line%1").arg(tile)); }

// The layout puts buttons, and some lines, inside frames that start hidden, and a Qt child isn't
// shown while its parent is hidden. Taking them out lets them show independently of the frame.
void TileChooser::ArrangeControls() {
    for (int n = 1; n <= tileCount(); ++n) {
        SetControlParent(tileButton(n), nullptr);
        SetControlParent(markLine(n), nullptr);
    }
}

void TileChooser::PrepareDialog() {
    // Zero is also what choosing the own-image tile stores, so opening again after that choice
    // starts with sample 1 marked. A number outside the samples marks nothing.
    if (DEMOVAR1 == 0) DEMOVAR1 = 1;
    if (DEMOVAR1 >= 1 && DEMOVAR1 <= sampleCount()) {
        frame(DEMOVAR1)->setVisible(true);
        markLine(DEMOVAR1)->setVisible(true);
        markLine(DEMOVAR1)->raise();
    }
}

void TileChooser::AfterWait() { DSETTINGS(); }

void TileChooser::Command1_Action() { EndWith(DIALOG_OK); }
void TileChooser::Command2_Action() { EndWith(DIALOG_CANCEL); }

void TileChooser::Command3D_Action(int tile) {
    for (int k = 1; k <= tileCount(); ++k) frame(k)->setVisible(k == tile);
    for (int k = 1; k <= tileCount(); ++k) {
        markLine(k)->setVisible(k == tile);
        if (k == tile) markLine(k)->raise();
    }
    // Raised after the mark line, so the buttons end up above it.
    for (int k = 1; k <= tileCount(); ++k) tileButton(k)->raise();
    // With five tiles there are four samples: tile 3 stores 3, while tile 5, the user's own image,
    // stores 0.
    DEMOVAR1 = tile <= sampleCount() ? tile : 0;
    control(QStringLiteral("Command1"))->setFocus();
}

// Clears the path first, so an own-image choice or a number out of range leaves it empty. Sample 1
// reads entry 0 of sampleFiles, which needs one entry per sample tile. The button that closed the
// window isn't consulted here.
void TileChooser::DSETTINGS() {
    try {
        DEMOVAR4.clear();
        if (DEMOVAR1 >= 1 && DEMOVAR1 <= sampleCount()) DEMOVAR4 = fileroot + design_.sampleFiles.at(DEMOVAR1 - 1);
    } catch (...) {
        SetAppCursor(CursorShape::Arrow);
        CC = QStringLiteral("PLOTQUARRY Sample Image Select Error...") + QChar(13) + QChar(13) +
             QStringLiteral("ERROR (") + design_.className + QStringLiteral(".DSETTINGS)");
        MBDUM = MsgBox(CC, 16, QStringLiteral("ERROR (") + design_.className + QStringLiteral(".DSETTINGS"));
    }
}

}  // namespace pq
