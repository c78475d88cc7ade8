// The shared input box answered from a queue in tests, recording what each
// question offered.
#pragma once

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/window_helpers.h"

#include <QQueue>
#include <QStringList>

#include <optional>

#include <gtest/gtest.h>

namespace pq::test {

struct InputBoxScript {
    QQueue<std::optional<QString>> answers;
    QStringList prompts, titles, defaults;
    InputBoxScript() {
        SetInputBoxWindow([this] {
            prompts << IBV1a;
            titles << IBV2a;
            defaults << IBV3a;
            std::optional<QString> a;
            if (answers.isEmpty()) ADD_FAILURE() << "unexpected question: " << IBV1a.toStdString();
            else a = answers.dequeue();
            KK = a ? 1.0f : 2.0f;
            IBV = a.value_or(QString());
            IBFLAG = 1;
        });
    }
    ~InputBoxScript() { SetInputBoxWindow(nullptr); }
};

}  // namespace pq::test
