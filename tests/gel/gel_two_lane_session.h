// Two-lane grey gels drawn from known bands, and the lane session set-up the
// gel window's session tests share.
#pragma once

#include "common/globals.h"
#include "common/globals_gel.h"
#include "gel/formdig2.h"
#include "platform/events.h"
#include "platform/picture/picture.h"
#include "support/scripted_services.h"

#include <QImage>

#include <gtest/gtest.h>

#include <span>

namespace pq::test {

struct GelBand {
    int lane, top, bottom, value;
};

// A positive grey gel 200 x 240: lane 1 spans x 15..55, lane 2 x 95..135, and a
// measured value v is drawn as grey 255 - v.
inline QImage DrawTwoLaneGel(int background, std::span<const GelBand> bands) {
    QImage image(200, 240, QImage::Format_RGB32);
    image.fill(qRgb(255 - background, 255 - background, 255 - background));
    for (const GelBand& b : bands)
        for (int y = b.top; y <= b.bottom; ++y)
            for (int x = b.lane == 1 ? 15 : 95; x <= (b.lane == 1 ? 55 : 135); ++x)
                image.setPixel(x, y, qRgb(255 - b.value, 255 - b.value, 255 - b.value));
    return image;
}

// Grey lanes on a positive image, linear intensity, no delay, default search,
// and no lanes kept from an earlier session (one on the same file name would
// otherwise be offered back).
inline void SetGreyLaneSettings() {
    GSM = 1, GSQ = 1, GLL = 1, GLW = 1, GNEG = 0, GCT = 2, GCA = 1, GBEER = 1, GRS = 1, GDELAY = 0;
    GTHRESH1 = 5, GTHRESH2 = 0.022f;
    TDINDEX = 0;
}

// What the mode chooser answers in these sessions: positive grey lanes.
inline void ChooseGreyLanes() {
    GSM = 1, GSQ = 1, GNEG = 0, GLL = 1, GCT = 2;
    DUMCT4 = 2;
    DHV2 = 0;
}

// Two lane boxes over the drawn lanes, as the user would draw them.
inline void AddTwoLaneBoxes(FORMDIG2& w) {
    const int boxes[2][4] = {{20, 10, 50, 230}, {100, 10, 130, 230}};
    for (int i = 1; i <= 2; ++i) {
        GBOXL(i) = boxes[i - 1][0], GBOXT(i) = boxes[i - 1][1];
        GBOXR(i) = boxes[i - 1][2], GBOXB(i) = boxes[i - 1][3];
        w.AddBoxControls(i);
    }
    DINDEX = 3;
}

// Opens the gel window on `gel` and lets its session run until the window has
// closed; a session that has not closed it after the waits' safety net (two
// minutes) fails the test.
inline void RunGelSessionOn(FORMDIG2& w, const QImage& gel, const QString& name) {
    w.OpenOnPicture(std::make_shared<const Picture>(gel), name);
    DoEvents(0);
    const auto gone = [] { return !Instance<FORMDIG2>::exists() || FORMDIG2::instance().isClosed(); };
    EXPECT_TRUE(WaitFor(gone)) << "the gel session did not end";
}

}  // namespace pq::test
