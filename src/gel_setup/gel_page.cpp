/*
 * Implements the gel set-up pages and what they share: the colour mode questions, the range checks
 * and the spacing proposals. Opening a page fills unset globals, selects the matching option
 * buttons, writes the number fields and lets TTEXT enable the fields that suit the modes. Option
 * clicks write their globals at once, while typed numbers stay in the fields until
 * CheckAndStoreFields accepts them. GCA and GLDM are shared by the pages, so a page loads them
 * from separate memory variables on opening and saves them back once its fields pass.
 */
#include "gel_setup/gel_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "gel/formdig2_menu.h"
#include "gel/gel_image.h"
#include "gel_setup/gel_setup_pictures.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"

#include <utility>

namespace pq {

namespace {

QString Lines(const QString& first, const QString& second) { return first + QChar(13) + QChar(13) + second; }

}  // namespace

GelSetupPage::GelSetupPage(const QString& className, QString title)
    : SetupPage(className, 0), title_(std::move(title)) {
    RegisterGelSetupPictures();
}

void GelSetupPage::BuildGelPage(int width, int height, const QString& designTitle, const QList<ControlRow>& layout,
                                const HandlerTable& handlers) {
    setMenuBarWidget(FORMDIG2_menu().createMenuBar(*this, true));
    BuildPage(width, height, designTitle, layout, handlers, false);
    // The first missing number ends the loop, so a page's option buttons must be numbered from 1
    // without a gap.
    for (int n = 1;; ++n) {
        if (control(QStringLiteral("Option3D%1").arg(n)) == nullptr) break;
        option(n)->SetActOnChangeOnly(true);
    }
}

void GelSetupPage::PrepareDialog() {
    OpenPage();
    // Starting again from title_ keeps the suffix from piling up when the page is opened
    // repeatedly.
    QString title = title_;
    if (DEMOVAR1 > 0) title += QStringLiteral("  - default settings have been pre-selected");
    setWindowTitle(title);
}

void GelSetupPage::SetFieldText(int field, int32_t value) { text(field)->setText(myCStr(value)); }

void GelSetupPage::EnableNamed(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) control(QString::fromLatin1(name))->setEnabled(on);
}

// Drops negative mode for a color image unless ICT2 is 2, the mark left when the user agreed to
// digitize in grayscale.
void GelSetupPage::GHSBNEG() {
    if (ImageColourTypeForSetup() == 3 && ICT2 != 2 && GNEG == 1) {
        MBDUM = MsgBox(Lines(QStringLiteral("Color Images Cannot be Digitized in Negative Image Mode. Only Grayscale "
                                            "Images can be Digitized in Negative Image Mode."),
                             QStringLiteral("Switching to Positive Image Mode...")),
                       32, QStringLiteral("Color Image Negative Warning"));
        GNEG = 0;
    }
}

// The questions below show the codes: 0 unknown, 1 black and white, 2 grayscale, 3 color. Types 2
// and 3 agree with the GCT codes for grayscale and HSB, which is why a page can copy the type into
// GCT.
int32_t GelSetupPage::ImageColourTypeForSetup() { return GelColourType(ICT, GIMAGE); }

// Undoes a refused choice of color mode. The actions change GCT only after the user has agreed, so
// it still names the mode to go back to.
void GelSetupPage::Reselect() {
    ICT2 = 0;
    if (GCT == 2) Select(1);
    if (GCT == 3) Select(2);
}

