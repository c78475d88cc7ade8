// The main window, from which every piece of work starts.
#pragma once

#include "common/window_helpers.h"
#include "platform/form.h"

namespace pq {

class FORMMAIN : public Form {
    Q_OBJECT
public:
    FORMMAIN();
    static FORMMAIN& instance() { return Instance<FORMMAIN>::get(); }

    const WindowHelpers& helpers() const { return helpers_; }

protected:
    void EventOpen() override;
    void EventClose() override;

private:
    WindowHelpers helpers_;
};

}  // namespace pq
