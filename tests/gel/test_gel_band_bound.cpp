// Gels of more bands than a gel's results hold: the pass stops at the bound
// with its own message, every band measured reaches the results table and
// the saved table, and the session goes on in the results stage.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "dataset/gel_table_file.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "gel_click.h"
#include "support/scripted_services.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace pq {
namespace {

// A positive grey gel of `lanes` lanes 21 pixels wide, 40 apart, each of
// `bands` bands of `rows` rows (grey 255 - 150) parted by as many rows of
// the background (grey 255 - 10).
struct ManyBandGel {
    int lanes, bands, rows;
    int Width() const { return 40 * lanes + 10; }
    int Height() const { return 2 * rows * bands + 40; }
    int LaneLeft(int lane) const { return 15 + 40 * (lane - 1); }
    int BandTop(int band) const { return 20 + 2 * rows * (band - 1); }
    QImage Draw() const {
        QImage image(Width(), Height(), QImage::Format_RGB32);
        image.fill(qRgb(245, 245, 245));
        for (int lane = 1; lane <= lanes; ++lane)
            for (int band = 1; band <= bands; ++band)
                for (int y = BandTop(band); y < BandTop(band) + rows; ++y)
                    for (int x = LaneLeft(lane) - 3; x <= LaneLeft(lane) + 23; ++x) image.setPixel(x, y, qRgb(105, 105, 105));
        return image;
    }
};

QString BandName(int lane, int band) { return QString::number(lane) + BandDot + QString::number(band); }

class GelBandBound : public ::testing::Test {
protected:
    void SetUp() override {
        GSM = 1, GSQ = 1, GLL = 1, GLW = 1, GNEG = 0, GCT = 2, GCA = 1, GBEER = 1, GRS = 1, GDELAY = 0, PGLP = 0;
        GTHRESH1 = 5, GTHRESH2 = 0.022f;
        TDINDEX = 0;
        const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                   0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int c = 0; c < 16; ++c) QBColor(c) = colours[c];
    }
    void TearDown() override { w.ChooseGelMode = nullptr; }

    // Opens the gel window on `gel` with a lane box over each of its lanes,
    // digitizes them, and runs `inProfile` once lane 1's peaks are found.
    void Open(const ManyBandGel& gel, const std::function<void()>& inProfile) {
        w.ChooseGelMode = [] {
            GSM = 1, GSQ = 1, GNEG = 0, GLL = 1, GCT = 2;
            DUMCT4 = 2;
            DHV2 = 0;
        };
        w.OpenOnPicture(std::make_shared<const Picture>(gel.Draw()), QStringLiteral("bands.png"), [&] {
            for (int i = 1; i <= gel.lanes; ++i) {
                GBOXL(i) = gel.LaneLeft(i), GBOXR(i) = GBOXL(i) + 20;
                GBOXT(i) = 10, GBOXB(i) = gel.Height() - 10;
                w.AddBoxControls(i);
            }
            DINDEX = gel.lanes + 1;
            test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, inProfile, 60000);
            w.DigitizeBoxes();
            EFLAG = 1;
        });
        DoEvents(0);
    }
    // A lane session on `gel`: each lane's bands as the search finds them
    // (their count in `found`), measured with the area button and left with
    // it, until the results stage; there `results` runs, and the main button
    // leaves.
    void LaneSession(const ManyBandGel& gel, const std::function<void()>& results) {
        Open(gel, [&] {
            QWidget* area = w.control(QStringLiteral("GTool2C1"));
            // A lane a round: a round that leaves the pass on the same lane
            // (a session that died under the clicks) fails the test and
            // leaves the window, and no more rounds run than the gel has
            // lanes.
            while (BINDEX != DINDEX && GCOUNT == 2 && !w.isClosed()) {
                if (static_cast<int>(found.size()) == gel.lanes) {
                    ADD_FAILURE() << "the pass is still on a lane after " << gel.lanes << " lanes\n" << Shown();
                    w._MNUEX_Action();
                    return;
                }
                const int32_t lane = BINDEX;
                found.push_back(w.PCOUNT);
                test::ClickOnControl(w, area);  // the band values
                if (GCOUNT == 2 && BINDEX != DINDEX) test::ClickOnControl(w, area);  // the next lane
                if (BINDEX == lane && GCOUNT == 2 && !w.isClosed()) {
                    ADD_FAILURE() << "the pass stayed on lane " << lane << " after its clicks\n" << Shown();
                    w._MNUEX_Action();
                    return;
                }
            }
            const auto inResults = [&] { return w.ResultsWaitDepth == 1; };
            test::ActWhen(inResults, [&] {
                reached = true;
                results();
                if (EFLAG != 1 && !w.isClosed()) w.Command1()->click();
            }, 60000);
        });
    }
    QStringList Titles() const {
        QStringList titles;
        for (const auto& m : services.messages) titles << m.title;
        return titles;
    }
    // Every message shown, for a failure's report.
    std::string Shown() const {
        QString all;
        for (const auto& m : services.messages) all += QLatin1Char('[') + m.title + QStringLiteral("] ") + m.text + QLatin1Char('\n');
        return all.toStdString();
    }

    FORMDIG2& w = FORMDIG2::instance();
    test::ScriptedServices services;
    std::vector<int> found;
    bool reached = false;
};

