/*
 * Gives windows their shared behaviour: cursor changes, error reports, waiting while minimised,
 * checking typed numbers and asking for a line of text. What differs between windows comes from
 * the traits handed to WindowHelpers, including optional callbacks that are tested before they are
 * called. Much of the state passes through global variables; the input box in particular receives
 * its prompt and returns its answer that way. The window that shows the input box can be replaced,
 * with a plain line input as the fallback.
 */
#include "common/window_helpers.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/resets.h"
#include "platform/services.h"

namespace pq {

WindowHelpers::WindowHelpers(Form& form, WindowTraits traits) : form_(form), traits_(std::move(traits)) {}

// Codes other than 0 and 11 are left to the window's own callback. MousePointerV records the code
// even when no callback exists and the cursor stays as it was.
void WindowHelpers::MousePointer(int code) const {
    if (code == 0) SetAppCursor(CursorShape::Arrow);
    else if (code == 11) SetAppCursor(CursorShape::Wait);
    else if (traits_.extraCursor) traits_.extraCursor(code);
    MousePointerV = code;
}

// EFLAG is raised before the message appears, so a TESTMIN loop that is still waiting ends. The
// cursor returns to the arrow first, so that the message is not shown under a wait cursor.
void WindowHelpers::DERROR() const {
    if (traits_.workWindow) {
        EFLAG = 1;
        if (traits_.clearsTFLAG) TFLAG = 0;
    }
    MousePointer(0);
    CC = traits_.errorTitle + QChar(13) + QChar(13) + tag();
    MBDUM = MsgBox(CC, 16, tag());
    if (traits_.afterError) traits_.afterError();
}

void WindowHelpers::ReportError() const {
    try {
        DERROR();
    } catch (...) {
        // A failure in the report itself goes to the application's handler.
        ReportUncaughtError(std::current_exception());
    }
}

// Holds the caller until the window is usable again, handling events in the meantime so that the
// user can restore it. An error that sets EFLAG to 1 during those events ends the wait too.
void WindowHelpers::TESTMIN() const {
    Guarded([&] {
        auto minimised = [&] { return form_.Width() == 0 || form_.Height() == 0 || form_.WindowState() == 1; };
        while (minimised() && EFLAG != 1) DoEvents(10);
    });
}

void WindowHelpers::MenuCommand(int code) const {
    MENUVAR = code;
    form_.RefreshMenus();
}

// Rejects a text by replacing it with "EXIT", which callers have to test for. Only the characters
// are checked, not their order, so "1-2E" passes, as does an empty text. With NUMFOR 1, "1,5"
// stays and "1.5" becomes "EXIT".
void WindowHelpers::NumberTextCheck(QString& text) const {
    Guarded([&] {
        static const QString allowed = QStringLiteral("0123456789.,+-E ");
        for (I = 1; I <= text.size(); ++I) {
            // Upper case lets a small "e" pass as the exponent mark.
            BB = text.mid(I - 1, 1).toUpper();
            if (!allowed.contains(BB)) {
                if (traits_.beepOnBadCharacter) Beep();
                text = QStringLiteral("EXIT");
                return;
            }
            if (NUMFOR == 0 && BB == QLatin1String(",")) {
                MBDUM = MsgBox(QStringLiteral("The operating system is currently in standard format. When using "
                                              "standard number formats, use periods (not commas) for decimal points."),
                               48, QStringLiteral("Number Format Error"));
                text = QStringLiteral("EXIT");
                return;
            }
            if (NUMFOR == 1 && BB == QLatin1String(".")) {
                MBDUM = MsgBox(QStringLiteral("The operating system is currently in international format. When using "
                                              "international number formats, use commas (not periods) for decimal "
                                              "points."),
                               48, QStringLiteral("Number Format Error"));
                text = QStringLiteral("EXIT");
                return;
            }
        }
    });
}

QString WindowHelpers::Inputbox(const QString& prompt, const QString& title, const QString& defaultText) const {
    // The answer is taken before the callback runs, so nothing the callback does to the input box
    // globals can change it.
    const QString answer = AskInputBox(prompt, title, defaultText, form_.Width(), form_.Height(), form_.Left(),
                                       form_.Top(), traits_.className);
    if (traits_.afterInputbox) traits_.afterInputbox();
    return answer;
}

QString AskInputBox(const QString& prompt, const QString& title, const QString& defaultText, int width, int height,
                    int left, int top, const QString& callerClass) {
    IBV1a = prompt;
    IBV2a = title;
    IBV3a = defaultText;
    IBV4a = width;
    IBV5a = height;
    IBV6a = left;
    IBV7a = top;
    // Without a caller class, IBVMV keeps its earlier value.
    if (!callerClass.isEmpty()) IBVMV = callerClass;
    // Must not return before the user has answered, because IBV is read right after it.
    ShowInputBoxWindow();
    KK = 0;
    return IBV;
}

namespace {

// Until the input box window is installed: the same protocol through the
// services' line input.
void StandInInputBox() {
    IBVMV.clear();
    KK = 0;
    const std::optional<QString> answer = services().inputText(IBV1a, IBV2a, IBV3a);
    // 1 stands for an accepted answer and 2 for a cancelled one. AskInputBox resets KK afterwards,
    // so its callers see a cancelled input as an empty text.
    KK = answer.has_value() ? 1.0f : 2.0f;
    // With ELFLAG at 1 the answer is dropped, and IBV and IBFLAG keep their values.
    if (ELFLAG == 1) return;
    if (KK == 1) IBV = *answer;
    else IBV.clear();
    IBFLAG = 1;
}

// The static sits inside the function so that it is set up on first use, whatever the order in
// which other static objects are initialised.
std::function<void()>& InputBoxWindow() {
    static std::function<void()> show = StandInInputBox;
    return show;
}

}  // namespace

void StoreGeometry(const Form& window, const StoredGeometry& into) {
    into.state = window.WindowState();
    // Position and size are taken in the normal state alone; a minimised or maximised window keeps
    // the ones stored earlier.
    if (into.state != 0) return;
    into.left = window.Left();
    into.top = window.Top();
    into.width = window.Width();
    into.height = window.Height();
}

void SetInputBoxWindow(std::function<void()> showAndWait) {
    InputBoxWindow() = showAndWait ? std::move(showAndWait) : std::function<void()>(StandInInputBox);
}

void ShowInputBoxWindow() { InputBoxWindow()(); }
const bool kResetInputBoxWindow = RegisterReset([] { SetInputBoxWindow(nullptr); });

// Compares the window's shape with the image's. A window of 800 by 600 and an image 3000 wide and
// 1000 deep give 1.333 * 0.333 = 0.44, which is distorted; exactly 0.5 or 2 is not. A zero divisor
// counts as not distorted.
bool ImageRatioDistorted() {
    if (SSY == 0 || iWidth == 0) return false;
    const double r = (static_cast<double>(SSX) / SSY) * (static_cast<double>(iDepth) / iWidth);
    return r < 0.5 || r > 2;
}

int ShowImageRatioWarning() {
    return MsgBox(QStringLiteral("The Width/Height Ratio of this Image Will Cause the Image to Appear Distorted when "
                                 "Stretched to Fit the Main Window. This will not Affect the Quality of the Digitized "
                                 "Data (which is Extracted from the Original Image).") +
                      kCr + kCr +
                      QStringLiteral("This Stretching Effect can be Reduced by Either Resizing the Main Digitizing "
                                     "Window or by Scanning and Saving the Original Image in a More Square Shape."),
                  64, QStringLiteral("Image Width/Height Ratio"));
}

void ReportUncaughtError(std::exception_ptr error) {
    QString text = QStringLiteral("An Unhandled General Application Error has Occurred!");
    try {
        // Rethrowing is how the type behind the pointer is found. A null pointer or another type
        // keeps the general text.
        if (error) std::rethrow_exception(error);
    } catch (const OutOfBoundsError&) {
        text = QStringLiteral("An OutOfBounds Exception Error has occurred!");
    } catch (...) {
    }
    // This is the last stop for an error, so a failure of the message box itself is swallowed
    // here.
    try {
        MBDUM = MsgBox(text, 0, QString());
    } catch (...) {
    }
}

}  // namespace pq
