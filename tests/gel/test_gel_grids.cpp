// The gel window's tables as a user reads them: the positions table and the
// results grid hold their widest values whole, and the results grid's Expand
// and Reduce, chosen from the Options menu with the mouse, show one row more
// or one fewer on a 96-dot blot; leaving a standard curve view by Escape or
// by its button gives the results view back alike.
#include "common/text_signs.h"
#include "gel_pointer_fixture.h"
#include "support/layout_check.h"
#include "support/scripted_services.h"

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

namespace pq {
namespace {

// The widest values the tables hold: a position or size of an image 32000
// pixels a side, and a label of column or lane 100, row or band 100.
const QString kWidestPosition = QStringLiteral("31999");
const QString kWidestLabel = QStringLiteral("100") + BandDot + QStringLiteral("100");

// Every box of the positions table at the widest position and size.
void WidestBoxes() {
    for (int32_t i = 1; i < DINDEX; ++i) {
        GBOXL(i) = GBOXT(i) = 0;
        GBOXR(i) = GBOXB(i) = 31999;
        GBOXV1(i) = GBOXV2(i) = 100;
        SEGNAME(i) = kWidestLabel;
    }
}

// Rows of the table whose whole height is in view.
int RowsInView(const ListBox* grid) {
    int rows = 0;
    for (int r = 0; r < grid->ListCount(); ++r) {
        const int top = grid->rowViewportPosition(r);
        if (top >= 0 && top + grid->rowHeight(r) <= grid->viewport()->height()) ++rows;
    }
    return rows;
}

QString Plain(const QString& caption) { return QString(caption).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0); }

QAction* ActionIn(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* a : actions)
        if (Plain(a->text()) == caption) return a;
    return nullptr;
}

// Opens the menus of `path` from the window's menu bar and clicks its last
// item, each with the mouse at the item's place.
void ChooseWithTheMouse(FORMDIG2& w, const QStringList& path) {
    auto* bar = qobject_cast<QMenuBar*>(w.menuBarWidget());
    ASSERT_NE(bar, nullptr);
    QAction* item = ActionIn(bar->actions(), path.first());
    ASSERT_NE(item, nullptr) << path.first().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
    for (int k = 1; k < path.size(); ++k) {
        QMenu* menu = item->menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(test::WaitFor([menu] { return menu->isVisible(); })) << path[k - 1].toStdString();
        item = ActionIn(menu->actions(), path[k]);
        ASSERT_NE(item, nullptr) << path[k].toStdString();
        ASSERT_TRUE(item->isVisible() && item->isEnabled()) << path[k].toStdString();
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    }
}

class GelGrids : public test::GelPointer {
protected:
    void TearDown() override { DHEIGHT3 = 0; }
};

TEST_F(GelGrids, ThePositionsTableShowsTheWidestPositionsAndLabelsWhole) {
    Session([&](FORMDIG2& w) {
        ListBox* grid = w.Grid1();
        // 24 boxes: more than the table shows, so its scroll bar takes room.
        DINDEX = 25;
        while (grid->ListCount() < 24) grid->AddRow();
        for (const int32_t mode : {1, 2}) {
            SCOPED_TRACE(mode);
            GSM = mode;
            WidestBoxes();
            for (int32_t i = 1; i < DINDEX; ++i) w.GDRAWGRID1(i);
            DoEvents(0);
            ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
            EXPECT_EQ(grid->Cell(23, 0), mode == 1 ? QStringLiteral("24") : kWidestLabel);
            EXPECT_EQ(grid->Cell(23, 4), kWidestPosition);
            test::ExpectCaptionsFit(w);
            // The table is drawn smaller only as far as it must.
            EXPECT_GE(grid->CellFont().pixelSize(), grid->font().pixelSize() - kMostShrink);
        }
        // Positions of a gel of ordinary size are drawn at the table's size.
        for (int32_t i = 1; i < DINDEX; ++i) GBOXR(i) = GBOXB(i) = 2960;
        grid->DeleteAllRows();
        while (grid->ListCount() < 24) grid->AddRow();
        GSM = 1;
        for (int32_t i = 1; i < DINDEX; ++i) w.GDRAWGRID1(i);
        DoEvents(0);
        EXPECT_EQ(grid->CellFont(), grid->font());
        test::ExpectCaptionsFit(w);
        grid->DeleteAllRows();
        DINDEX = 1;
    });
}

