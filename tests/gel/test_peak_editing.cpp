// Editing a lane's peaks by hand, end to end through the mouse on the
// profile graph and the lane strip: adding with renumbering and its
// refusals, deleting one peak or all, dragging a peak end and releasing it,
// the common baseline, Undo and Backup, and a lane's peaks restored after a
// resize. The gel is drawn here with four known bands in lane 1.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/engine/results_files.h"
#include "gel/formdig2.h"
#include "gel/formdig2_menu.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/text_file.h"
#include "gel_click.h"
#include "gel_two_lane_session.h"
#include "support/scripted_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QAction>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace pq {
namespace {

constexpr int kPeakEditBackground = 10;

const test::GelBand kPeakEditBands[] = {{1, 40, 50, 120}, {1, 90, 100, 150}, {1, 140, 150, 100},
                                        {1, 190, 200, 180}, {2, 100, 119, 200}};

class PeakEditing : public ::testing::Test {
protected:
    void SetUp() override {
        fileroot = QCoreApplication::applicationDirPath() + "/";
        test::SetGreyLaneSettings();
        DUMCT18 = 0, KK = 0;
        const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                   0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int c = 0; c < 16; ++c) QBColor(c) = colours[c];
        QBColor(23) = 0xE1E1E1;
        D2COL3 = 12, D2COL4 = 13, D2COL5 = 9;
        picture = std::make_shared<const Picture>(test::DrawTwoLaneGel(kPeakEditBackground, kPeakEditBands));
    }
    void TearDown() override { w.ChooseGelMode = nullptr; }

    // Runs `body` on lane 1 of the profile stage once its four peaks are found.
    void OnLaneOne(const std::function<void()>& body) {
        bool ran = false;
        w.ChooseGelMode = test::ChooseGreyLanes;
        w.OpenOnPicture(picture, QStringLiteral("lanes.png"), [&] {
            test::AddTwoLaneBoxes(w);
            test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
                ran = true;
                if (w.PCOUNT == 4)
                    body();
                else
                    ADD_FAILURE() << "peaks found: " << w.PCOUNT;
                if (!w.isClosed()) w._MNUEX_Action();
            }, 20000);
            w.DigitizeBoxes();
            EFLAG = 1;
        });
        DoEvents(0);
        EXPECT_TRUE(ran);
    }

    // The session's passes as the open sequence runs them, until it ends.
    void RunPasses() {
        do {
            w.PCXFULL();
            w.DIGSET();
        } while (EFLAG == 0 && !w.isClosed());
    }

    Canvas* graph() const { return w.canvas("Picture2"); }
    Canvas* strip() const { return w.canvas("ImageControl2"); }
    void press(QWidget* on, QPoint p, bool control = false) {
        services.buttons = Qt::LeftButton;
        services.modifiers = control ? Qt::ControlModifier : Qt::NoModifier;
        QTest::mousePress(on, Qt::LeftButton, services.modifiers, p);
    }
    void release(QWidget* on, QPoint p) {
        services.buttons = Qt::NoButton;
        QTest::mouseRelease(on, Qt::LeftButton, services.modifiers, p);
        services.modifiers = Qt::NoModifier;
    }
    // Answers the next add/delete prompt with a press on the profile graph.
    void answerPrompt(QPoint p, bool control = false) {
        test::ActWhen([] { return DUMCT18 == 1; }, [this, p, control] {
            press(graph(), p, control);
            release(graph(), p);
        });
    }
    void escPrompt() {
        test::ActWhen([] { return DUMCT18 == 1; }, [this] { QTest::keyClick(&w, Qt::Key_Escape); });
    }
    // Peak i's baseline ends in graph pixels, as its line shows them.
    QLine ends(int i) const {
        const Record* line = w.element("GLINE1", i);
        const int gx = ControlLeft(graph()), gy = ControlTop(graph());
        return QLine(line->X1() - gx, line->Y1() - gy, line->X2() - gx, line->Y2() - gy);
    }
    uint32_t parity(int i) const { return uint32_t(QBColor(i % 2 == 1 ? D2COL3 : D2COL4)); }
    void expectNumbered() const {
        for (int i = 1; i <= w.PCOUNT; ++i) {
            EXPECT_EQ(w.element("GLABEL1", i)->Caption(), QString::number(i));
            EXPECT_EQ(w.element("GLABEL2", i)->Caption(), QString::number(i));
            EXPECT_EQ(w.element("GLINE1", i)->BorderColor(), parity(i)) << "peak " << i;
            EXPECT_EQ(w.element("GLABEL1", i)->TextColor(), parity(i)) << "peak " << i;
        }
        EXPECT_EQ(w.element("GLINE1", w.PCOUNT + 1), nullptr);
    }

    FORMDIG2& w = FORMDIG2::instance();
    test::ScriptedServices services;
    PictureHandle picture;
};

