// The welcome window: three start choices as picture buttons and a box to
// not show it again. It only records the choice (DISP, UNSTART = 88) and
// closes; the main window's start screen acts on it.
#pragma once

#include "common/window_helpers.h"
#include "platform/form.h"

#include <functional>

namespace pq {

class Canvas;

class FORMDISP : public Form {
    Q_OBJECT
public:
    FORMDISP();
    static FORMDISP& instance() { return Instance<FORMDISP>::get(); }
    static bool exists() { return Instance<FORMDISP>::exists(); }

    // Choice k (1 to 3): a click, and the pointer moving over its button.
    void Command3D_Action(int k);
    void Command3D_MouseMove(int k);
    void Check1_Action();
    bool Image5_MouseDown();
    // The closing step.
    void DUNLOAD();

    void MousePointer(int code) const { helpers_.MousePointer(code); }
    Canvas* canvas(const QString& name) const;

    // Runs once the window has closed: its opener takes the choice up.
    std::function<void()> AfterClose;

protected:
    void EventOpen() override;
    bool EventKeyDown(int key, const QString& text) override;
    // A choice's drawn label answers the pointer as its button does.
    bool EventMouseDown(int x, int y) override;
    void EventMouseUp(int x, int y) override;
    void EventMouseMove(int x, int y) override;

private:
    void Report(const QString& tag);
    // The choice whose label lies at (x, y) in window pixels, 0 for none.
    static int ChoiceAt(int x, int y);

    int pressedChoice_ = 0;

    WindowHelpers helpers_;
};

}  // namespace pq
