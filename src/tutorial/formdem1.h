// The sample image chooser "Sample Graph Image": five sample graphs and the
// user's own image as tiles; OK hands the choice to the digitizer's image
// loading through DEMOVAR1 and DEMOVAR4.
#pragma once

#include "tutorial/tile_chooser.h"

namespace pq {

class FORMDEM1 : public TileChooser {
    Q_OBJECT
public:
    FORMDEM1();
    static FORMDEM1& instance() { return Instance<FORMDEM1>::get(); }
    static bool exists() { return Instance<FORMDEM1>::exists(); }
};

// The chooser's layout, in creation order.
const QList<ControlRow>& FormDem1Layout();

// The file names of the five sample graphs, sample 1 at index 0.
const QStringList& SampleImageFiles();

// Shows the chooser over `work` for a new image; it returns once the chooser
// has closed, leaving DUMCT4, DEMOVAR1 and DEMOVAR4.
void ShowSampleChooser(Form& work);

}  // namespace pq
