// The graph help window as far as the graph window needs it now: a movable
// modal window "Graph Help" that opens over the graph window and closes with
// its "Exit Help" button. Its topics come with the help system.
#pragma once

#include "platform/form.h"

namespace pq {

class FORMHELP3 : public Form {
    Q_OBJECT
public:
    FORMHELP3();
    static FORMHELP3& instance() { return Instance<FORMHELP3>::get(); }
    static bool exists() { return Instance<FORMHELP3>::exists(); }

    // "Exit Help": ends the help, turns the graph window's cursor blink back
    // on and closes the window.
    void HELPB1_Action();

protected:
    void EventOpen() override;
};

}  // namespace pq
