#include "tutorial/formdisp.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "platform/controls.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace pq {
namespace {

// Every way of leaving the welcome window records the choice and closes it.
TEST(FORMDISP, EveryWayOutRecordsTheChoice) {
    struct Case {
        const char* name;
        int storedChoice;
        std::function<void(FORMDISP&)> leave;
        int expected;
    };
    const Case cases[] = {
        {"Return takes the pre-selected choice", 2, [](FORMDISP& w) { QTest::keyClick(&w, Qt::Key_Return); }, 2},
        {"no stored choice pre-selects 1", 0, [](FORMDISP& w) { QTest::keyClick(&w, Qt::Key_Return); }, 1},
        {"Escape chooses 3", 1, [](FORMDISP& w) { QTest::keyClick(&w, Qt::Key_Escape); }, 3},
        {"a click", 1, [](FORMDISP& w) { w.controlAs<PushButton>("Command3D2")->click(); }, 2},
        {"ticking the box closes with 13", 1,
         [](FORMDISP& w) { w.controlAs<QCheckBox>("Check1")->click(); }, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DISP = c.storedChoice;
        UNSTART = 0;
        DHV2 = 6;
        FORMDISP& w = FORMDISP::instance();
        w.Show();
        c.leave(w);
        EXPECT_EQ(DISP, c.expected);
        EXPECT_EQ(UNSTART, 88);
        EXPECT_EQ(DHV2, 0);
        EXPECT_FALSE(FORMDISP::exists());
    }
}

}  // namespace
}  // namespace pq
