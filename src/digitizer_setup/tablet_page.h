// The set-up pages of the manual modes: "Setup [(x,y) Digitizing Tablet]"
// (FORMSET1I) and "Setup [Polar Digitizing Tablet]" (FORMSET1J). Both choose
// how a point is taken (crosshair or centre of gravity within the search
// window); the (x,y) page also the scale and the automatic x increments, the
// polar page the angle units. The grid filter is forced off.
#pragma once

#include "digitizer_setup/setup_page.h"

namespace pq {

class TabletPage : public SetupPage {
    Q_OBJECT
public:
    // Option3D1 .. Option3D15 (x,y) or .. Option3D11 (polar).
    void OptionAction(int n) override;

protected:
    TabletPage(const QString& className, int mode);
    int frameCount() const override { return polar() ? 4 : 5; }
    const QList<SetupHelpTopic>& helpTopics() const override;
    void OpenPage() override;
    void ResetToDefaults() override;

private:
    bool polar() const { return mode() == 10; }
    // The first point assignment radio.
    int firstPam() const { return polar() ? 9 : 11; }
    // PAM, with the search window field usable only for the centre of gravity.
    void PointAssignment(int pam);
    void EnableSearchWindow(bool on);
};

class FORMSET1I : public TabletPage {
    Q_OBJECT
public:
    FORMSET1I();
    static FORMSET1I& instance() { return Instance<FORMSET1I>::get(); }
    static bool exists() { return Instance<FORMSET1I>::exists(); }
};

class FORMSET1J : public TabletPage {
    Q_OBJECT
public:
    FORMSET1J();
    static FORMSET1J& instance() { return Instance<FORMSET1J>::get(); }
    static bool exists() { return Instance<FORMSET1J>::exists(); }
};

// The layout of the page of `mode` (9 or 10), in creation order.
const QList<ControlRow>& TabletPageLayout(int mode);

}  // namespace pq
