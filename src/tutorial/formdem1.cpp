#include "tutorial/formdem1.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig_menu.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/picture_registry.h"
#include "platform/services.h"

#include <QImageReader>

namespace pq {

namespace {

using K = ControlKind;

constexpr int kTiles = 6;

struct TileGeometry {
    QPoint button;
    QRect frame;
    int lineX1, lineX2, lineY;
};

const TileGeometry kTileGeometry[kTiles] = {
    {{204, 24}, {194, 14, 126, 103}, 200, 313, 17},   {{40, 84}, {31, 74, 124, 103}, 10, 175, 77},
    {{370, 84}, {362, 75, 123, 103}, 372, 475, 77},   {{40, 224}, {32, 215, 122, 103}, 26, 158, 350},
    {{370, 224}, {362, 215, 124, 102}, 332, 514, 350}, {{204, 284}, {195, 274, 123, 102}, 190, 324, 408},
};

// Tile faces: a scaled-down copy of each sample graph, read from the
// program's folder when the chooser is built; a plain sketch when the file
// is missing. Tile 6 invites the user's own image.
void DrawTileFace(QPainter& p, QSize size, int tile) {
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    const QRect inner(3, 3, size.width() - 6, size.height() - 6);
    QFont font;
    font.setPixelSize(11);
    p.setFont(font);
    if (tile <= 5) {
        QImageReader reader(fileroot + SampleImageFiles()[tile - 1]);
        const QSize stored = reader.size();
        if (stored.isValid() && stored.width() <= 4000 && stored.height() <= 4000) {
            const QImage image = reader.read();
            if (!image.isNull()) {
                // Smooth scaling keeps thin black lines of line art visible.
                const QImage face = image.convertToFormat(QImage::Format_RGB32)
                                        .scaled(inner.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                p.drawImage(inner.x() + (inner.width() - face.width()) / 2,
                            inner.y() + (inner.height() - face.height()) / 2, face);
                return;
            }
        }
        p.setPen(Qt::black);
        p.drawText(inner, Qt::AlignCenter, QStringLiteral("Sample %1").arg(tile));
        return;
    }
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawRect(inner.adjusted(8, 6, -8, -22));
    p.drawLine(inner.left() + 14, inner.bottom() - 30, inner.right() - 14, inner.top() + 12);
    p.drawText(QRect(inner.left(), inner.bottom() - 18, inner.width(), 18), Qt::AlignCenter,
               QStringLiteral("Your Own Image"));
}

void RegisterChooserPictures() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterWindowPicture(QStringLiteral("mxdem1back.bmp"), QSize(516, 410), [](QPainter& p, QSize size) {
        p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        QFont font;
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0, 0, 128));
        p.drawText(QRect(170, 130, 176, 140), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Choose a Sample Graph to Learn With, or Your Own Image"));
    });
    for (int tile = 1; tile <= kTiles; ++tile) {
        RegisterWindowPicture(QStringLiteral("mxdem1c%1.bmp").arg(tile), QSize(106, 84),
                              [tile](QPainter& p, QSize size) { DrawTileFace(p, size, tile); });
        const QSize frameSize = kTileGeometry[tile - 1].frame.size();
        RegisterWindowPicture(QStringLiteral("mxdem1i%1.bmp").arg(tile), frameSize, [](QPainter& p, QSize size) {
            p.fillRect(QRect(QPoint(0, 0), size), QColor(0, 128, 192));
            p.fillRect(QRect(QPoint(3, 3), size - QSize(6, 6)), QColor(160, 220, 255));
        });
    }
}

QList<ControlRow> Build() {
    QList<ControlRow> t;
    const auto frameRow = [](int n) {
        const TileGeometry& g = kTileGeometry[n - 1];
        ControlRow canvas =
            MakeRow(K::Canvas, QStringLiteral("Image%1").arg(n), g.frame.x(), g.frame.y(), g.frame.width(), g.frame.height());
        canvas.picture = QStringLiteral("mxdem1i%1.bmp").arg(n);
        canvas.visible = false;
        canvas.props.insert(QStringLiteral("AcceptFocus"), false);
        return canvas;
    };
    const auto buttonRow = [](int n) {
        const TileGeometry& g = kTileGeometry[n - 1];
        ControlRow button = MakeRow(K::BevelButton, QStringLiteral("Command3D%1").arg(n), g.button.x(), g.button.y(),
                                    106, 84, QStringLiteral("Image%1").arg(n));
        button.picture = QStringLiteral("mxdem1c%1.bmp").arg(n);
        return button;
    };
    const auto lineRow = [](int n, bool insideFrame) {
        const TileGeometry& g = kTileGeometry[n - 1];
        ControlRow line = MakeRow(K::Line, QStringLiteral("Line%1").arg(n), g.lineX1, g.lineY, g.lineX2 - g.lineX1, 0,
                                  insideFrame ? QStringLiteral("Image%1").arg(n) : QString());
        line.props = {{"X1", g.lineX1}, {"Y1", g.lineY}, {"X2", g.lineX2}, {"Y2", g.lineY}};
        line.borderColor = 0x00FFFF;
        line.borderWidth = 2;
        line.visible = false;
        return line;
    };
    t << frameRow(1) << buttonRow(1) << lineRow(1, true);
    ControlRow round = MakeRow(K::RoundRectangle, QStringLiteral("RoundRectangle1"), 361, 363, 148, 40);
    round.fillColor = 0xFFFFFF;
    round.borderColor = 0x000000;
    round.borderWidth = 1;
    round.props = {{"OvalWidth", 16}, {"OvalHeight", 16}};
    t << round;
    ControlRow ok = MakeRow(K::PushButton, QStringLiteral("Command1"), 370, 372, 60, 20, QStringLiteral("RoundRectangle1"),
                            QStringLiteral("OK"), 12);
    ok.props.insert(QStringLiteral("Default"), true);
    ControlRow cancel = MakeRow(K::PushButton, QStringLiteral("Command2"), 438, 372, 60, 20,
                                QStringLiteral("RoundRectangle1"), QStringLiteral("Cancel"), 12);
    cancel.props.insert(QStringLiteral("Cancel"), true);
    t << ok << cancel;
    t << frameRow(2) << buttonRow(2) << lineRow(2, false);
    t << frameRow(3) << lineRow(3, true) << buttonRow(3);
    t << frameRow(4) << buttonRow(4) << lineRow(4, false);
    t << frameRow(5) << buttonRow(5) << lineRow(5, false);
    t << frameRow(6) << buttonRow(6) << lineRow(6, false);
    return t;
}

}  // namespace

