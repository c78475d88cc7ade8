// The gel set-up pages: "Setup [Lanes]" (FORMSET2A), "Setup [Segments]"
// (FORMSET2B) and "Setup [Dot Blot Segments]" (FORMSET2C). They follow the
// set-up page frame of the digitizer's pages (closing the chooser, the wait,
// the help panel); their radio buttons write the gel settings the moment they
// become selected, and selecting the button already selected runs nothing.
#pragma once

#include "digitizer_setup/setup_page.h"
#include "gel_setup/engine/gel_settings.h"

namespace pq {

class GelSetupPage : public SetupPage {
    Q_OBJECT
public:
    // Enables the page's labels and fields from the settings.
    virtual void TTEXT() = 0;
    // A colour image cannot be measured in negative mode unless the user kept
    // greyscale for it: warns and switches to positive. An image that looks
    // grey keeps its negative mode whatever the depth of its file.
    void GHSBNEG();

protected:
    GelSetupPage(const QString& className, QString title);
    void PrepareDialog() override;
    QString helpErrorTitle() const override { return QStringLiteral("PLOTQUARRY Gel Scan Mode Setup Error..."); }
    // The gel session keeps state in the shared scratch strings.
    bool helpTextsInScratch() const override { return false; }
    // Builds the window and makes every radio button act only on a change.
    void BuildGelPage(int width, int height, const QString& designTitle, const QList<ControlRow>& layout,
                      const HandlerTable& handlers);

    // The colour mode buttons Option3D1 (greyscale) and Option3D2 (HSB).
    void GrayscaleAction();
    void HsbAction();
    // OK's first step: the logarithmic caution once per run; true ends OK.
    bool LogarithmicCaution();
    // OK's check of one field: out of `range`, the field gets `stored` back,
    // a beep, and false.
    bool CheckField(int field, FieldRange range, int32_t stored);
    // The change of a count field: a count out of range puts `stored` back
    // with a beep; else `spacing` gets the proposed spacing over `size`.
    // Returns whether the count was accepted.
    bool CountChanged(int count, int32_t stored, int spacing, int32_t size);
    void SetFieldText(int field, int32_t value);
    void EnableNamed(std::initializer_list<const char*> names, bool on);
    // The colour type every colour decision of the page goes by (the colour
    // mode it opens with, the colour alerts, the negative-image rule, the HSB
    // option's enabling): that of the image, except that an image that looks
    // grey is greyscale however deep its file.
    static int32_t ImageColourTypeForSetup();

private:
    void Reselect();
    QString title_;
    int putBack_ = 0;  // the count field being put back, 0 none
};

class FORMSET2A : public GelSetupPage {
    Q_OBJECT
public:
    FORMSET2A();
    static FORMSET2A& instance() { return Instance<FORMSET2A>::get(); }
    static bool exists() { return Instance<FORMSET2A>::exists(); }

    void OptionAction(int n) override;
    void Text2_TextChange();
    void TTEXT() override;

protected:
    int frameCount() const override { return 8; }
    const QList<SetupHelpTopic>& helpTopics() const override { return LanePageHelpTopics(); }
    void OpenPage() override;
    bool ConfirmOk() override;
    bool CheckAndStoreFields() override;
    void ResetToDefaults() override;
};

// The segment page and its dot-blot variant: one page, two variant records.
class SegmentPage : public GelSetupPage {
    Q_OBJECT
public:
    const SegmentPageVariant& variant() const { return variant_; }
    void OptionAction(int n) override;
    void Text2_TextChange();
    void Text3_TextChange();
    void TTEXT() override;

protected:
    explicit SegmentPage(const SegmentPageVariant& variant);
    int frameCount() const override { return 6; }
    const QList<SetupHelpTopic>& helpTopics() const override { return topics_; }
    QString helpOkName() const override { return QStringLiteral("HELPB9"); }
    void OpenPage() override;
    bool ConfirmOk() override;
    bool CheckAndStoreFields() override;
    void ResetToDefaults() override;

private:
    void CountChangedAt(int count);
    const SegmentPageVariant& variant_;
    QList<SetupHelpTopic> topics_;
};

class FORMSET2B : public SegmentPage {
    Q_OBJECT
public:
    FORMSET2B();
    static FORMSET2B& instance() { return Instance<FORMSET2B>::get(); }
    static bool exists() { return Instance<FORMSET2B>::exists(); }
};

class FORMSET2C : public SegmentPage {
    Q_OBJECT
public:
    FORMSET2C();
    static FORMSET2C& instance() { return Instance<FORMSET2C>::get(); }
    static bool exists() { return Instance<FORMSET2C>::exists(); }
};

// The layouts, in creation order.
const QList<ControlRow>& LanePageLayout();
const QList<ControlRow>& SegmentPageLayout(const SegmentPageVariant& variant);

}  // namespace pq
