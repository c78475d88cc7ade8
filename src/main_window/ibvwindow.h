// The input box: a prompt, an edit field with a default answer, OK and
// Cancel. Its open sequence waits for the answer; every window's Inputbox
// helper shows it through ShowInputBoxWindow().
#pragma once

#include "platform/form.h"

namespace pq {

class IBVwindow : public Form {
    Q_OBJECT
public:
    IBVwindow();
    static IBVwindow& instance() { return Instance<IBVwindow>::get(); }
    static bool exists() { return Instance<IBVwindow>::exists(); }

protected:
    void EventOpen() override;
};

// Creates the box, runs its open sequence (which returns once the user has
// answered) and closes it: the input box side of the Inputbox protocol.
void ShowIBVwindow();

}  // namespace pq