// Asks before accepting grayscale for any image that is not already grayscale, and changes GCT
// only at the end. A color image is treated in two ways: while the page is still hidden the user
// gets one piece of advice and the mode stays as it was, and once the page is visible the user
// gets a question.
void GelSetupPage::GrayscaleAction() {
    if (KK == 98) return;
    const QString sure = QStringLiteral("Are you Sure you Want to Digitize this Image in Grayscale Mode?");
    const int32_t type = ImageColourTypeForSetup();
    QString question;
    if (type == 0) {
        question = Lines(QStringLiteral("The Current Image is an Unknown Color Type."),
                         QStringLiteral("You Should Convert this Image to Grayscale before Digitizing in this Mode.  ") + sure);
    } else if (type == 1) {
        question = Lines(QStringLiteral("The Current Image Appears to be a Black and White (Line Art) Image."),
                         QStringLiteral("This Image Should Not be Digitized in Grayscale Mode.  ") + sure);
    } else if (type == 3 && !isVisible() && PWARN1 == 0) {
        MBDUM = MsgBox(
            Lines(QStringLiteral("The Current Image Appears to be a Color Image.  Although you can Digitize this Image "
                                 "in HSB Color Mode to Differentiate Colors, Gel Images are Generally Scanned and "
                                 "Digitized as Grayscale Images."),
                  QStringLiteral("If you Wish to Digitize this Image in Grayscale Mode, then you Should Convert this "
                                 "Image to Grayscale before Digitizing in Grayscale Mode.  Otherwise, you can Digitize "
                                 "this Image in HSB Color Mode.")),
            32, QStringLiteral("Color Mode Alert"));
        // Marks the advice as given, so it is not repeated at later openings. Returning here
        // leaves GCT at 3, and OpenPage then selects the HSB option.
        PWARN1 = 1;
        ICT2 = 0;
        return;
    } else if (type == 3 && isVisible()) {
        question = Lines(QStringLiteral("The Current Image Appears to be a Color Image."),
                         QStringLiteral("You Should Convert this Image to Grayscale before Digitizing in this Mode.  ") + sure);
    }
    if (!question.isEmpty()) {
        MBDUM = MsgBox(question, 36, QStringLiteral("Color Mode Alert"));
        // Any answer but 6 counts as a refusal.
        if (MBDUM != 6) {
            Reselect();
            return;
        }
        ICT2 = 2;
    }
    // Must follow the setting of ICT2: with ICT2 at 2 a color image accepted for grayscale keeps
    // its negative mode.
    GHSBNEG();
    GCT = 2;
    TTEXT();
}

// The counterpart of GrayscaleAction for HSB mode. Only a color image passes without a question;
// agreeing for another type leaves 3 in ICT2.
void GelSetupPage::HsbAction() {
    const QString sure = QStringLiteral("Are you Sure you Want to Digitize this Image in Color Mode?");
    const int32_t type = ImageColourTypeForSetup();
    QString question;
    if (type == 0)
        question = Lines(QStringLiteral("The Current Image is an Unknown Image."),
                         QStringLiteral("You Should Convert this Image to Color before Digitizing in this Mode.  ") + sure);
    else if (type == 1)
        question = Lines(QStringLiteral("The Current Image Appears to be a Black and White (Line Art) Image."),
                         QStringLiteral("This Image Should Not be Digitized in Color Mode.  ") + sure);
    else if (type == 2)
        question = Lines(QStringLiteral("The Current Image Appears to be a Grayscale Image."),
                         QStringLiteral("This Image Should Not be Digitized in Color Mode.  ") + sure);
    if (!question.isEmpty()) {
        MBDUM = MsgBox(question, 36, QStringLiteral("Color Type Alert"));
        if (MBDUM != 6) {
            Reselect();
            return;
        }
        ICT2 = 3;
    }
    GCT = 3;
    TTEXT();
}

