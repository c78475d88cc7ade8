// Sequence lanes are named with a free base letter as soon as they are
// drawn; a close request ends the naming and the slide-all panel's wait
// without taking the window away under them.
#include "gel_pointer_fixture.h"

#include <QApplication>
#include <QGroupBox>

#include <memory>

namespace pq {
namespace {

class GelSequenceLanes : public test::GelPointer {
protected:
    struct Question {
        QString title;
        QString offered;  // the letters enabled
    };

    static QWidget* panel() { return FORMDIG2::instance().control(QStringLiteral("Panel3D5")); }
    static QWidget* letterButton(int k) { return FORMDIG2::instance().control(QStringLiteral("Command%1").arg(6 + k)); }

    // Answers the letter panel's next questions with `letters` in turn
    // through the platform's mouse; a '!' closes the window instead.
    void answer(const QString& letters) {
        script_->pending = letters;
        script_->pollsLeft = kMostPolls;
        Poll(script_);
    }
    const std::vector<Question>& asked() const { return script_->asked; }
    void forget() { script_->asked.clear(); }

private:
    struct Script {
        std::vector<Question> asked;
        QString pending;
        int pollsLeft = 0;
    };
    // A safety net, not a measure: the polls (10 ms apart at the least, so
    // two minutes at the least) a script waits for its next question.
    static constexpr int kMostPolls = 12000;
    // The script outlives the test: a poll still queued finds it empty. It
    // waits for the questions however slowly the program comes to them; a
    // question that never comes fails the test and closes the window, so
    // that no wait of the program is left without its answer.
    static void Poll(const std::shared_ptr<Script>& script) {
        test::ActLater(10, [script] {
            if (script->pending.isEmpty()) return;
            if (--script->pollsLeft < 0) {
                ADD_FAILURE() << "the letter panel did not ask for " << script->pending.toStdString();
                script->pending.clear();
                if (Instance<FORMDIG2>::exists()) FORMDIG2::instance().close();
                return;
            }
            if (panel()->isHidden() || KK != 0) {
                Poll(script);
                return;
            }
            script->pollsLeft = kMostPolls;
            Question q{static_cast<QGroupBox*>(panel())->title(), {}};
            for (int k = 0; k < 4; ++k)
                if (letterButton(k)->isEnabled()) q.offered += QLatin1Char("ACGT"[k]);
            script->asked.push_back(q);
            const QChar c = script->pending.front();
            script->pending.remove(0, 1);
            // A re-layout of the window while the panel waits.
            FORMDIG2::instance().DCMOVE2();
            if (c == QLatin1Char('!')) {
                FORMDIG2::instance().close();
            } else {
                QTest::mouseClick(letterButton(static_cast<int>(QStringLiteral("ACGT").indexOf(c))), Qt::LeftButton);
            }
            Poll(script);
        });
    }
    std::shared_ptr<Script> script_ = std::make_shared<Script>();
};

TEST_F(GelSequenceLanes, EachNewLaneTakesAFreeLetter) {
    Session([&](FORMDIG2& w) {
        GSM = 1, GSQ = 2, GLDM = 1;
        answer(QStringLiteral("CAGT"));
        for (int lane = 0; lane < 4; ++lane) drag({20 + 100 * lane, 20}, {60 + 100 * lane, 300});
        ASSERT_EQ(DINDEX, 5);
        ASSERT_EQ(asked().size(), 4u);
        const char* offered[] = {"ACGT", "AGT", "GT", "T"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(asked()[i].title, "Sequence Lane Name...");
            EXPECT_EQ(asked()[i].offered, offered[i]) << "lane " << i + 1;
        }
        const char* letters[] = {"C", "A", "G", "T"};
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(SEQLAB(i), letters[i - 1]);
            EXPECT_EQ(w.SLABEL2(i)->Caption(), letters[i - 1]);
            EXPECT_EQ(cell(i - 1, 0), letters[i - 1]);
        }
        EXPECT_TRUE(panel()->isHidden());
        // Named, the lanes are the pointer's and the keys' again: a lane
        // under the pointer can be grabbed, and an arrow key, given where
        // the focus is, steps the crosshair and leaves the drawing method.
        move(340, 160);
        EXPECT_EQ(MousePointerV, 5);
        MousePointer(0);
        const int32_t vx = VX;
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_EQ(GLDM, 1);
        EXPECT_EQ(VX, vx - 1);
        EXPECT_TRUE(w.Command1()->isEnabled());
        EXPECT_TRUE(w.Timer3()->isEnabled());
        // A fifth lane is refused before it is drawn.
        services.messages.clear();
        drag({420, 20}, {460, 300});
        EXPECT_EQ(DINDEX, 5);
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_EQ(services.messages.last().title, "Sequence Lane Limit");
    });
}

TEST_F(GelSequenceLanes, CloneLanesAreNamedInTurnAndACloseEndsTheNaming) {
    Session([&](FORMDIG2& w) {
        GSM = 1, GSQ = 2, GLDM = 2, GCDLN = 4, GCDLH = 50;
        answer(QStringLiteral("TGCA"));
        drag({20, 20}, {60, 300});
        ASSERT_EQ(DINDEX, 5);
        ASSERT_EQ(asked().size(), 4u);
        const char* offered[] = {"ACGT", "ACG", "AC", "A"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(asked()[i].title, QStringLiteral("Sequence Lane%1 Name...").arg(i + 1));
            EXPECT_EQ(asked()[i].offered, offered[i]);
            EXPECT_EQ(SEQLAB(i + 1), QString(QLatin1Char("TGCA"[i])));
        }

        // Drawn again: the first lane named, then the window's close box.
        services.messageAnswers.enqueue(1);  // OK to deleting all lanes
        w._MNUDELA_Action();
        ASSERT_EQ(DINDEX, 1);
        forget();
        answer(QStringLiteral("G!"));
        drag({20, 20}, {60, 300});
        EXPECT_EQ(asked().size(), 2u);
        EXPECT_EQ(EFLAG, 1);
        EXPECT_FALSE(w.isClosed());
        EXPECT_TRUE(panel()->isHidden());
        EXPECT_EQ(SEQLAB(1), "G");
        EXPECT_EQ(SEQLAB(2), "2");  // the lane keeps its number
        EXPECT_EQ(cell(1, 0), "2");
    });
    EXPECT_FALSE(Instance<FORMDIG2>::exists());
}

TEST_F(GelSequenceLanes, ACloseEndsTheSlidePanelsWait) {
    Session([&](FORMDIG2& w) {
        drag({40, 40}, {120, 120});
        KK = 0;
        test::ActLater(30, [&] { w.close(); });
        w._MNUSLIDE_Action();
        EXPECT_EQ(EFLAG, 1);
        EXPECT_FALSE(w.isClosed());
        EXPECT_TRUE(w.control(QStringLiteral("Panel3D9"))->isHidden());
    });
    EXPECT_FALSE(Instance<FORMDIG2>::exists());
}

}  // namespace
}  // namespace pq
