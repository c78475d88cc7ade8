// The digitizing help window: opened beside the digitizer window, not modal;
// its "Exit Help" button closes it. Its topics come with the help system.
#pragma once

#include "platform/form.h"

namespace pq {

class FORMHELP1 : public Form {
    Q_OBJECT
public:
    FORMHELP1();
    static FORMHELP1& instance() { return Instance<FORMHELP1>::get(); }

    // Opened by the digitizer window while one of its steps may be waiting:
    // Exit Help then leaves the command code KK alone.
    void SetOpenedByDigitizer(bool on) { openedByDigitizer_ = on; }

    void HELPB1_Action();

private:
    bool openedByDigitizer_ = false;
};

}  // namespace pq