// Returns true when the caution has just been shown, which makes ConfirmOk hold the page open so
// that the user can still change the method. PWARN2 then stays set, and the next OK goes through.
bool GelSetupPage::LogarithmicCaution() {
    if (GBEER != 2 || PWARN2 != 0) return false;
    const QChar cr(13);
    const QString text =
        QStringLiteral("Logarithmic Optical Intensity Calculations can Result in Potentially Large Errors in "
                       "Concentration Values as the Pixel Intensities Approach Saturation.") +
        cr + cr + QStringLiteral("Logarithmic Calculation Method Where...") + cr +
        QStringLiteral("   M = Measured Pixel Value (0-255)") + cr + QStringLiteral("   A = Assigned Pixel Value (0-255)") +
        cr + cr + QStringLiteral("A = Int((Log((255 - M) / 255) * (255 / Log(1 / 255))) + 0.5)") + cr + cr +
        QStringLiteral("It is Generally Recommended that Most Gel Images be Digitized Using a Linear Optical Intensity "
                       "Calculation in Order to Minimize the Possibility of Large Errors in Concentration Near the "
                       "Saturation Point.");
    MBDUM = MsgBox(text, 48, QStringLiteral("Optical Intensity Calculation"));
    PWARN2 = 1;
    return true;
}

// Both limits pass: for the hue field 100 is accepted and 101 is not. A refused text is replaced
// by the stored value, so the field never keeps a number that OK has turned down.
bool GelSetupPage::CheckField(int field, FieldRange range, int32_t stored) {
    if (range.accepts(SVAR(text(field)->text()))) return true;
    SetFieldText(field, stored);
    Beep();
    return false;
}

// Reacts to each change of a count field and proposes a new spacing, overwriting what the spacing
// field held. With 4 boxes across 800 pixels the proposal is 800 / 5 = 160. The result is true
// only if the typed count itself was accepted.
bool GelSetupPage::CountChanged(int count, int32_t stored, int spacing, int32_t size) {
    const float n = SVAR(text(count)->text());
    if (!kCountRange.accepts(n)) {
        // The stored count comes back; if it is itself out of range the
        // nested change it raises stops here instead of putting it back again.
        if (putBack_ == count) return false;
        putBack_ = count;
        SetFieldText(count, stored);
        // Zero means that nothing is being put back; it is free for this because the count fields
        // are numbered 2 and 3.
        putBack_ = 0;
        Beep();
        return false;
    }
    SetFieldText(spacing, ProposedSpacing(size, n));
    return true;
}

// ---- The lane page ----

FORMSET2A::FORMSET2A() : GelSetupPage(QStringLiteral("FORMSET2A"), QStringLiteral("Setup [Lanes]")) {
    HandlerTable h = frameHandlers();
    AddOptionHandlers(h, 21);
    h.insert(QStringLiteral("Text2_TextChange"), [this] { Text2_TextChange(); });
    BuildGelPage(588, 441, QStringLiteral("Setup 2A"), LanePageLayout(), h);
}

// Each group of buttons maps to codes from 1 by subtracting an offset, so option 5 sets GCA to 3
// and option 13 sets GLL to 2. TTEXT is called where the choice decides which fields are enabled.
// The offsets must agree with the SelectFor calls in OpenPage.
void FORMSET2A::OptionAction(int n) {
    switch (n) {
    case 1: GrayscaleAction(); return;
    case 2:
        GCT = 3;
        TTEXT();
        return;
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: GCA = n - 2; return;
    case 10: case 11: GBEER = n - 9; return;
    case 12: case 13: GLL = n - 11; return;
    case 14: case 15: GLDM = n - 13; TTEXT(); return;
    case 16: case 17: GLW = n - 15; return;
    case 18: case 19: GSC = n - 17; return;
    case 20: case 21: GSQ = n - 19; TTEXT(); return;
    default: return;
    }
}

void FORMSET2A::Text2_TextChange() { CountChanged(2, GCDLN, 3, iWidth); }

void FORMSET2A::TTEXT() {
    if (GCT == 2) EnableNamed({"Label1", "Text1"}, false);
    if (GCT == 3) EnableNamed({"Label1", "Text1"}, true);
    if (GLDM == 1) EnableNamed({"Label2", "Text2", "Label3", "Text3"}, false);
    if (GLDM == 2) EnableNamed({"Label2", "Text2", "Label3", "Text3"}, true);
    // This comes after the GLDM tests because it overrides them: with GSQ at 2 the count is fixed
    // at 4 and its field stays disabled even when GLDM is 2. GCDLN is set before the text, so a
    // change raised by the text already finds the new stored count.
    if (GSQ == 2) {
        GCDLN = 4;
        text(2)->setText(QStringLiteral("4"));
        EnableNamed({"Label2", "Text2"}, false);
    }
}

