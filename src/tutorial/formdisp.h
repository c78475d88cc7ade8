// The welcome window: three start choices and a box to not show it again.
// It only records the choice (DISP, UNSTART = 88) and closes; the main
// window's start screen acts on it.
#pragma once

#include "platform/form.h"

#include <functional>

namespace pq {

class FORMDISP : public Form {
    Q_OBJECT
public:
    FORMDISP();
    static FORMDISP& instance() { return Instance<FORMDISP>::get(); }
    static bool exists() { return Instance<FORMDISP>::exists(); }

    void Choose(int choice);
    void Highlight(int choice);
    void Check1_Action();
    void DUNLOAD();
    int highlighted() const { return highlighted_; }

    // Runs once the window has closed: its opener takes the choice up.
    std::function<void()> AfterClose;

protected:
    void EventOpen() override;
    bool EventKeyDown(int key, const QString& text) override;

private:
    int highlighted_ = 1;
    bool escaped_ = false;
};

}  // namespace pq