TEST_F(PeakEditing, AddingRenumbersAndRefusesCrowdedOrTakenPlaces) {
    OnLaneOne([&] {
        const QLine first = ends(1), second = ends(2);
        const int axisTop = ControlTop(w.label("GLAB1")) - ControlTop(graph());
        // A press before the first peak: the new peak 1 from 0 to x + 10.
        answerPrompt(QPoint(5, 30));
        w.GTool2C2_Action();
        ASSERT_EQ(w.PCOUNT, 5);
        EXPECT_EQ(ends(1), QLine(0, 30, 15, 30));
        EXPECT_EQ(ends(2), first);
        EXPECT_EQ(ends(3), second);
        EXPECT_EQ(w.PDEL, 0);
        expectNumbered();
        EXPECT_TRUE(services.messages.isEmpty());
        EXPECT_EQ(DUMCT18, 0);
        EXPECT_TRUE(w.control("GTool2C2")->isEnabled());
        EXPECT_EQ(w.bevel("GTool2C1")->Icon(), w.canvas("Imagetool21")->Backdrop());

        // Peaks 3 and 4 two pixels apart; peak 4 ends well before the next.
        w.GL1X2(3) = w.GL1X1(4) - 2;
        w.GLINEADJ(3);
        struct Case {
            QPoint at;
            bool escape;
            const char* title;
            const char* text;
        };
        const int between = ends(3).x2() + 1;
        const Case cases[] = {
            {QPoint(between, 30), false, "Peak Spacing", "Not Enough Room Between Peaks 3 and 4"},
            {QPoint(ends(2).x1() + 2, 30), false, "Peak Location", "Peak is already present at that location."},
            {QPoint(between, axisTop + 1), false, nullptr, nullptr},  // below the axis label's top
            {QPoint(between, 30), true, nullptr, nullptr},            // Esc
        };
        for (const Case& c : cases) {
            services.messages.clear();
            if (c.escape)
                escPrompt();
            else
                answerPrompt(c.at);
            w.GTool2C2_Action();
            EXPECT_EQ(w.PCOUNT, 5) << c.at.x();
            if (c.title == nullptr) {
                EXPECT_TRUE(services.messages.isEmpty());
            } else {
                ASSERT_EQ(services.messages.size(), 1);
                EXPECT_EQ(services.messages[0].title, c.title);
                EXPECT_EQ(services.messages[0].text, c.text);
                EXPECT_EQ(services.messages[0].code, 64);
            }
            EXPECT_EQ(KK, 0.0f);
            EXPECT_EQ(DUMCT18, 0);
        }

        // The flat peak arrays full: the add is refused with a message.
        NPEAK(2) = 2500 - w.PCOUNT;
        services.messages.clear();
        answerPrompt(QPoint(ends(5).x2() + 4, 30));
        w.GTool2C2_Action();
        EXPECT_EQ(w.PCOUNT, 5);
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].title, "Peak Limit");
        NPEAK(2) = 0;

        // After the last peak: the new peak 6 starts right of peak 5's end.
        // The lane advance (Return) while the prompt waits leaves the lane alone.
        const int last = ends(5).x2();
        test::ActWhen([] { return DUMCT18 == 1; }, [&] { w.GTool2C1_Action(); });
        answerPrompt(QPoint(last + 4, 40));
        w.GTool2C2_Action();
        ASSERT_EQ(w.PCOUNT, 6);
        EXPECT_EQ(ends(6), QLine(last + 1, 40, std::min(last + 14, graph()->width()), 40));
        EXPECT_FALSE(w.BandValuesShown());
        EXPECT_EQ(PINDEX, 0);
        expectNumbered();
        // Stored with the lane: the flat arrays hold its six peaks.
        w.GTool2C1_Action();
        EXPECT_EQ(NPEAK(1), 6);
        EXPECT_FLOAT_EQ(NPEAKX2(1), 15 / w.PSW);
    });
}