// A clone of 12 x 10 segments dragged on a 4000 x 3000 gel: 120 rows of
// four-digit positions, three-digit sizes and labels up to "12·10" share the
// table's width with its scroll bar. Then the widest values such a clone
// holds, on a gel of the largest side: positions of five digits, sizes of
// four.
TEST_F(GelGrids, ATwelveByTenCloneShowsItsPositionsWhole) {
    Session(
        [&](FORMDIG2& w) {
            ListBox* grid = w.Grid1();
            GLDM = 2, GCDSN1 = 12, GCDSN2 = 10, GCDSH = 307, GCDSV = 272;
            drag({7, 8}, {28, 23});
            ASSERT_EQ(DINDEX, 121);
            ASSERT_EQ(grid->ListCount(), 120);
            DoEvents(0);
            ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
            EXPECT_EQ(grid->Cell(119, 0), QStringLiteral("12") + BandDot + QStringLiteral("10"));
            EXPECT_EQ(grid->Cell(119, 1).size(), 4);
            EXPECT_EQ(grid->Cell(119, 3).size(), 3);
            test::ExpectCaptionsFit(w);
            for (int32_t i = 1; i < DINDEX; ++i) {
                GBOXL(i) = 29333, GBOXR(i) = 31999;
                GBOXT(i) = 28799, GBOXB(i) = 31998;
                w.GDRAWGRID1(i);
            }
            DoEvents(0);
            EXPECT_EQ(grid->Cell(119, 1), QStringLiteral("29333"));
            EXPECT_EQ(grid->Cell(119, 4), QStringLiteral("3199"));
            test::ExpectCaptionsFit(w);
            EXPECT_GE(grid->CellFont().pixelSize(), grid->font().pixelSize() - kMostShrink);
        },
        fixture::DrawGelPicture({4000, 3000}, 12));
}

// A blot of 12 x 8 dots measured as segments, then `results` in the results
// stage; the main button leaves after it.
class DotBlotResults : public GelGrids {
protected:
    void Run(const std::function<void(FORMDIG2&)>& results) {
        FORMDIG2& w = FORMDIG2::instance();
        reached = false;
        Session([&](FORMDIG2&) {
            GSM = 3;
            for (int32_t r = 0, i = 1; r < 8; ++r)
                for (int32_t c = 0; c < 12; ++c, ++i) {
                    GBOXL(i) = 4 + 19 * c, GBOXT(i) = 4 + 19 * r;
                    GBOXR(i) = GBOXL(i) + 14, GBOXB(i) = GBOXT(i) + 14;
                    w.AddBoxControls(i);
                }
            DINDEX = 97;
            test::ActWhen([&w] { return w.ResultsWaitDepth == 1; }, [&] {
                reached = true;
                results(w);
                w.Command1()->click();
            }, 60000);
            DROI = 0;  // as the drawing stage's wait leaves it when Digitize ends it
            w.DigitizeBoxes();
        });
        EXPECT_TRUE(reached);
    }
    bool reached = false;
};