// 22 lanes of 50 bands: lanes 1 to 20 fill the 1000 bands; at lane 21, where
// band 1001 would be, the pass stops with its message, and the results hold
// all 1000 bands in the table and in the saved file.
TEST_F(GelBandBound, AGelOf1100BandsStopsAtBand1001AndKeepsTheThousandMeasured) {
    const ManyBandGel gel{22, 50, 4};
    QStringList table;
    LaneSession(gel, [&] {
        ASSERT_EQ(DINDEX, 1001);
        ASSERT_EQ(w.Grid2()->ListCount(), 1001);
        for (const int e : {1, 50, 51, 999, 1000}) {
            const QString name = BandName((e - 1) / 50 + 1, (e - 1) % 50 + 1);
            EXPECT_EQ(SEGNAME(e), name);
            EXPECT_EQ(w.Grid2()->Cell(e - 1, 0), name);
        }
        EXPECT_EQ(NPEAK(20), 50);
        EXPECT_EQ(NPEAK(21), 0);
        EXPECT_EQ(NPEAK(22), 0);
        SPV1 = SPV3 = 1;  // the columns chosen for the save: Pixel Total, Y Position
        table = GelTableLines(kTab);
    });
    ASSERT_TRUE(reached);
    EXPECT_EQ(found, std::vector<int>(20, 50));
    // The bound's own message, once, and no error report.
    ASSERT_EQ(Titles(), QStringList({"Band Limit"}));
    EXPECT_EQ(services.messages[0].text,
              "A Gel's Results Hold at Most 1000 Bands, and the 1000 Bands Measured Fill Them: Lanes 21 to 22 can "
              "not be Measured.\r\rEvery Band Measured is Kept in the Results.");
    EXPECT_EQ(services.messages[0].code, 48);
    // The saved table: a row for each of the 1000 bands, named, in order.
    QStringList names;
    for (const QString& line : table)
        if (line.contains(BandDot)) names << line.section(kTab, 0, 0);
    ASSERT_EQ(names.size(), 1000);
    EXPECT_EQ(names.first(), BandName(1, 1));
    EXPECT_EQ(names[50], BandName(2, 1));
    EXPECT_EQ(names.last(), BandName(20, 50));
    // The results stay after the gel window closed.
    EXPECT_EQ(DINDEX, 1001);
    EXPECT_EQ(SEGNAME(1000), BandName(20, 50));
}