TEST_F(PeakEditing, DeletingOnePeakOrAll) {
    OnLaneOne([&] {
        const QLine third = ends(3), fourth = ends(4);
        answerPrompt(QPoint((ends(2).x1() + ends(2).x2()) / 2, 20));
        w.GTool2C3_Action();
        ASSERT_EQ(w.PCOUNT, 3);
        EXPECT_EQ(w.PDEL, 2);
        EXPECT_EQ(ends(2), third);
        EXPECT_EQ(ends(3), fourth);
        expectNumbered();
        for (const char* name : {"GSHAPE", "GLABEL3", "GBOX1B", "GSHAPEL4"}) EXPECT_EQ(w.element(name, 4), nullptr);

        // A press below the axis label's top deletes nothing; Control deletes
        // every peak.
        const int axisTop = ControlTop(w.label("GLAB1")) - ControlTop(graph());
        answerPrompt(QPoint((ends(1).x1() + ends(1).x2()) / 2, axisTop + 2));
        w.GTool2C3_Action();
        EXPECT_EQ(w.PCOUNT, 3);
        answerPrompt(QPoint(3, 3), true);
        w.GTool2C3_Action();
        EXPECT_EQ(w.PCOUNT, 0);
        EXPECT_EQ(w.element("GLINE1", 1), nullptr);
        // No peaks: no prompt.
        w.GTool2C3_Action();
        EXPECT_EQ(DUMCT18, 0);
        EXPECT_TRUE(services.messages.isEmpty());
    });
}

TEST_F(PeakEditing, DraggingAnEndChangesTheBandValueAndUndoKeepsTheEdit) {
    OnLaneOne([&] {
        w.GTool2C1_Action();  // band values of the found peaks
        const float found = SEGTOTA(1);
        const QPointF bandStart = w.GraphPoint(45, kPeakEditBackground * 30.0f);
        w.GTool2C1a_Action();  // Undo
        EXPECT_FALSE(w.BandValuesShown());
        EXPECT_EQ(PINDEX, 0);

        // Peak 1's first end picked on its inner side and dragged to row 45
        // on the background level: the rows 40..44 of the band are cut off.
        const QPoint from(ends(1).x1() + 1, ends(1).y1());
        const QPoint to(qRound(bandStart.x()), qRound(bandStart.y()));
        press(graph(), from);
        EXPECT_EQ(w.XV, "11");
        EXPECT_EQ(w.element("GLINE1", 1)->BorderColor(), uint32_t(QBColor(D2COL5)));
        EXPECT_EQ(w.element("GLINE1", 2)->BorderColor(), parity(2));
        QTest::mouseMove(graph(), QPoint((from.x() + to.x()) / 2, to.y()));
        QTest::mouseMove(graph(), to);
        EXPECT_EQ(ends(1).p1(), to);
        const QString readout = w.Command1()->text();
        EXPECT_TRUE(readout.startsWith("(45,")) << readout.toStdString();
        // Past the peak's own second end: refused, the end stays.
        QTest::mouseMove(graph(), QPoint(ends(1).x2() + 3, to.y()));
        EXPECT_EQ(ends(1).p1(), to);
        release(graph(), to);
        EXPECT_TRUE(w.XV.isEmpty());
        EXPECT_EQ(w.Command1()->text(), "Lane 1 of 2");
        EXPECT_EQ(w.element("GLINE1", 1)->BorderColor(), parity(1));

        w.GTool2C1_Action();
        EXPECT_EQ(PINDEX, 4) << "the bands land at the same offsets again";
        const float cut = SEGTOTA(1);
        const float perRow = float((120 - kPeakEditBackground) * 30);
        EXPECT_LT(cut, found);
        EXPECT_NEAR(cut, perRow * 6, perRow) << "rows 45..50 of the band";
        // Undo and integrate again: the edited peak gives the same value.
        w.GTool2C1a_Action();
        w.GTool2C1_Action();
        EXPECT_EQ(SEGTOTA(1), cut);

        // Lane 2, then Backup: lane 1 comes back with its edited end.
        w.GTool2C1_Action();
        ASSERT_EQ(BINDEX, 2);
        w.GTool2C1a_Action();
        ASSERT_EQ(BINDEX, 1);
        EXPECT_EQ(PINDEX, 0);
        EXPECT_EQ(ends(1).p1(), to);
    });
}

