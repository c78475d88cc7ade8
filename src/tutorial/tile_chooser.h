// The sample image choosers "Sample Graph Image" of the digitizer and of the
// gel window share one design: picture tiles, one per sample and one for the
// user's own image, each with a frame and a mark line shown when chosen, and
// OK and Cancel in a rounded panel. A chooser is this window given its
// tiles, sample files and pictures.
#pragma once

#include "common/modal_dialog.h"
#include "platform/form_builder.h"

#include <QRect>

#include <span>

class QPainter;

namespace pq {

class BevelButton;
class Canvas;
class MenuModel;

// The largest side of a sample whose face a tile shows.
inline constexpr int kSampleFaceMostSide = 4000;

// Draws the picture of the sample file at `path` into `inner`, scaled to
// fit and centred, as the program's picture loader reads it for any picture
// it opens (one reader reads every TIFF); false, drawing nothing, where the
// file does not open or its sides are larger than kSampleFaceMostSide.
bool DrawSampleFace(QPainter& p, const QRect& inner, const QString& path);

struct ChooserTile {
    QPoint button;
    QRect frame;
    int lineX1, lineX2, lineY;
    bool lineInFrame;
};

struct ChooserDesign {
    QString className;         // "FORMDEM1"
    QString picturePrefix;     // "mxdem1": back, c<n> faces, i<n> frames
    std::span<const ChooserTile> tiles;  // the last tile is the user's own image
    QStringList sampleFiles;   // one per sample tile, in the program's folder
    // Creation order after tile 1 and the OK panel: per tile, 'F' frame,
    // 'B' button, 'L' line.
    QList<QByteArray> tileOrder;
    MenuModel& (*menus)();
};

class TileChooser : public ModalDialog {
    Q_OBJECT
public:
    explicit TileChooser(const ChooserDesign& design);

    void Command1_Action();  // OK
    void Command2_Action();  // Cancel
    void Command3D_Action(int tile);
    void DSETTINGS();

    BevelButton* tileButton(int tile) const;
    Canvas* frame(int tile) const;
    QWidget* markLine(int tile) const;
    int tileCount() const { return static_cast<int>(design_.tiles.size()); }
    int sampleCount() const { return tileCount() - 1; }

protected:
    void ArrangeControls() override;
    void PrepareDialog() override;
    void AfterWait() override;

private:
    HandlerTable handlers();
    const ChooserDesign& design_;
};

// The layout of a chooser, in creation order.
QList<ControlRow> ChooserLayout(const ChooserDesign& design);

}  // namespace pq