void FORMSET2A::OpenPage() {
    if (GSM == 0) GSM = 1;
    if (GRS == 0) GRS = 1;
    if (MWC == 0) MWC = 1;
    if (GCT == 0) GCT = 2;
    // The segment pages write GCA and GLDM too, so the lane page's own values are fetched before
    // the defaults are applied.
    GCA = GCA1;
    GLDM = GLDM1;
    // Neither 0 (unset) nor 7 is kept from one opening to the next; both become 1.
    if (GCA == 0 || GCA == 7) GCA = 1;
    const std::initializer_list<std::pair<int32_t*, int32_t>> defaults = {
        {&GBEER, 1}, {&GLL, 1}, {&GLDM, 1}, {&GLW, 1}, {&GSC, 1}, {&GSQ, 1}, {&GHSB, 25}, {&GCDLN, 4}};
    for (auto [value, def] : defaults)
        if (*value == 0) *value = def;
    if (DI == QLatin1String("G")) GCT = ImageColourTypeForSetup();
    // Choosing grayscale while the page is hidden brings up the advice for color images. That path
    // leaves GCT at 3, so the HSB option is selected two lines further on.
    if (DI == QLatin1String("G") && GCT == 3 && PWARN1 == 0) Select(1);
    if (GCT == 2) Select(1);
    if (GCT == 3) Select(2);
    if (ImageColourTypeForSetup() == 2) {
        option(2)->setEnabled(false);
        control(QStringLiteral("Label1"))->setEnabled(false);
    }
    SelectFor(GCA, 3, 7);
    SelectFor(GBEER, 10, 2);
    SelectFor(GLL, 12, 2);
    SelectFor(GLDM, 14, 2);
    SelectFor(GLW, 16, 2);
    SelectFor(GSC, 18, 2);
    SelectFor(GSQ, 20, 2);
    SetFieldText(1, GHSB);
    SetFieldText(2, GCDLN);
    // Must come after the count: filling field 2 can raise its text change, which writes a
    // proposed spacing here. Only the sample images bring back a stored spacing; otherwise the
    // proposal stands.
    if (DEMOVAR1 >= 1 && DEMOVAR1 <= 3 && GCDLH > 0) SetFieldText(3, GCDLH);
    TTEXT();
}

bool FORMSET2A::ConfirmOk() {
    // The caution comes first, so negative mode is not touched on a press of OK that is going to
    // be held back.
    if (LogarithmicCaution()) return false;
    GHSBNEG();
    return true;
}

bool FORMSET2A::CheckAndStoreFields() {
    // All fields are checked before any is stored, so a refusal leaves every stored number as it
    // was. The first bad field ends the check, and later ones are looked at on the next OK.
    if (!CheckField(1, kHueRange, GHSB)) return false;
    if (!CheckField(2, kCountRange, GCDLN)) return false;
    if (!CheckField(3, kSpacingRange, GCDLH)) return false;
    // The cast drops the fraction, so 4.7 is stored as 4. The range check has already ruled out
    // counts and spacings below 1.
    GHSB = static_cast<int32_t>(SVAR(text(1)->text()));
    GCDLN = static_cast<int32_t>(SVAR(text(2)->text()));
    GCDLH = static_cast<int32_t>(SVAR(text(3)->text()));
    GCA1 = GCA;
    GLDM1 = GLDM;
    return true;
}