TEST_F(PeakEditing, AnAddedPeakLeavesTheCurveWholeAndItsNumberFollowsItsEnds) {
    OnLaneOne([&] {
        // + Add Peak clicked, then a press high over the bare ground between bands 2 and 3.
        const int x = ends(2).x2() + 25;
        answerPrompt(QPoint(x, 60));
        test::ClickOnControl(w, w.control("GTool2C2"));
        ASSERT_EQ(w.PCOUNT, 5);
        ASSERT_EQ(ends(3), QLine(x - 10, 60, x + 10, 60));
        // Its ends dragged down onto the ground level.
        const int ground = qRound(w.GraphPoint(0, kPeakEditBackground * 30.0f).y());
        for (const QPoint& end : {QPoint(x - 10, 60), QPoint(x + 10, 60)}) {
            const QPoint inner(end.x() + (end.x() < x ? 1 : -1), end.y());
            press(graph(), inner);
            ASSERT_FALSE(w.XV.isEmpty());
            QTest::mouseMove(graph(), QPoint(end.x(), (end.y() + ground) / 2));
            QTest::mouseMove(graph(), QPoint(end.x(), ground));
            release(graph(), QPoint(end.x(), ground));
        }
        EXPECT_EQ(ends(3), QLine(x - 10, ground, x + 10, ground));
        const Record* number = w.element("GLABEL1", 3);
        EXPECT_EQ(number->Top() - ControlTop(graph()), ground - number->Height()) << "not left at the click height";
        // The curve shows across both limit lines of the new peak.
        DoEvents(20);
        const QImage shown = graph()->grab().toImage();
        for (const char* limit : {"GLINE1A", "GLINE1B"}) {
            const int lx = w.element(limit, 3)->X1() - ControlLeft(graph());
            EXPECT_EQ(shown.pixel(lx, ground) & 0xFFFFFF, uint32_t(QBColor(1)) & 0xFFFFFF) << limit;
        }
    });
}

TEST_F(PeakEditing, APressedPeakLabelIsDisabledAndPicksNothing) {
    OnLaneOne([&] {
        // The number on the lane strip lies on its band's top edge: pressed,
        // it is disabled and the edge is not picked.
        const Record* stripNumber = w.element("GLABEL2", 1);
        const QPoint onNumber(stripNumber->Left() + 2 - ControlLeft(strip()), stripNumber->Top() + 1 - ControlTop(strip()));
        w.XV.clear();
        press(strip(), onNumber);
        release(strip(), onNumber);
        EXPECT_FALSE(stripNumber->Enabled());
        EXPECT_TRUE(w.XV.isEmpty());
        // Disabled, it lets the next press through to the edge beneath.
        press(strip(), onNumber);
        EXPECT_EQ(w.XV, "11");
        release(strip(), onNumber);
        // A press on the profile graph enables every peak label again.
        press(graph(), QPoint(2, 2));
        release(graph(), QPoint(2, 2));
        EXPECT_TRUE(stripNumber->Enabled());
    });
}

TEST_F(PeakEditing, LaneStripEdgeFollowsThePointerWithinItsNeighbours) {
    OnLaneOne([&] {
        const Record* band = w.element("GSHAPE", 2);
        const int sy = ControlTop(strip());
        const int bottom = band->Top() - sy + band->Height();
        const int nextTop = w.element("GSHAPE", 3)->Top() - sy;
        press(strip(), QPoint(5, bottom - 1));
        EXPECT_EQ(w.XV, "22");
        QTest::mouseMove(strip(), QPoint(5, bottom + 4));
        EXPECT_EQ(DUMCT17, 1);
        EXPECT_FLOAT_EQ(w.GL1X2(2), float((bottom + 4) * double(w.PSW) / strip()->height()));
        const float kept = w.GL1X2(2);
        QTest::mouseMove(strip(), QPoint(5, nextTop));  // onto the next marker's top: refused
        EXPECT_EQ(DUMCT17, 0);
        EXPECT_EQ(w.GL1X2(2), kept);
        release(strip(), QPoint(5, nextTop));
        EXPECT_EQ(DUMCT18, 0);
        EXPECT_TRUE(w.XV.isEmpty());
    });
}

