// Every choice the gel window offers does something: each enabled command
// item of its own menu bar reaches a bound command, and each button it can
// show has an action (the panels that only carry text aside).
#include "common/globals.h"
#include "common/globals_gel.h"
#include "gel/formdig2.h"
#include "gel/formdig2_menu.h"
#include "platform/controls.h"
#include "gel_click.h"
#include "gel_pointer_fixture.h"
#include "platform/control_geometry.h"
#include "platform/cursor.h"
#include "platform/text_file.h"
#include "support/scripted_services.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace pq {
namespace {

// The command actions of a bar, depth first, with the menus above them opened up.
void LeafActions(const QList<QAction*>& actions, QList<QAction*>& leaves) {
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        if (a->menu() != nullptr)
            LeafActions(a->menu()->actions(), leaves);
        else
            leaves << a;
    }
}

TEST(GelCommands, EveryEnabledMenuItemRunsItsBoundCommand) {
    test::ScriptedServices services;
    FORMDIG2& w = FORMDIG2::instance();
    // Every item offered at once, as the stages offer them one by one.
    for (const MenuRow& row : FormDig2MenuRows()) {
        MenuItem& item = FORMDIG2_menu().item(row.name);
        item.setEnabled(true);
        item.setVisible(true);
    }
    QStringList ran;
    w.BeforeMenuCommand = [&](const QString& item) {
        ran << item;
        return false;  // the bindings only: no command opens its dialogs here
    };
    QList<QAction*> leaves;
    LeafActions(w.menuBarWidget()->actions(), leaves);
    ASSERT_EQ(leaves.size(), GelMenuCommands().size());
    for (QAction* a : leaves) {
        SCOPED_TRACE(a->text().toStdString());
        ASSERT_TRUE(a->isEnabled());
        const qsizetype before = ran.size();
        a->trigger();
        EXPECT_EQ(ran.size(), before + 1) << "no command bound";
    }
    EXPECT_EQ(ran, GelMenuCommands()) << "each item runs the command of its own name";
    w.BeforeMenuCommand = nullptr;
}

TEST(GelCommands, TheLabelItemsPlaceHideAndShowTheBoxLabels) {
    test::ScriptedServices services;
    FORMDIG2& w = FORMDIG2::instance();
    for (const char* name : {"MNUOPT", "MNUSEGP", "MNUHIDE"}) FORMDIG2_menu().item(name).setEnabled(true);
    GCOUNT = 0;
    iWidth = 200, iDepth = 200;
    SSX = 200, SSY = 200;
    GBOXL(1) = 40, GBOXT(1) = 30, GBOXR(1) = 80, GBOXB(1) = 150;
    GBOXL(2) = 100, GBOXT(2) = 30, GBOXR(2) = 140, GBOXB(2) = 150;
    for (int i = 1; i <= 2; ++i) w.AddBoxControls(i);
    DINDEX = 3;
    auto trigger = [&](const QString& caption) {
        QList<QAction*> leaves;
        LeafActions(w.menuBarWidget()->actions(), leaves);
        for (QAction* a : leaves)
            if (a->text() == caption) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << caption.toStdString();
    };
    const struct {
        const char* caption;
        int pglp;
        const char* checked;
    } places[] = {{"&Right", 2, "MNUSEGP3"}, {"&Left", 1, "MNUSEGP2"}, {"&Inside", 0, "MNUSEGP1"}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.caption);
        trigger(p.caption);
        EXPECT_EQ(PGLP, p.pglp);
        EXPECT_TRUE(FORMDIG2_menu().item(p.checked).Checked());
        const Record* box = w.Shape2(1);
        const Record* label = w.SLABEL2(1);
        switch (p.pglp) {
            case 0: EXPECT_EQ(label->Left(), box->Left() + 1); break;
            case 1: EXPECT_EQ(label->Left() + label->Width(), box->Left()); break;
            case 2: EXPECT_EQ(label->Left(), box->Left() + box->Width()); break;
        }
    }
    // Cmd+W hides both labels, then shows them again: the first one decides.
    w.SLABEL2(2)->SetVisible(false);
    trigger(FORMDIG2_menu().item("MNUHIDE").Text());
    EXPECT_FALSE(w.SLABEL2(1)->Visible());
    EXPECT_FALSE(w.SLABEL2(2)->Visible());
    trigger(FORMDIG2_menu().item("MNUHIDE").Text());
    EXPECT_TRUE(w.SLABEL2(1)->Visible());
    EXPECT_TRUE(w.SLABEL2(2)->Visible());
    // Outside the results there is no next group: the boxes stay.
    trigger(FORMDIG2_menu().item("MNUSHOW").Text());
    EXPECT_NE(w.Shape2(2), nullptr);
}

