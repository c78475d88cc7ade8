// The demonstration window of the start-up. Until the animated demonstration
// is built, it shows what the program does and waits for Continue.
#pragma once

#include "platform/form.h"

namespace pq {

class FORMDEMO : public Form {
    Q_OBJECT
public:
    FORMDEMO();
    static FORMDEMO& instance() { return Instance<FORMDEMO>::get(); }
    static bool exists() { return Instance<FORMDEMO>::exists(); }

    void Command1_Action();

protected:
    void EventOpen() override;
};

}  // namespace pq
