// Edit, insert and delete points in the graph window, and the undo of a delete.
#include "formgraph_fixture.h"

#include "graph/engine/click_values.h"
#include "graph/formgraph_menu.h"
#include "graph/graph_view.h"
#include "platform/menus.h"

#include <QCoreApplication>
#include <QTest>

#include <vector>

namespace pq::test {
namespace {

class GraphPointEditTest : public FormGraphTest {
protected:
    GraphPointEditTest() {
        GIM = 1;
        SLOG = 0;
        PEXIT = "N";
        XP3 = YP3 = 0.0f, UNDOHELD = false;
    }

    // Points 1..n at x = 10 i, y = i.
    static void Line(int n) {
        NUM = n;
        for (int i = 1; i <= n; ++i) {
            XTT(i) = float(10 * i);
            YTT(i) = float(i);
        }
    }

    // Runs `command` with the cursors placed; answers the edit panel with
    // the texts (OK) or Cancel when `ok` is false.
    void Run(const char* command, int curs, int lcp, int rcp, const char* x = nullptr, const char* y = nullptr,
             bool ok = true, float slog = 1) {
        RunSession([=](FORMGRAPH& w) {
            SLOG = slog;
            CURS = curs;
            LCP = float(lcp);
            RCP = float(rcp);
            if (x) {
                ActWhen([&w] { return w.panel("PANEDIT")->isVisible(); },
                        [=, &w] {
                            w.field("EDITT1")->setText(x);
                            w.field("EDITT2")->setText(y);
                            w.push(ok ? "EDITC1" : "EDITC2")->click();
                        });
            }
            w.RunCommand(command);
        });
    }