TEST_F(PeakEditing, CommonBaselineAndItsRange) {
    OnLaneOne([&] {
        const float yOf0 = w.PSH - ((0 - w.YMIN) / w.YDIF) * w.PSH;
        for (const char* refused : {"-5", "1e39"}) {
            services.messages.clear();
            services.inputAnswers.enqueue(QString(refused));
            w.GTool2C5_Action();
            ASSERT_EQ(services.messages.size(), 1) << refused;
            EXPECT_EQ(services.messages[0].text, "Baseline Value Must be Between 0 and" + w.myCStr(w.YMAX));
            EXPECT_NE(w.GL1Y1(1), yOf0);
        }
        services.inputAnswers.enqueue(QString("0"));
        w.GTool2C5_Action();
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(w.GL1Y1(i), yOf0);
            EXPECT_EQ(w.GL1Y2(i), yOf0);
            EXPECT_EQ(ends(i).y1(), WholePixels(yOf0));
        }
    });
}

TEST_F(PeakEditing, AnAddedPeakComesBackScaledAfterAResize) {
    OnLaneOne([&] {
        answerPrompt(QPoint(5, 30));
        w.GTool2C2_Action();
        ASSERT_EQ(w.PCOUNT, 5);
        const float psw = w.PSW, psh = w.PSH;
        w.GTool2C1_Action();
        w.GTool2C1_Action();  // lane 2
        ASSERT_EQ(BINDEX, 2);
        w.SetSize(w.Width() + 160, w.Height() + 60);
        w.REDRAW();
        ASSERT_NE(w.PSW, psw);
        w.GTool2C1a_Action();  // Backup to lane 1
        ASSERT_EQ(w.PCOUNT, 5);
        EXPECT_FLOAT_EQ(w.GL1X2(1), 15 / psw * w.PSW);
        EXPECT_FLOAT_EQ(w.GL1Y1(1), 30 / psh * w.PSH);
        EXPECT_EQ(ends(1).x2(), WholePixels(15 / psw * w.PSW));
        expectNumbered();
    });
}

TEST_F(PeakEditing, BackupFromTheFirstLaneLeavesForBoxDrawingWithoutStoredPeaks) {
    OnLaneOne([&] {
        EXPECT_EQ(TDINDEX, 3) << "the lanes were kept when digitizing began";
        w.GTool2C1a_Action();
        EXPECT_EQ(GCOUNT, 0);
        EXPECT_EQ(DINDEX, 3) << "the same two lanes";
        EXPECT_EQ(TDINDEX, 0) << "the copy is used up: nothing is offered back";
        EXPECT_EQ(TGBOXL(1), 0);
        EXPECT_EQ(NPEAK(1), 0);
        EXPECT_EQ(NPEAK2(1), 0);
        EXPECT_EQ(NPEAKX1(1), 0.0f);
        EXPECT_EQ(w.element("ISHAPEL1", 1), nullptr);
        EXPECT_EQ(w.element("GLINE1", 1), nullptr);
    });
}

TEST_F(PeakEditing, BackupClickedOnTheFirstLaneGoesBackToDrawingTheSameLanes) {
    auto click = [this](const char* name) { test::ClickOnControl(w, w.control(name)); };
    auto drawingWaits = [] { return GCOUNT == 0 && DROI == 1 && KK == 0; };
    bool backedUp = false, drawing = false;
    w.ChooseGelMode = test::ChooseGreyLanes;
    w.OpenOnPicture(picture, QStringLiteral("lanes.png"), [&] {
        test::AddTwoLaneBoxes(w);
        test::ActWhen(drawingWaits, [&] { click("Command1"); });
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
            backedUp = true;
            click("GTool2C1a");
        }, 20000);
        // The profile stage gives way; the next pass draws boxes again.
        test::ActWhen([&] { return backedUp && drawingWaits(); }, [&] {
            drawing = true;
            EXPECT_EQ(w.passDepth(), 1) << "the new pass is not nested in the old one";
            EXPECT_TRUE(w.ImageControl1()->isVisible());
            EXPECT_TRUE(w.Grid1()->isVisible());
            for (const char* gone : {"Picture2", "ImageControl2", "Image1", "Picture1"})
                EXPECT_FALSE(w.control(gone)->isVisible()) << gone;
            EXPECT_EQ(w.Command1()->text(), "Digitize");
            EXPECT_TRUE(w.Command1()->isEnabled());
            EXPECT_EQ(DINDEX, 3);
            EXPECT_EQ(w.Grid1()->ListCount(), 2);
            EXPECT_TRUE(w.element("ShapeL1", 1)->Visible());
            EXPECT_TRUE(w.SLABEL2(2)->Visible());
            EXPECT_TRUE(w.Grid1()->Selected(0));
            EXPECT_EQ(GBOXL(2), 100);
            EXPECT_TRUE(FORMDIG2_menu().item("MNUOPT").Enabled());
            w._MNUEX_Action();
        }, 20000);
        RunPasses();
    });
    DoEvents(0);
    EXPECT_TRUE(drawing);
}

