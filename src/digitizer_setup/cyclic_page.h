// The set-up pages of the cyclic and contour modes: "Setup [Cyclic Graph]"
// (FORMSET1C) and "Setup [Contour Plot]" (FORMSET1F). Their start frame sets
// the line side and direction together; the last frame chooses the reversal
// method (cyclic) or the follow method with its vertical search window
// (contour). The point assignment is forced to one surface.
#pragma once

#include "digitizer_setup/setup_page.h"

namespace pq {

class CyclicPage : public SetupPage {
    Q_OBJECT
public:
    // Option3D1 .. Option3D27.
    void OptionAction(int n) override;

protected:
    CyclicPage(const QString& className, int mode);
    int frameCount() const override { return 8; }
    const QList<SetupHelpTopic>& helpTopics() const override;
    void OpenPage() override;
    void ResetToDefaults() override;

private:
    bool contour() const { return mode() == 6; }
    // CLM and the line side and direction it starts with.
    void StartChoice(int clm);
    void GridFilter(int grem);
};

class FORMSET1C : public CyclicPage {
    Q_OBJECT
public:
    FORMSET1C();
    static FORMSET1C& instance() { return Instance<FORMSET1C>::get(); }
    static bool exists() { return Instance<FORMSET1C>::exists(); }
};

class FORMSET1F : public CyclicPage {
    Q_OBJECT
public:
    FORMSET1F();
    static FORMSET1F& instance() { return Instance<FORMSET1F>::get(); }
    static bool exists() { return Instance<FORMSET1F>::exists(); }
};

// The layout of the page of `mode` (3 or 6), in creation order.
const QList<ControlRow>& CyclicPageLayout(int mode);

}  // namespace pq