const QStringList& SampleImageFiles() {
    static const QStringList files = {QStringLiteral("Demo-curve.tif"), QStringLiteral("Demo-grid.jpg"),
                                      QStringLiteral("Demo-color.bmp"), QStringLiteral("Demo-intersect.bmp"),
                                      QStringLiteral("Demo-tablet.jpg")};
    return files;
}

const QList<ControlRow>& FormDem1Layout() {
    static const QList<ControlRow> table = Build();
    return table;
}

FORMDEM1::FORMDEM1()
    : ModalDialog(QStringLiteral("FORMDEM1"), Kind::SampleChooser,
                  QStringLiteral("PLOTQUARRY Sample Image Select Error...")) {
    RegisterChooserPictures();
    setMenuBarWidget(FORMDIG_menu().createMenuBar(*this, true));
    setWindowTitle(QStringLiteral("Sample Graph Image"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* back = static_cast<Canvas*>(client());
    back->SetBackColor(0xFFFFFF);
    back->SetBackdrop(WindowPicture(QStringLiteral("mxdem1back.bmp")));
    SetSize(516, 410);
    setFixedSize(size());
    BuildForm(*this, FormDem1Layout(), handlers());
}

HandlerTable FORMDEM1::handlers() {
    HandlerTable h;
    h.insert(QStringLiteral("Command1_Action"), [this] { Command1_Action(); });
    h.insert(QStringLiteral("Command2_Action"), [this] { Command2_Action(); });
    for (int n = 1; n <= kTiles; ++n)
        h.insert(QStringLiteral("Command3D%1_Action").arg(n), [this, n] { Command3D_Action(n); });
    return h;
}

BevelButton* FORMDEM1::tileButton(int tile) const {
    return controlAs<BevelButton>(QStringLiteral("Command3D%1").arg(tile));
}
Canvas* FORMDEM1::frame(int tile) const { return controlAs<Canvas>(QStringLiteral("Image%1").arg(tile)); }
QWidget* FORMDEM1::markLine(int tile) const { return control(QStringLiteral("Line%1").arg(tile)); }

void FORMDEM1::ArrangeControls() {
    for (int n = 1; n <= kTiles; ++n) {
        SetControlParent(tileButton(n), nullptr);
        SetControlParent(markLine(n), nullptr);
    }
}

void FORMDEM1::PrepareDialog() {
    if (DEMOVAR1 == 0) DEMOVAR1 = 1;
    if (DEMOVAR1 >= 1 && DEMOVAR1 <= 5) {
        frame(DEMOVAR1)->setVisible(true);
        markLine(DEMOVAR1)->setVisible(true);
        markLine(DEMOVAR1)->raise();
    }
}

void FORMDEM1::AfterWait() { DSETTINGS(); }

void FORMDEM1::Command1_Action() { EndWith(DIALOG_OK); }
void FORMDEM1::Command2_Action() { EndWith(DIALOG_CANCEL); }

void FORMDEM1::Command3D_Action(int tile) {
    for (int k = 1; k <= kTiles; ++k) frame(k)->setVisible(k == tile);
    for (int k = 1; k <= kTiles; ++k) {
        markLine(k)->setVisible(k == tile);
        if (k == tile) markLine(k)->raise();
    }
    for (int k = 1; k <= kTiles; ++k) tileButton(k)->raise();
    DEMOVAR1 = tile <= 5 ? tile : 0;
    control(QStringLiteral("Command1"))->setFocus();
}

void FORMDEM1::DSETTINGS() {
    try {
        DEMOVAR4.clear();
        if (DEMOVAR1 >= 1 && DEMOVAR1 <= 5) DEMOVAR4 = fileroot + SampleImageFiles()[DEMOVAR1 - 1];
    } catch (...) {
        SetAppCursor(CursorShape::Arrow);
        CC = QStringLiteral("PLOTQUARRY Sample Image Select Error...") + QChar(13) + QChar(13) +
             QStringLiteral("ERROR (FORMDEM1.DSETTINGS)");
        MBDUM = MsgBox(CC, 16, QStringLiteral("ERROR (FORMDEM1.DSETTINGS"));
    }
}

void ShowSampleChooser(Form& work) {
    FORMDEM1& chooser = FORMDEM1::instance();
    chooser.setWorkWindow(&work);
    chooser.Show();
}

}  // namespace pq