// Sets each code as well as selecting its button, so the code is right whether or not Select runs
// the option's action. The color mode is the exception: Select(1) leaves it to GrayscaleAction,
// which may ask the user and be refused.
void FORMSET2A::ResetToDefaults() {
    Select(1);
    GCA = 1;
    Select(3);
    GBEER = 1;
    Select(10);
    GLL = 1;
    Select(12);
    GLDM = 1;
    Select(14);
    GLW = 1;
    Select(16);
    GSC = 1;
    Select(18);
    GSQ = 1;
    Select(20);
    GHSB = 25;
    text(1)->setText(QStringLiteral("25"));
    GCDLN = 4;
    text(2)->setText(QStringLiteral("4"));
    TTEXT();
}

// ---- The segment page and its dot-blot variant ----

SegmentPage::SegmentPage(const SegmentPageVariant& variant)
    : GelSetupPage(variant.className, variant.title), variant_(variant), topics_(SegmentPageHelpTopics(variant)) {
    HandlerTable h = frameHandlers();
    AddOptionHandlers(h, 17);
    h.insert(QStringLiteral("Text2_TextChange"), [this] { Text2_TextChange(); });
    h.insert(QStringLiteral("Text3_TextChange"), [this] { Text3_TextChange(); });
    BuildGelPage(588, 367, variant.designTitle, SegmentPageLayout(variant), h);
}

FORMSET2B::FORMSET2B() : SegmentPage(SegmentVariant()) {}
FORMSET2C::FORMSET2C() : SegmentPage(DotBlotVariant()) {}

// Options 1 to 15 are numbered as on the lane page, but there is no lane width group here, so GSC
// moves down to options 16 and 17.
void SegmentPage::OptionAction(int n) {
    switch (n) {
    case 1: GrayscaleAction(); return;
    case 2: HsbAction(); return;
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: GCA = n - 2; return;
    case 10: case 11: GBEER = n - 9; return;
    case 12: case 13: GLL = n - 11; return;
    case 14: case 15: GLDM = n - 13; TTEXT(); return;
    case 16: case 17: GSC = n - 15; return;
    default: return;
    }
}

// Field 2 counts columns and proposes the spacing in field 4 from the image width; field 3 counts
// rows and does the same for field 5 from the depth.
void SegmentPage::CountChangedAt(int count) {
    const bool columns = count == 2;
    // When a bad count is put back this returns false, and the nested change has already done the
    // work for the restored number.
    if (!CountChanged(count, columns ? GCDSN1 : GCDSN2, count + 2, columns ? iWidth : iDepth)) return;
    const float segments = SVAR(text(2)->text()) * SVAR(text(3)->text());
    // Exactly 200 passes quietly: 20 by 10 gives no message, 21 by 10 does. The caution only
    // informs, and the counts stay as typed.
    if (segments > kManySegments) {
        MBDUM = MsgBox(QStringLiteral("Caution: The Total Number of Defined Clone Segments is ") + myCStr(segments) +
                           QStringLiteral(". This Large Number of Segments may Cause the Drawing and Digitizing of "
                                          "these Segments to be Very Slow.") +
                           QChar(13) + QChar(13) +
                           QStringLiteral("You May Wish to Consider Selecting a Lower Number of Columns or Rows."),
                       48, QStringLiteral("Number of Segments"));
    }
}

void SegmentPage::Text2_TextChange() { CountChangedAt(2); }
void SegmentPage::Text3_TextChange() { CountChangedAt(3); }

void SegmentPage::TTEXT() {
    if (GCT == 2) EnableNamed({"Label1", "Text1"}, false);
    if (GCT == 3) EnableNamed({"Label1", "Text1"}, true);
    static const std::initializer_list<const char*> grid = {"Label2", "Text2", "Label3", "Text3",
                                                            "Label4", "Text4", "Label5", "Text5"};
    // Counts and spacings matter only for drawing method 2, so all four fields and their labels
    // switch together.
    if (GLDM == 1) EnableNamed(grid, false);
    if (GLDM == 2) EnableNamed(grid, true);
}