TEST(GelCommands, EveryButtonTheWindowCanShowHasAnAction) {
    FORMDIG2& w = FORMDIG2::instance();
    QStringList missing;
    auto check = [&](QWidget* b, bool bound) {
        if (!bound) missing << b->objectName();
    };
    for (auto* b : w.findChildren<PushButton*>()) check(b, static_cast<bool>(b->Action));
    for (auto* b : w.findChildren<BevelButton*>()) check(b, static_cast<bool>(b->Action));
    for (auto* b : w.findChildren<RadioButton*>()) check(b, static_cast<bool>(b->Action));
    // The status, results help and pixel readout panels are bevels that
    // only carry text (check boxes keep their own state and need none).
    for (const char* panel : {"Panel3D1", "Panel3D2", "Panel3D3"}) missing.removeAll(QString::fromLatin1(panel));
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

class GelPalette : public test::GelPointer {
protected:
    // A point near the palette background's corner, in window pixels.
    static QPoint paletteBackground(FORMDIG2& w) {
        return w.control(QStringLiteral("Imagebkg"))->mapTo(&w, QPoint(2, 2));
    }
};

TEST_F(GelPalette, SaveAndLoadPositionsRunOrBeepAsTheyMay) {
    Session([&](FORMDIG2& w) {
        const struct {
            const char* button;
            bool boxes;
            int dumct5;
            const char* panel;
            bool asks;
        } cases[] = {
            {"GTool1C3", false, 0, nullptr, false},  // nothing to save
            {"GTool1C3", true, 1, nullptr, false},
            {"GTool1C3", true, 0, "Panel3D9", false},
            {"GTool1C3", true, 0, nullptr, true},
            {"GTool1C4", false, 0, nullptr, true},  // loading needs no boxes
            {"GTool1C4", true, 0, "PANGELCOL", false},
            {"GTool1C4", true, 1, nullptr, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 boxes %2 DUMCT5 %3 panel %4")
                             .arg(c.button)
                             .arg(c.boxes)
                             .arg(c.dumct5)
                             .arg(c.panel ? c.panel : "")
                             .toStdString());
            if (c.boxes && DINDEX == 1) {
                GBOXL(1) = 20, GBOXT(1) = 20, GBOXR(1) = 60, GBOXB(1) = 100;
                w.AddBoxControls(1);
                DINDEX = 2;
            }
            DUMCT5 = c.dumct5;
            if (c.panel) w.control(c.panel)->setVisible(true);
            ResetBeepCount();
            services.fileAnswers.enqueue(QString());  // the file dialog, if asked, is cancelled
            const qsizetype asked = services.fileRequests.size();
            test::ClickOnControl(w, w.control(c.button));
            EXPECT_EQ(services.fileRequests.size() - asked, c.asks ? 1 : 0);
            EXPECT_EQ(BeepCount(), c.asks ? 0 : 1);
            if (!c.asks) services.fileAnswers.clear();
            if (c.panel) w.control(c.panel)->setVisible(false);
            DUMCT5 = 0;
        }
    });
}

// The slide panel comes up in the middle of the window as it is now, the
// half pixel of an odd width or height dropped.
TEST_F(GelPalette, TheSlidePanelIsCentredInTheWindowItCameUpIn) {
    Session([&](FORMDIG2& w) {
        drag({40, 40}, {120, 120});
        const struct {
            int width, height;
            std::pair<int, int> at;  // left, top
        } cases[] = {{628, 430, {187, 98}}, {629, 431, {187, 98}}, {700, 500, {223, 133}}};
        for (const auto& c : cases) {
            // The window's own width and height, its menu bar aside.
            w.resize(c.width + w.width() - w.Width(), c.height + w.height() - w.Height());
            DoEvents(0);
            ASSERT_EQ(w.Width(), c.width);
            ASSERT_EQ(w.Height(), c.height);
            QWidget* panel = w.control(QStringLiteral("Panel3D9"));
            std::pair<int, int> shownAt;
            test::ActWhen([&] { return panel->isVisible(); }, [&] {
                shownAt = {ControlLeft(panel), ControlTop(panel)};
                test::ClickOnControl(w, w.control(QStringLiteral("Command2")));
            });
            QAction* slide = nullptr;
            QList<QAction*> pending = w.menuBarWidget()->actions();
            while (!pending.isEmpty() && slide == nullptr) {
                QAction* a = pending.takeFirst();
                if (a->menu() != nullptr) pending << a->menu()->actions();
                else if (a->text() == FORMDIG2_menu().item("MNUSLIDE").Text()) slide = a;
            }
            ASSERT_NE(slide, nullptr);
            ASSERT_TRUE(slide->isEnabled());
            slide->trigger();
            EXPECT_EQ(shownAt, c.at) << c.width << " x " << c.height;
            EXPECT_TRUE(panel->isHidden());
        }
    });
}

// A click on the palette's background only takes the keyboard focus away:
// the next box is drawn as ever.
TEST_F(GelPalette, AClickOnThePaletteBackgroundLeavesTheNextBoxToBeDrawn) {
    Session([&](FORMDIG2& w) {
        const QPoint at = paletteBackground(w);
        QWidget* under = w.childAt(at);
        ASSERT_EQ(under, w.control(QStringLiteral("Imagebkg")));
        w.Grid1()->setFocus();
        services.buttons = Qt::LeftButton;
        QTest::mousePress(under, Qt::LeftButton, {}, under->mapFrom(&w, at));
        services.buttons = Qt::NoButton;
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(&w, at));
        DoEvents(40);
        EXPECT_EQ(QApplication::focusWidget(), w.canvas(QStringLiteral("Picture5")));
        drag({40, 40}, {120, 120});
        EXPECT_EQ(DINDEX, 2);
        EXPECT_EQ(XFLAG, 0);
    });
}

