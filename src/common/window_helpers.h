// The helper set every window carries: number text, the cursor, the error
// report, the wait while minimised, the menu switches, the number text check
// and the caller's side of the input box. One implementation, set up per
// window with the few things in which the windows differ.
#pragma once

#include "common/globals.h"
#include "common/number_text.h"

#include <QString>
#include <QVariant>

#include <exception>
#include <functional>

namespace pq {

class Form;

struct WindowTraits {
    QString className;   // "FORMDIG"
    QString errorTitle;  // "PLOTQUARRY Digitize Error..."
    bool workWindow = false;      // DERROR sets EFLAG = 1
    bool clearsTFLAG = false;     // the gel window's DERROR clears TFLAG
    bool beepOnBadCharacter = true;  // the main window's check stays silent
    // Runs at the end of DERROR: turns the window's buttons and menus back on.
    std::function<void()> afterError;
    // Cursor codes beyond 0 and 11 (the gel window's); returns whether known.
    std::function<bool(int)> extraCursor;
    // Runs after the input box has closed (repaints the window's panels).
    std::function<void()> afterInputbox;
};

class WindowHelpers {
public:
    WindowHelpers(Form& form, WindowTraits traits);

    const WindowTraits& traits() const { return traits_; }
    QString tag() const { return QStringLiteral("ERROR (") + traits_.className + QStringLiteral(".DERROR)"); }

    QString myCStr(const QVariant& value) const { return pq::myCStr(value); }
    float SVAR(const QVariant& value) const { return pq::SVAR(value); }

    void MousePointer(int code) const;
    void DERROR() const;
    void TESTMIN() const;
    void MENUON() const { MenuCommand(1); }
    void MENUOFF() const { MenuCommand(2); }
    void MCHECKED() const { MenuCommand(3); }
    void MenuCommand(int code) const;
    void CVTESTC() const { NumberTextCheck(CC); }
    void CVTESTA() const { NumberTextCheck(AA); }
    QString Inputbox(const QString& prompt, const QString& title, const QString& defaultText) const;

    // Runs a handler's body; an error inside it is reported by DERROR and
    // does not leave the handler.
    template <class F>
    void Guarded(F&& body) const {
        try {
            body();
        } catch (...) {
            ReportError();
        }
    }

private:
    void NumberTextCheck(QString& text) const;
    void ReportError() const;

    Form& form_;
    WindowTraits traits_;
};

// Where a window's geometry is kept for the settings file: its state code
// (0 normal, 1 minimised, 2 maximised) and its client bounds.
struct StoredGeometry {
    int32_t& state;
    int32_t& left;
    int32_t& top;
    int32_t& width;
    int32_t& height;
};
// Keeps the window's state and, while it is in the normal state, its
// bounds; minimised or maximised, the bounds of its last normal state stay.
void StoreGeometry(const Form& window, const StoredGeometry& into);

// The input box window's side of the protocol: reads IBV1a..IBV7a and IBVMV,
// waits for KK 1 (OK) or 2 (Cancel) and stores the answer in IBV. Replaced
// by the real input box window at start-up; the stand-in asks through the
// services' text input.
void SetInputBoxWindow(std::function<void()> showAndWait);
void ShowInputBoxWindow();

// The caller's side of the protocol: fills the globals with the request and
// the caller's geometry, shows the box and returns its answer (empty after
// Cancel). An empty `callerClass` leaves IBVMV as it is, so the box keeps
// its own empty menu bar.
QString AskInputBox(const QString& prompt, const QString& title, const QString& defaultText, int width, int height,
                    int left, int top, const QString& callerClass);

// Whether the image stretched to the view (SSX x SSY) looks distorted: its
// shape and the view's differ by more than a factor of two (false where
// either size is 0).
bool ImageRatioDistorted();
// The "Image Width/Height Ratio" warning; returns the box's answer.
int ShowImageRatioWarning();

// Reports an error that no handler caught: a plain message box, then the
// program goes on.
void ReportUncaughtError(std::exception_ptr error);

}  // namespace pq