void SegmentPage::OpenPage() {
    if (GRS == 0) GRS = 1;
    if (MWC == 0) MWC = 1;
    // The variant supplies the addresses of its memory variables, which lets one class serve both
    // pages. They are read before the defaults, so a zero found there is replaced below.
    GCA = *variant_.gcaMemory;
    GLDM = *variant_.gldmMemory;
    if (GCA == 0 || GCA == 7) GCA = 2;
    const std::initializer_list<std::pair<int32_t*, int32_t>> defaults = {
        {&GBEER, 1}, {&GLL, 1},    {&GLDM, variant_.defaultDrawing}, {&GSC, 1},
        {&GHSB, 25}, {&GCDSN1, 4}, {&GCDSN2, variant_.defaultRows}};
    for (auto [value, def] : defaults)
        if (*value == 0) *value = def;
    // The page offers no choice of lane width, so a 2 left by the lane page is overwritten.
    GLW = 1;
    // Unlike the lane page, which does this only when DI is "G", this page takes the color mode
    // from the image at every opening.
    GCT = ImageColourTypeForSetup();
    if (GCT == 3 && PWARN1 == 0) Select(1);
    if (GCT == 2) Select(1);
    if (GCT == 3) Select(2);
    SelectFor(GCA, 3, 6);
    SelectFor(GBEER, 10, 2);
    SelectFor(GLL, 12, 2);
    SelectFor(GLDM, 14, 2);
    SelectFor(GSC, 16, 2);
    if (ImageColourTypeForSetup() == 2) {
        option(2)->setEnabled(false);
        control(QStringLiteral("Label1"))->setEnabled(false);
    }
    SetFieldText(1, GHSB);
    SetFieldText(2, GCDSN1);
    SetFieldText(3, GCDSN2);
    // Both spacings must be stored before either is used. They are written after the counts, whose
    // text changes would otherwise replace them with proposals.
    if (DEMOVAR1 >= 1 && DEMOVAR1 <= 3 && GCDSH > 0 && GCDSV > 0) {
        SetFieldText(4, GCDSH);
        SetFieldText(5, GCDSV);
    }
    TTEXT();
}

bool SegmentPage::ConfirmOk() {
    if (LogarithmicCaution()) return false;
    GHSBNEG();
    return true;
}

bool SegmentPage::CheckAndStoreFields() {
    if (!CheckField(1, kHueRange, GHSB)) return false;
    if (!CheckField(2, kCountRange, GCDSN1)) return false;
    if (!CheckField(3, kCountRange, GCDSN2)) return false;
    if (!CheckField(4, kSpacingRange, GCDSH)) return false;
    if (!CheckField(5, kSpacingRange, GCDSV)) return false;
    // The order must follow the field numbers: entry 0 takes field 1, and so on up to entry 4 for
    // field 5.
    int32_t* settings[5] = {&GHSB, &GCDSN1, &GCDSN2, &GCDSH, &GCDSV};
    for (int f = 1; f <= 5; ++f) *settings[f - 1] = static_cast<int32_t>(SVAR(text(f)->text()));
    *variant_.gcaMemory = GCA;
    *variant_.gldmMemory = GLDM;
    return true;
}

void SegmentPage::ResetToDefaults() {
    Select(1);
    GCA = 2;
    Select(4);
    GBEER = 1;
    Select(10);
    GLL = 1;
    Select(12);
    GLDM = variant_.defaultDrawing;
    // The option number is the drawing code plus 13, as in OptionAction, so code 2 is option 15.
    Select(variant_.defaultDrawing == 2 ? 15 : 14);
    GSC = 1;
    Select(16);
    GHSB = 25;
    text(1)->setText(QStringLiteral("25"));
    GCDSN1 = 4;
    text(2)->setText(QStringLiteral("4"));
    GCDSN2 = variant_.defaultRows;
    text(3)->setText(myCStr(variant_.defaultRows));
    // Needed at the end because selecting a button may not have run its action, and the enabled
    // fields must suit the restored modes.
    TTEXT();
}

}  // namespace pq