// The pale tints of the background share under each band, by the peak's
// colour code; a code outside the four schemes keeps its own colour there.
TEST_F(PeakEditing, TheBackgroundUnderABandTakesThePaleTintOfItsColour) {
    OnLaneOne([&] {
        const struct {
            int odd, even;
            uint32_t oddTint, evenTint;
        } schemes[] = {{12, 13, 0xFFE1E1, 0xFFE1FF}, {9, 11, 0xE1E1FF, 0xD2FFFF}, {10, 14, 0xE1FFE1, 0xFFFFD2},
                       {0, 8, 0xDCDCDC, 0xEBEBEB},   {5, 6, 0x800080, 0x808000}};
        for (const auto& scheme : schemes) {
            SCOPED_TRACE(testing::Message() << "colours " << scheme.odd << ", " << scheme.even);
            D2COL3 = scheme.odd, D2COL4 = scheme.even;
            test::ClickOnControl(w, w.control("GTool2C1"));  // band values
            ASSERT_TRUE(w.BandValuesShown());
            // The profile points of rows 45 (band 1) and 95 (band 2), just
            // under the baseline, which lies on the ground level.
            const int row[] = {45, 95};
            for (int peak = 1; peak <= 2; ++peak) {
                const int x = WholePixels(w.GraphPoint(float(row[peak - 1]), 0).x());
                const int below = WholePixels(w.PSH) + 1;
                ASSERT_LT(WholePixels(w.GraphPoint(float(row[peak - 1]), kPeakEditBackground * 30.0f).y()), below);
                EXPECT_EQ(graph()->Pixel(x, below) & 0xFFFFFF, peak == 1 ? scheme.oddTint : scheme.evenTint)
                    << "peak " << peak;
            }
            test::ClickOnControl(w, w.control("GTool2C1a"));  // Undo
            ASSERT_FALSE(w.BandValuesShown());
        }
    });
}

