/*
 * Sets up the gel sample chooser from a tile table and the gel presets, on top of TileChooser.
 * Before the dialog runs, DEMOVAR1 is brought into the range of samples that have tiles. The arrow
 * pointer is put back both then and after the base class's wait step.
 */
#include "tutorial/formdem2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "gel/engine/gel_sample_presets.h"
#include "gel/formdig2_menu.h"
#include "platform/cursor.h"

namespace pq {

namespace {

const ChooserTile kGelSampleTiles[] = {
    {{205, 44}, {194, 33, 129, 106}, 211, 305, 35, true},
    {{40, 164}, {32, 154, 126, 105}, 49, 139, 156, true},
    {{369, 165}, {359, 155, 126, 104}, 377, 467, 156, true},
    {{205, 282}, {195, 272, 127, 103}, 190, 324, 405, false},
};

const ChooserDesign& GelSampleDesign() {
    static const ChooserDesign design{QStringLiteral("FORMDEM2"), QStringLiteral("mxdem2"), kGelSampleTiles,
                                      GelSampleImageFiles(), {"FLB", "FLB", "FBL"},
                                      [] () -> MenuModel& { return FORMDIG2_menu(); }};
    return design;
}

void ArrowCursor() {
    SetAppCursor(CursorShape::Arrow);
    MousePointerV = 0;
}

}  // namespace

const QStringList& GelSampleImageFiles() {
    static const QStringList files = [] {
        QStringList names;
        // Taking the names from the presets in their own order ties sample n to index n - 1;
        // reordering the presets reorders the names with them.
        for (const gelsamples::Sample& s : gelsamples::kSamples) names << QString::fromLatin1(s.fileName);
        return names;
    }();
    return files;
}

const QList<ControlRow>& FormDem2Layout() {
    static const QList<ControlRow> table = ChooserLayout(GelSampleDesign());
    return table;
}

FORMDEM2::FORMDEM2() : TileChooser(GelSampleDesign()) {}

void FORMDEM2::PrepareDialog() {
    // A sample number this chooser has no tile for (one left by the
    // digitizer's chooser) would mark nothing and then open nothing: it
    // counts as the first sample.
    if (DEMOVAR1 < 1 || DEMOVAR1 > sampleCount()) DEMOVAR1 = 1;
    TileChooser::PrepareDialog();
    // Comes after the base class's step, so the arrow stands whatever pointer that step leaves.
    ArrowCursor();
}

void FORMDEM2::AfterWait() {
    TileChooser::AfterWait();
    ArrowCursor();
}

void ShowGelSampleChooser(Form& work) {
    FORMDEM2& chooser = FORMDEM2::instance();
    chooser.setWorkWindow(&work);
    chooser.Show();
}

}  // namespace pq
