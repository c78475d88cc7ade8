/*
 * Describes the digitizer's sample image chooser as data and leaves its behaviour to TileChooser.
 * One design, built on first use, feeds both the window and its layout table, so the two agree.
 * ShowSampleChooser sets the work window first and then runs the chooser.
 */
#include "tutorial/formdem1.h"

#include "digitizer/formdig_menu.h"

namespace pq {

namespace {

const ChooserTile kGraphSampleTiles[] = {
    {{204, 24}, {194, 14, 126, 103}, 200, 313, 17, true},   {{40, 84}, {31, 74, 124, 103}, 10, 175, 77, false},
    {{370, 84}, {362, 75, 123, 103}, 372, 475, 77, true},   {{40, 224}, {32, 215, 122, 103}, 26, 158, 350, false},
    {{370, 224}, {362, 215, 124, 102}, 332, 514, 350, false}, {{204, 284}, {195, 274, 123, 102}, 190, 324, 408, false},
};

const ChooserDesign& GraphSampleDesign() {
    // Six tiles stand against five file names: the tile for the user's own image has no entry in
    // the list. The lambda puts off fetching the menu until it is called.
    static const ChooserDesign design{QStringLiteral("FORMDEM1"), QStringLiteral("mxdem1"), kGraphSampleTiles,
                                      SampleImageFiles(), {"FBL", "FLB", "FBL", "FBL", "FBL"},
                                      [] () -> MenuModel& { return FORMDIG_menu(); }};
    return design;
}

}  // namespace

const QStringList& SampleImageFiles() {
    static const QStringList files = {QStringLiteral("Demo-curve.tif"), QStringLiteral("Demo-grid.jpg"),
                                      QStringLiteral("Demo-color.bmp"), QStringLiteral("Demo-intersect.bmp"),
                                      QStringLiteral("Demo-tablet.jpg")};
    return files;
}

const QList<ControlRow>& FormDem1Layout() {
    static const QList<ControlRow> table = ChooserLayout(GraphSampleDesign());
    return table;
}

FORMDEM1::FORMDEM1() : TileChooser(GraphSampleDesign()) {}

void ShowSampleChooser(Form& work) {
    FORMDEM1& chooser = FORMDEM1::instance();
    chooser.setWorkWindow(&work);
    chooser.Show();
}

}  // namespace pq
