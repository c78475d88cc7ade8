// The display test of the gel window's opening, fed the pixels that a
// 16-colour, a 256-grey and a full-colour display show of its test picture;
// and the box colours that follow from it.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "support/scripted_services.h"

#include <QImage>

#include <gtest/gtest.h>

namespace pq {
namespace {

QImage TestPicture() {
    const PictureHandle picture = FORMDIG2::instance().canvas(QStringLiteral("Picture3"))->Backdrop();
    return picture != nullptr ? picture->image() : QImage();
}

TEST(GelDisplayTest, SixteenColoursStopTwoHundredFiftySixGreysWarnFullColourPasses) {
    test::ScriptedServices services;
    FORMDIG2& w = FORMDIG2::instance();
    const QImage picture = TestPicture();
    ASSERT_EQ(picture.size(), QSize(10, 10));
    const struct {
        int depth;
        int gvga;
        bool passes;
        const char* title;  // nullptr: nothing shown
        int beeps;
    } cases[] = {
        {4, 1, false, "Screen Driver", 1},
        {8, 1, true, "Monitor Warning", 0},
        {24, 2, true, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        services.messages.clear();
        ResetBeepCount();
        EFLAG = 0;
        w.ReadDisplay = [&] { return FORMDIG2::ShownAtDepth(picture, c.depth); };
        EXPECT_EQ(w.TESTSCREEN(), c.passes);
        EXPECT_EQ(GVGA, c.gvga);
        EXPECT_EQ(EFLAG, c.passes ? 0 : 1);
        EXPECT_EQ(BeepCount(), c.beeps);
        if (c.title == nullptr) {
            EXPECT_TRUE(services.messages.isEmpty());
        } else {
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].title, c.title);
            EXPECT_EQ(services.messages[0].code, 16);
        }
    }
    EXPECT_EQ(DCOUNT, 9);
    w.ReadDisplay = nullptr;
    // Read from the window itself, this display shows full colour.
    EXPECT_TRUE(w.TESTSCREEN());
    EXPECT_EQ(GVGA, 2);
    EFLAG = 0;
}

TEST(GelDisplayTest, BoxColoursFollowTheDisplay) {
    FORMDIG2& w = FORMDIG2::instance();
    D2COL2 = 12;
    const struct {
        int gvga, gneg;
        uint32_t scol, scol2;
    } cases[] = {
        {1, 0, uint32_t(QBColor(0)), uint32_t(QBColor(15))},
        {1, 1, uint32_t(QBColor(15)), uint32_t(QBColor(0))},
        {2, 0, uint32_t(QBColor(12)), 0x800000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gvga * 10 + c.gneg);
        GVGA = c.gvga, GNEG = c.gneg;
        w.SetBoxColours();
        EXPECT_EQ(w.SCOL, c.scol);
        EXPECT_EQ(w.SCOL2, c.scol2);
    }
    // The colour panel's OK on a limited display also whitens the dragged
    // position line and leaves the blink colour.
    GVGA = 1, GNEG = 0;
    w.LCOL2 = 0x0000FF, w.SCOLB = 0x123456;
    w.SetBoxColours(true);
    EXPECT_EQ(w.LCOL2, uint32_t(QBColor(15)));
    EXPECT_EQ(w.SCOLB, 0x123456u);
    GVGA = 2;
}

}  // namespace
}  // namespace pq
