// The set-up pages of the line modes: "Setup [Standard Line]" (FORMSET1A),
// "Setup [Intersecting Line]" (FORMSET1B) and "Setup [Dashed/Dotted Line]"
// (FORMSET1E), whose radio buttons write the digitizer settings the moment
// they are selected.
#pragma once

#include "digitizer_setup/setup_page.h"

namespace pq {

class LinePage : public SetupPage {
    Q_OBJECT
public:
    // The radio buttons' handlers, Option3D1 .. Option3D27 (and 28..30 on
    // mode 2, 28..29 on mode 5).
    void OptionAction(int n) override;

protected:
    LinePage(const QString& className, int mode);
    int frameCount() const override { return mode() == 1 ? 8 : 9; }
    const QList<SetupHelpTopic>& helpTopics() const override;
    void OpenPage() override;
    void ResetToDefaults() override;

private:
    void LineThickness();
    void HorizVert();
    void MidLine();
    // The grid filters do not go with Mid-Line: the method goes back to the
    // first, and Mid-Line's button is locked.
    void RefuseMidLine();
    // The line width is held at its second choice, both choices locked.
    void LockLineWidth();
};

class FORMSET1A : public LinePage {
    Q_OBJECT
public:
    FORMSET1A();
    static FORMSET1A& instance() { return Instance<FORMSET1A>::get(); }
    static bool exists() { return Instance<FORMSET1A>::exists(); }
};

class FORMSET1B : public LinePage {
    Q_OBJECT
public:
    FORMSET1B();
    static FORMSET1B& instance() { return Instance<FORMSET1B>::get(); }
    static bool exists() { return Instance<FORMSET1B>::exists(); }

protected:
    // The Filter Conflict caution: an overlap search with a grid line filter.
    bool ConfirmOk() override;
};

class FORMSET1E : public LinePage {
    Q_OBJECT
public:
    FORMSET1E();
    static FORMSET1E& instance() { return Instance<FORMSET1E>::get(); }
    static bool exists() { return Instance<FORMSET1E>::exists(); }
};

// The layout of the page of `mode` (1, 2 or 5), in creation order.
const QList<ControlRow>& LinePageLayout(int mode);

}  // namespace pq