TEST_F(DotBlotResults, ExpandAndReduceFromTheMenuShowOneResultsRowMoreOrFewer) {
    Run([&](FORMDIG2& w) {
        ListBox* grid = w.Grid2();
        ASSERT_EQ(grid->ListCount(), 97);
        ASSERT_EQ(DHEIGHT3, 0);
        ResetBeepCount();
        const QStringList expand = {"Options", "Expand/Reduce Results Grid", "Expand"};
        const QStringList reduce = {"Options", "Expand/Reduce Results Grid", "Reduce"};
        int rows = RowsInView(grid);
        EXPECT_GE(rows, 2);
        for (int step = 1; step <= 5; ++step) {
            SCOPED_TRACE(step);
            ChooseWithTheMouse(w, expand);
            ASSERT_TRUE(test::WaitFor([step] { return DHEIGHT3 == 12 * step; }));
            DoEvents(0);
            EXPECT_EQ(RowsInView(grid), rows + 1);
            rows = RowsInView(grid);
        }
        ChooseWithTheMouse(w, expand);
        ASSERT_TRUE(test::WaitFor([] { return BeepCount() == 1; }));
        EXPECT_EQ(DHEIGHT3, 60);
        EXPECT_EQ(RowsInView(grid), rows);
        for (int step = 4; step >= 0; --step) {
            SCOPED_TRACE(step);
            ChooseWithTheMouse(w, reduce);
            ASSERT_TRUE(test::WaitFor([step] { return DHEIGHT3 == 12 * step; }));
            DoEvents(0);
            EXPECT_EQ(RowsInView(grid), rows - 1);
            rows = RowsInView(grid);
        }
        ChooseWithTheMouse(w, reduce);
        ASSERT_TRUE(test::WaitFor([] { return BeepCount() == 2; }));
        EXPECT_EQ(DHEIGHT3, 0);
    });
}

TEST_F(DotBlotResults, EscapeAndTheCurveButtonLeaveTheCurveViewAlike) {
    Run([&](FORMDIG2& w) {
        // Every box's label, edge markers and Y-position line, shown or not.
        const auto marks = [&w] {
            QList<bool> shown;
            for (int32_t i = 1; i < DINDEX; ++i) {
                for (const char* name : {"SLABEL2", "ShapeL1", "ShapeL2", "ShapeL3", "ShapeL4", "Line1"}) {
                    const Record* r = w.element(QString::fromLatin1(name), i);
                    shown << (r != nullptr && r->Visible());
                }
            }
            return shown;
        };
        const QList<bool> all(6 * (DINDEX - 1), true);
        ASSERT_EQ(marks(), all);
        QWidget* curve = w.control(QStringLiteral("GTool3C4"));
        const struct {
            const char* way;
            std::function<void()> leave;
        } ways[] = {
            {"Escape", [&w] { QTest::keyClick(&w, Qt::Key_Escape); }},
            {"curve button", [curve] { QTest::mouseClick(curve, Qt::LeftButton); }},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(way.way);
            QTest::mouseClick(curve, Qt::LeftButton);
            ASSERT_TRUE(test::WaitFor([] { return GCOUNT2 == 2; }));
            EXPECT_EQ(marks(), QList<bool>(all.size(), false));
            way.leave();
            ASSERT_TRUE(test::WaitFor([] { return GCOUNT2 == 0; }));
            DoEvents(0);
            EXPECT_EQ(marks(), all);
            EXPECT_FALSE(w.control(QStringLiteral("Picture2"))->isVisible());
            EXPECT_TRUE(w.control(QStringLiteral("GTool3C3"))->isVisible());
        }
    });
}

TEST_F(DotBlotResults, TheResultsTablesShowTheWidestValuesWhole) {
    Run([&](FORMDIG2& w) {
        WidestBoxes();
        for (int32_t i = 1; i < DINDEX; ++i) {
            fixture::SetWidestGelResult(i, 31999.5f);
            w.GDRAWGRID1(i);
        }
        w.FillResultsGrid();
        DoEvents(0);
        EXPECT_EQ(w.Grid1()->Cell(95, 0), kWidestLabel);
        EXPECT_EQ(w.Grid2()->Cell(95, 0), kWidestLabel);
        test::ExpectCaptionsFit(w);
    });
}

}  // namespace
}  // namespace pq
