// The set-up pages of the two line modes: "Setup [Standard Line]" (FORMSET1A)
// and "Setup [Intersecting Line]" (FORMSET1B), whose radio buttons write the
// digitizer settings the moment they are selected.
#pragma once

#include "digitizer_setup/setup_page.h"

namespace pq {

class LinePage : public SetupPage {
    Q_OBJECT
public:
    // The radio buttons' handlers, Option3D1 .. Option3D27 (and 28..30 on mode 2).
    void OptionAction(int n);
    // Enables Text1 only while CT is 2 and Text2 only while GREM is 4.
    void TTEXT();

protected:
    LinePage(const QString& className, int mode);
    int frameCount() const override { return mode() == 2 ? 9 : 8; }
    const QList<SetupHelpTopic>& helpTopics() const override;
    void OpenPage() override;
    bool CheckAndStoreFields() override;
    void ResetToDefaults() override;

private:
    void SelectFor(int value, int firstOption, int count);
    void EnableOptions(std::initializer_list<int> options, bool on);
    void ColourType(int type);
    void LineIntensity();
    void LineThickness();
    void HorizVert();
    void MidLine();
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

// The layout of the page of `mode` (1 or 2), in creation order.
const QList<ControlRow>& LinePageLayout(int mode);

}  // namespace pq
