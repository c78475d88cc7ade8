// The set-up page of the bar graph mode, "Setup [Bar Graph/Mass Spec]"
// (FORMSET1D): its "Bar Graph Type" frame sets the point assignment and line
// side together; the follow algorithm is forced to Non-Sloped and only the
// None and Line Intensity grid filters are offered.
#pragma once

#include "digitizer_setup/setup_page.h"

namespace pq {

class FORMSET1D : public SetupPage {
    Q_OBJECT
public:
    FORMSET1D();
    static FORMSET1D& instance() { return Instance<FORMSET1D>::get(); }
    static bool exists() { return Instance<FORMSET1D>::exists(); }

    // Option3D1 .. Option3D26.
    void OptionAction(int n) override;

protected:
    int frameCount() const override { return 8; }
    const QList<SetupHelpTopic>& helpTopics() const override;
    void OpenPage() override;
    void ResetToDefaults() override;
};

// The page's layout, in creation order.
const QList<ControlRow>& BarPageLayout();

}  // namespace pq
