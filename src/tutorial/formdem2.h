// The gel sample image chooser "Sample Graph Image": three gel samples and
// the user's own image as tiles; OK hands the choice to the gel window's
// image loading through DEMOVAR1 and DEMOVAR4.
#pragma once

#include "tutorial/tile_chooser.h"

namespace pq {

class Form;

class FORMDEM2 : public TileChooser {
    Q_OBJECT
public:
    FORMDEM2();
    static FORMDEM2& instance() { return Instance<FORMDEM2>::get(); }
    static bool exists() { return Instance<FORMDEM2>::exists(); }

protected:
    void PrepareDialog() override;
    void AfterWait() override;
};

const QList<ControlRow>& FormDem2Layout();

// The file names of the three gel samples, sample 1 at index 0.
const QStringList& GelSampleImageFiles();

// Shows the chooser over the gel window for a new gel image; it returns once
// the chooser has closed, leaving DUMCT4, DEMOVAR1 and DEMOVAR4.
void ShowGelSampleChooser(Form& work);

}  // namespace pq