    static std::vector<float> Xs() { return std::vector<float>(XTT.data() + 1, XTT.data() + 1 + NUM); }
};

TEST_F(GraphPointEditTest, EditByValueStoresOrRefuses) {
    struct Case {
        float slog;
        const char* x;
        const char* y;
        bool ok;
        bool stored;
        const char* message;
    };
    const Case cases[] = {
        {1, "1e3", "-2", true, true, nullptr},
        {1, "", "", true, true, nullptr},
        {2, "-5", "2", true, true, nullptr},
        {2, "5", "0", true, false, "Log Error: Y Value Must be Greater than Zero..."},
        {3, "-5", "2", true, false, "Log Error: X Value Must be Greater than Zero..."},
        {4, "-5", "-2", true, false, "Log Error: X and Y Values Must be Greater than Zero..."},
        {1, "7", "8", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SetData(20);
        const float x3 = XTT(3), y3 = YTT(3);
        PEXIT = "N";
        services.messages.clear();
        Run("Command3_Action", 1, 3, 10, c.x, c.y, c.ok, c.slog);
        EXPECT_EQ(NUM, 20);
        EXPECT_EQ(XTT(3), c.stored ? SVAR(QString(c.x)) : x3) << c.x;
        EXPECT_EQ(YTT(3), c.stored ? SVAR(QString(c.y)) : y3) << c.y;
        EXPECT_EQ(PEXIT, c.stored ? "Y" : "N");
        if (c.message) {
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].text, c.message);
            EXPECT_EQ(services.messages[0].title, "Log Error");
        } else {
            EXPECT_TRUE(services.messages.isEmpty());
        }
        EXPECT_TRUE(FORMGRAPH::instance().Command(3)->isEnabled() || !Instance<FORMGRAPH>::exists());
    }
}

TEST_F(GraphPointEditTest, ClickValuesOnLinearAndLogAxes) {
    // Linear 0..100 by 0..50 on a 424 x 251 canvas: the far corners.
    ClickedValues v = ClickValues(1, 0, 100, 0, 50, 424, 0, 424, 251);
    EXPECT_EQ(v.x, 100);
    EXPECT_EQ(v.y, 50);
    v = ClickValues(1, 0, 100, 0, 50, 0, 251, 424, 251);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    // Log x 1..1000: the middle is the square root of 1000.
    v = ClickValues(3, 1, 1000, 0, 50, 212, 0, 424, 251);
    EXPECT_NEAR(v.x, 31.6228f, 1e-3);
    // High to low: the left edge is XMIN.
    v = ClickValues(1, 100, 0, 0, 50, 0, 100, 424, 251);
    EXPECT_EQ(v.x, 100);
}

TEST_F(GraphPointEditTest, EditAndInsertByMouseTakeTheClickAndAPressElsewhereCancels) {
    Line(10);
    GIM = 2;
    RunSession([](FORMGRAPH& w) {
        CURS = 2;
        LCP = 2;
        RCP = 5;
        XMIN = 0, XMAX = 100, YMIN = 0, YMAX = 50;
        ActWhen([] { return DUMCT17 == 1; }, [&w] { w.view().Picture1_MouseDown(GX2 + 1, GY1 + 1); });
        w.RunCommand("Command3_Action");
        EXPECT_EQ(XTT(5), 100);
        EXPECT_EQ(YTT(5), 50);
        ActWhen([] { return DUMCT17 == 1; }, [&w] { w.view().Event_MouseDown(3, 3); });
        w.RunCommand("Command4_Action");
        EXPECT_EQ(NUM, 10);
        EXPECT_EQ(w.bevel("Panel3D4")->Caption(), "Messages:");
        EXPECT_TRUE(w.Command(4)->isEnabled());
        ActWhen([] { return DUMCT17 == 1; }, [&w] { w.view().Picture1_MouseDown(GX1 + 1, GY2 + 1); });
        w.RunCommand("Command4_Action");
        EXPECT_EQ(NUM, 11);
        EXPECT_EQ(RCP, 6);
        EXPECT_EQ(XTT(6), 0);
        EXPECT_EQ(YTT(6), 0);
        EXPECT_EQ(XTT(7), 60);
    });
    EXPECT_EQ(PEXIT, "Y");
}

TEST_F(GraphPointEditTest, InsertDeleteAndUndoMoveTheCursors) {
    struct Case {
        int curs, lcp, rcp;
        const char* command;
        int num, lcpAfter, rcpAfter;
        std::vector<float> xs;
    };
    const std::vector<Case> cases = {
        {1, 2, 4, "Command5_Action", 4, 2, 3, {10, 30, 40, 50}},
        {2, 2, 4, "Command5_Action", 4, 2, 3, {10, 20, 30, 50}},
        {2, 5, 5, "Command5_Action", 5, 5, 5, {10, 20, 30, 40, 50}},  // both on one point: nothing
        {1, 3, 3, "Command4_Action", 6, 4, 4, {10, 20, 30, 7, 40, 50}},
        {2, 3, 3, "Command4_Action", 6, 3, 4, {10, 20, 30, 7, 40, 50}},
        {2, 1, 5, "Command4_Action", 6, 1, 6, {10, 20, 30, 40, 50, 7}},
    };
    for (const Case& c : cases) {
        Line(5);
        const bool insert = QString(c.command) == "Command4_Action";
        Run(c.command, c.curs, c.lcp, c.rcp, insert ? "7" : nullptr, "8");
        EXPECT_EQ(NUM, c.num) << c.command << c.curs;
        EXPECT_EQ(Xs(), c.xs) << c.command << c.curs;
        EXPECT_EQ(LCP, c.lcpAfter) << c.command << c.curs;
        EXPECT_EQ(RCP, c.rcpAfter) << c.command << c.curs;
    }
}

TEST_F(GraphPointEditTest, UndoPutsBackOnlyADeletedPointAndOnlyOnce) {
    Line(5);
    RunSession([](FORMGRAPH& w) {
        MenuModel& menus = FORMGRAPH_menu();
        EXPECT_FALSE(menus.item("MNUUNDEL").Enabled());
        w.RunCommand("MNUUNDEL_Action");  // nothing deleted yet
        EXPECT_EQ(NUM, 5);
        CURS = 1;
        LCP = 2;
        RCP = 4;
        w.RunCommand("Command5_Action");
        EXPECT_TRUE(menus.item("MNUUNDEL").Enabled());
        w.RunCommand("MNUUNDEL_Action");
        EXPECT_FALSE(menus.item("MNUUNDEL").Enabled());
        // Left cursor: the point comes back one place later.
        EXPECT_EQ(Xs(), (std::vector<float>{10, 30, 20, 40, 50}));
        EXPECT_EQ(LCP, 3);
        // The menu code that ends erase mode turns the item on; no point comes twice.
        MENUVAR = 5;
        w.RefreshMenus();
        w.RunCommand("MNUUNDEL_Action");
        EXPECT_EQ(NUM, 5);
    });
}

// The point held for undo belongs to the data it was deleted from: neither
// a later opening of the window on other data (with the undo item turned on
// again by the end of erase mode) nor a smoothing that replaced the data
// puts it back.
TEST_F(GraphPointEditTest, NoDeletedPointComesBackIntoOtherData) {
    fileroot = QCoreApplication::applicationDirPath() + "/";
    services.messageAnswers.enqueue(6);  // replace the data with the smoothed ones
    // The menu command of a shortcut runs once the key's own event is
    // through: the events pending then are processed once.
    const auto undo = [](FORMGRAPH& w) {
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        DoEventsOnce();
    };
    const auto deleteSecond = [](FORMGRAPH& w) {
        QTest::keyClick(&w, Qt::Key_Right);  // the left cursor onto point 2
        ASSERT_EQ(LCP, 2);
        QTest::mouseClick(w.Command(5), Qt::LeftButton);
    };
    Line(5);
    RunSession([&](FORMGRAPH& w) {
        deleteSecond(w);
        EXPECT_EQ(Xs(), (std::vector<float>{10, 30, 40, 50}));
        // Within its own data the undo puts it back (after the left cursor's
        // point); deleted again, it is held when the window closes.
        undo(w);
        EXPECT_EQ(Xs(), (std::vector<float>{10, 30, 20, 40, 50}));
        QTest::mouseClick(w.Command(5), Qt::LeftButton);
        EXPECT_EQ(Xs(), (std::vector<float>{10, 30, 40, 50}));
        EXPECT_EQ(QPointF(XP3, YP3), QPointF(20, 2));
    });
    NUM = 3;
    for (int i = 1; i <= 3; ++i) XTT(i) = float(100 * i), YTT(i) = float(6 + i);
    RunSession([&](FORMGRAPH& w) {
        QTest::mouseClick(w.Command(6), Qt::LeftButton);  // Erase Data
        QTest::mouseClick(w.Command(6), Qt::LeftButton);  // Stop Erase
        undo(w);
        EXPECT_EQ(Xs(), (std::vector<float>{100, 200, 300}));
    });
    // Deleted, then the data smoothed: the undo has nothing to give.
    Line(6);
    RunSession([&](FORMGRAPH& w) {
        deleteSecond(w);
        ASSERT_EQ(NUM, 5);
        EXPECT_TRUE(FORMGRAPH_menu().item("MNUUNDEL").Enabled());
        ActWhen([&w] { return w.panel("PANSMOOTH")->isVisible(); },
                [&w] {
                    QTest::mouseClick(w.radio("SMOOTHB1"), Qt::LeftButton, {}, {5, 5});
                    QTest::mouseClick(w.push("Command18"), Qt::LeftButton);
                });
        QTest::mouseClick(w.Command(8), Qt::LeftButton);
        ASSERT_EQ(NUM, 1);
        EXPECT_FALSE(FORMGRAPH_menu().item("MNUUNDEL").Enabled());
        undo(w);
        EXPECT_EQ(NUM, 1);
    });
}

// The eraser takes the only point; then Edit Point and Erase Data refuse the
// empty data set with one and the same caution.
TEST_F(GraphPointEditTest, EditPointOnAnErasedDataSetGivesTheEraserCaution) {
    Line(1);
    RunSession([this](FORMGRAPH& w) {
        QTest::mouseClick(w.Command(6), Qt::LeftButton);  // Erase Data
        GraphView::Transform(XTT(1), YTT(1), XP, YP);
        const QPoint point{int(XP), int(YP)};
        // From beside the point onto it: the box comes with a real move,
        // wherever the pointer was left before.
        QTest::mouseMove(w.Picture1(), point + QPoint(30, 30));
        QTest::mouseMove(w.Picture1(), point);
        QTest::mouseClick(w.Picture1(), Qt::LeftButton, {}, point);
        ASSERT_EQ(NUM, 0);
        QTest::mouseClick(w.Command(6), Qt::LeftButton);  // Stop Erase
        services.messages.clear();
        QTest::mouseClick(w.Command(3), Qt::LeftButton);  // Edit Point
        QTest::mouseClick(w.Command(6), Qt::LeftButton);  // Erase Data
    });
    ASSERT_EQ(services.messages.size(), 2);
    for (const auto& m : services.messages) {
        EXPECT_EQ(m.text, "No Digitized Data Points in Memory...");
        EXPECT_EQ(m.code, 48);
        EXPECT_EQ(m.title, "No Data");
    }
    EXPECT_EQ(NUM, 0);
}

TEST_F(GraphPointEditTest, FullAndEmptyDataSets) {
    // Undo into a full data set is refused like Insert.
    Line(5);
    RunSession([](FORMGRAPH& w) {
        CURS = 1;
        LCP = 1;
        RCP = 5;
        w.RunCommand("Command5_Action");
        NUM = MNUM;
        w.RunCommand("MNUUNDEL_Action");
        EXPECT_EQ(NUM, MNUM);
        w.RunCommand("Command4_Action");  // no panel, nothing
        EXPECT_EQ(NUM, MNUM);
        NUM = 4;
    });
    // Empty: Edit says so; Insert stores the first point.
    RunSession([this](FORMGRAPH& w) {
        NUM = 0;
        LCP = 7;
        RCP = 9;
        CURS = 1;
        w.RunCommand("Command3_Action");
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, "No Digitized Data Points in Memory...");
        ActWhen([&w] { return w.panel("PANEDIT")->isVisible(); },
                [&w] {
                    w.field("EDITT1")->setText("3");
                    w.field("EDITT2")->setText("4");
                    w.push("EDITC1")->click();
                });
        w.RunCommand("Command4_Action");
        EXPECT_EQ(NUM, 1);
        EXPECT_EQ(XTT(1), 3);
        EXPECT_EQ(YTT(1), 4);
        EXPECT_EQ(LCP, 1);
        EXPECT_EQ(RCP, 1);
    });
}

}  // namespace
}  // namespace pq::test
