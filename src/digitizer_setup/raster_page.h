// The set-up page of the two raster scan modes: "Setup [Shapes/Drawings]"
// (FORMSET1G) and "Setup [Symbols/Scatter Plot]" (FORMSET1H). Besides the
// colour type and scale it chooses the corner the scan starts from and the
// digitizing speed; the point assignment is forced to one surface.
#pragma once

#include "digitizer_setup/setup_page.h"

namespace pq {

class RasterPage : public SetupPage {
    Q_OBJECT
public:
    // Option3D1 .. Option3D19.
    void OptionAction(int n) override;

protected:
    RasterPage(const QString& className, int mode);
    int frameCount() const override { return 5; }
    const QList<SetupHelpTopic>& helpTopics() const override;
    void OpenPage() override;
    void ResetToDefaults() override;
};

class FORMSET1G : public RasterPage {
    Q_OBJECT
public:
    FORMSET1G();
    static FORMSET1G& instance() { return Instance<FORMSET1G>::get(); }
    static bool exists() { return Instance<FORMSET1G>::exists(); }
};

class FORMSET1H : public RasterPage {
    Q_OBJECT
public:
    FORMSET1H();
    static FORMSET1H& instance() { return Instance<FORMSET1H>::get(); }
    static bool exists() { return Instance<FORMSET1H>::exists(); }
};

// The layout of the page of `mode` (7 or 8), in creation order.
const QList<ControlRow>& RasterPageLayout(int mode);

}  // namespace pq