// A baseline dragged under the plotting area shades into the label row:
// the band label's place is cleared to white before the label shows there.
TEST_F(PeakEditing, ABaselineUnderTheGraphClearsItsBandLabelsPlace) {
    OnLaneOne([&] {
        const int low = WholePixels(w.PSH) + 12;
        const QPoint inner[] = {{ends(1).x1() + 1, ends(1).y1()}, {ends(1).x2() - 1, ends(1).y2()}};
        for (int end = 0; end < 2; ++end) {
            const QPoint to(end == 0 ? ends(1).x1() : ends(1).x2(), low);
            press(graph(), inner[end]);
            ASSERT_FALSE(w.XV.isEmpty());
            QTest::mouseMove(graph(), QPoint(to.x(), (inner[end].y() + low) / 2));
            QTest::mouseMove(graph(), to);
            release(graph(), to);
        }
        ASSERT_EQ(ends(1).y1(), low);
        ASSERT_EQ(ends(1).y2(), low);
        test::ClickOnControl(w, w.control("GTool2C1"));  // band values
        ASSERT_TRUE(w.BandValuesShown());
        const Record* label = w.element("GLABEL3", 1);
        ASSERT_TRUE(label->Visible());
        const int x = WholePixels(w.GraphPoint(45, 0).x());
        const int left = label->Left() - ControlLeft(graph()), top = WholePixels(w.PSH) + 6;
        ASSERT_GE(x, left - 1);
        ASSERT_LE(x, left + label->Width());
        // The band's own colour runs down to the baseline, but not through
        // the label's place.
        EXPECT_EQ(graph()->Pixel(x, top - 3) & 0xFFFFFF, parity(1) & 0xFFFFFF);
        for (int y = top - 1; y <= std::min(top + label->Height(), low); ++y)
            EXPECT_EQ(graph()->Pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << "row " << y;
    });
}

// While the profiles are shown only Help and Exit are usable: Options is
// off in the menu bar and Ctrl+L (load positions) does nothing, so the
// stage goes on to the results with the lanes it has.
TEST_F(PeakEditing, TheProfileStageLeavesOptionsOffAndIgnoresLoadPositions) {
    QTemporaryDir dir;
    const QString three = dir.filePath(QStringLiteral("three.txt"));
    ASSERT_TRUE(WriteTextLines(three, PositionsFileLines({{"1", 20, 50, 10, 230, 0, 0},
                                                          {"2", 100, 130, 10, 230, 0, 0},
                                                          {"3", 150, 180, 10, 230, 0, 0}})));
    const auto options = [this]() -> QAction* {
        for (QAction* a : w.menuBarWidget()->actions())
            if (a->text() == QLatin1String("&Options")) return a;
        return nullptr;
    };
    auto click = [this](const char* name) { test::ClickOnControl(w, w.control(name)); };
    bool profiles = false, results = false;
    w.ChooseGelMode = test::ChooseGreyLanes;
    w.OpenOnPicture(picture, QStringLiteral("lanes.png"), [&] {
        test::AddTwoLaneBoxes(w);
        test::ActWhen([] { return GCOUNT == 0 && DROI == 1 && KK == 0; }, [&] {
            // While boxes are drawn the key opens the load dialog (cancelled here).
            services.fileAnswers.enqueue(QString());
            QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
            EXPECT_EQ(services.fileRequests.size(), 1);
            click("Command1");
        });
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
            profiles = true;
            EXPECT_FALSE(FORMDIG2_menu().item("MNUOPT").Enabled());
            EXPECT_TRUE(FORMDIG2_menu().item("MNUHELP").Enabled());
            EXPECT_TRUE(FORMDIG2_menu().item("MNUEXIT").Enabled());
            ASSERT_NE(options(), nullptr);
            EXPECT_FALSE(options()->isEnabled());
            services.fileAnswers.enqueue(three);
            QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
            EXPECT_EQ(services.fileRequests.size(), 1) << "no dialog";
            services.fileAnswers.clear();
            EXPECT_EQ(DINDEX, 3);
            EXPECT_EQ(BINDEX, 1);
            for (int n = 0; n < 8 && GCOUNT == 2 && BINDEX != DINDEX; ++n) click("GTool2C1");
            EXPECT_EQ(BINDEX, DINDEX);
        }, 20000);
        test::ActWhen([&] { return profiles && w.ResultsWaitDepth == 1; }, [&] {
            results = true;
            EXPECT_EQ(GCOUNT, 3);
            EXPECT_EQ(DINDEX, PINDEX + 1);
            EXPECT_TRUE(FORMDIG2_menu().item("MNUOPT").Enabled());
            w._MNUEX_Action();
        }, 20000);
        RunPasses();
    });
    DoEvents(0);
    EXPECT_TRUE(profiles);
    EXPECT_TRUE(results);
}

TEST_F(PeakEditing, LookAtTheEditedProfile) {
    const QString shots = qEnvironmentVariable("PQ_GEL_LOOK");
    if (shots.isEmpty()) GTEST_SKIP() << "set PQ_GEL_LOOK to a folder to look at the window";
    QDir().mkpath(shots);
    OnLaneOne([&] {
        answerPrompt(QPoint(ends(2).x2() + 25, 60));
        w.GTool2C2_Action();
        answerPrompt(QPoint((ends(4).x1() + ends(4).x2()) / 2, 20));
        w.GTool2C3_Action();
        DoEvents(200);
        w.grab().save(shots + "/peaks_added_deleted.png");
        services.inputAnswers.enqueue(QString("1500"));
        w.GTool2C5_Action();
        DoEvents(200);
        w.grab().save(shots + "/peaks_baseline.png");
        w.GTool2C1_Action();
        DoEvents(200);
        w.grab().save(shots + "/peaks_values.png");
    });
}

}  // namespace
}  // namespace pq