TEST_F(GelPalette, TheArrowComesBackOverThePaletteWithTheButtonUp) {
    Session([&](FORMDIG2& w) {
        const QPoint at = paletteBackground(w);
        QWidget* under = w.childAt(at);
        ASSERT_NE(under, nullptr);
        for (bool buttonDown : {true, false}) {
            w.MousePointer(9);
            services.buttons = buttonDown ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent moved(QEvent::MouseMove, QPointF(under->mapFrom(&w, at)), QPointF(under->mapToGlobal(under->mapFrom(&w, at))),
                              Qt::NoButton, services.buttons, Qt::NoModifier);
            QApplication::sendEvent(under, &moved);
            EXPECT_EQ(MousePointerV, buttonDown ? 9 : 0);
        }
        services.buttons = Qt::NoButton;
    });
}

// A box dragged down to one pixel high is saved and loads back as it was; a
// file whose box has its bottom above its top is refused at that line and
// the boxes stay.
TEST_F(GelPalette, AOnePixelHighBoxLoadsBackAndACrossedOneIsRefusedByItsLine) {
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("thin.txt")), crossed = dir.filePath(QStringLiteral("crossed.txt"));
    Session([&](FORMDIG2& w) {
        drag({100, 100}, {200, 160});  // 50..100 x 50..80
        ASSERT_EQ(DINDEX, 2);
        move(150, 103);  // the top edge
        ASSERT_GE(MousePointerV, 5);
        press(150, 103);
        move(150, 130);
        move(150, 159);  // row 79, one above the bottom
        release(150, 159);
        ASSERT_EQ(GBOXB(1) - GBOXT(1), 1);
        const test::Rect thin = test::EdgesOf(1);

        services.fileAnswers.enqueue(saved);
        test::ClickOnControl(w, w.control("GTool1C3"));  // Save Pos
        ASSERT_TRUE(QFileInfo::exists(saved));
        w.DIGDELALL();
        services.fileAnswers.enqueue(saved);
        test::ClickOnControl(w, w.control("GTool1C4"));  // load positions
        for (const auto& m : services.messages) ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
        ASSERT_EQ(DINDEX, 2);
        EXPECT_EQ(test::EdgesOf(1), thin);
        EXPECT_EQ(cell(0, 4), "1");

        ASSERT_TRUE(WriteTextLines(crossed, {"SEGMENT INFO", "2", "1", "10", "60", "50", "49", "0", "0"}));
        services.fileAnswers.enqueue(crossed);
        test::ClickOnControl(w, w.control("GTool1C4"));
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].code, 16);
        EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG2.ZAVFILELS");
        const QChar cr(13);
        EXPECT_EQ(services.messages[0].text, QString("PLOTQUARRY Load Error...") + cr + cr + "ERROR (FORMDIG2.ZAVFILELS)" +
                                                 cr + "Line 7 of the file holds \"49\".");
        ASSERT_EQ(DINDEX, 2);
        EXPECT_EQ(test::EdgesOf(1), thin);
    });
}

}  // namespace
}  // namespace pq