// Backup from the results after the stop goes to lane 20, the last lane
// measured, with its bands; measured again, the pass stops at lane 21 as
// before and the results come again whole.
TEST_F(GelBandBound, BackupAfterTheStopGoesToTheLastLaneMeasured) {
    const ManyBandGel gel{22, 50, 4};
    int backAtLane = 0, backAtBand = 0, again = 0;
    LaneSession(gel, [&] {
        test::ActWhen([&] { return GCOUNT == 2 && w.PCOUNT > 0; }, [&] {
            backAtLane = BINDEX;
            backAtBand = PINDEX;
            test::ActWhen([&] { return w.ResultsWaitDepth == 2; }, [&] {
                again = DINDEX;
                w.Command1()->click();
            }, 60000);
            QWidget* area = w.control(QStringLiteral("GTool2C1"));
            test::ClickOnControl(w, area);  // the band values
            test::ClickOnControl(w, area);  // the next lane: the stop
        }, 60000);
        test::ClickOnControl(w, w.control(QStringLiteral("GTool3C5")));
    });
    ASSERT_TRUE(reached);
    EXPECT_EQ(backAtLane, 20);
    EXPECT_EQ(backAtBand, 950);
    EXPECT_EQ(again, 1001);
    EXPECT_EQ(Titles(), QStringList({"Band Limit", "Band Limit"})) << Shown();
    EXPECT_EQ(SEGNAME(1000), BandName(20, 50));
}

// 3 lanes of 400 bands: the search of lane 3 stops at band 1000, saying so;
// its 200 bands are measured and the pass ends past the last lane.
TEST_F(GelBandBound, ThreeLanesOf400BandsKeepTheFirst1000) {
    const ManyBandGel gel{3, 400, 3};
    LaneSession(gel, [&] {
        ASSERT_EQ(DINDEX, 1001);
        EXPECT_EQ(SEGNAME(400), BandName(1, 400));
        EXPECT_EQ(SEGNAME(801), BandName(3, 1));
        EXPECT_EQ(SEGNAME(1000), BandName(3, 200));
        EXPECT_EQ(NPEAK(3), 200);
        EXPECT_EQ(SEGCENT(1000), float(gel.BandTop(200)));
    });
    ASSERT_TRUE(reached);
    EXPECT_EQ(found, std::vector<int>({400, 400, 200}));
    ASSERT_EQ(Titles(), QStringList({"Band Limit"}));
    EXPECT_EQ(services.messages[0].text,
              "The Automatic Peak Search Stopped at Band 1000, the Most Bands a Gel's Results Hold; Peaks Further "
              "Along this Lane were not Sought.");
}

// A lane of 50 bands: the numbers on the lane strip stand clear of one
// another (even ones at the right end of their bands), and of the band
// values under the profile only those are shown that stand clear of the
// others in their row; the values stay whole in the band record.
TEST_F(GelBandBound, ALaneOf50BandsKeepsItsNumbersAndValuesLegible) {
    const ManyBandGel gel{1, 50, 4};
    bool checked = false;
    const auto bounds = [&](const char* name, int i) {
        const Record* r = w.element(QString::fromLatin1(name), i);
        return QRect(r->Left(), r->Top(), r->Width(), r->Height());
    };
    Open(gel, [&] {
        ASSERT_EQ(w.PCOUNT, 50);
        for (int i = 1; i <= 50; ++i) {
            ASSERT_TRUE(w.element("GLABEL2", i)->Visible());
            for (int j = 1; j < i; ++j)
                EXPECT_FALSE(bounds("GLABEL2", i).intersects(bounds("GLABEL2", j))) << i << " " << j;
            const QRect band = bounds("GSHAPE", i);
            EXPECT_EQ(bounds("GLABEL2", i).left(), i % 2 == 1 ? band.left() + 1
                                                              : band.right() - bounds("GLABEL2", i).width());
        }
        test::ClickOnControl(w, w.control(QStringLiteral("GTool2C1")));
        ASSERT_TRUE(w.BandValuesShown());
        std::vector<QRect> shown;
        for (int i = 1; i <= 50; ++i)
            if (w.element("GLABEL3", i)->Visible()) shown.push_back(bounds("GLABEL3", i));
        EXPECT_GE(shown.size(), 10u);
        EXPECT_LT(shown.size(), 50u);
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = 0; b < a; ++b)
                EXPECT_FALSE(shown[a].intersects(shown[b]) && std::abs(shown[a].top() - shown[b].top()) < 7)
                    << a << " " << b;
        EXPECT_FLOAT_EQ(SEGTOTA(50), SEGTOTA(1));
        EXPECT_GT(SEGTOTA(50), 0.0f);
        checked = true;
        w._MNUEX_Action();
    });
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace pq
