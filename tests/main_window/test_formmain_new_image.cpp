// A new image over unsaved data: the main window asks first, as quitting
// does, and only a saved or knowingly dropped data set is cleared.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer_setup/formset1.h"
#include "formmain_fixture.h"
#include "graph/jcamp_window.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/events.h"
#include "support/fixtures.h"
#include "support/sample_chooser_script.h"
#include "support/scripted_services.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

using test::ActWhen;

bool ScanModeChooserShowing() { return FORMSET1::exists() && FORMSET1::instance().isVisible(); }

// Eleven unsaved points, as a transform of the data leaves them.
void UnsavedPoints() {
    NUM = 11;
    for (int i = 1; i <= 11; ++i) {
        XTT(i) = float(i);
        YTT(i) = float(i * i);
    }
    PEXIT = QStringLiteral("Y");
}

// The main window shown and active after the start-up, its menus on.
void ShowMainWindow(FORMMAIN& w) {
    UNSTART = 1;  // the start-up is over
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.MENUON();
}

TEST(FORMMAIN, ANewImageOverUnsavedDataAsksFirst) {
    QTemporaryDir dir;
    const QString image = fixture::SaveFixture(fixture::DrawPlottedGraph({{0, 1}, {10, 9}}).image,
                                                     dir.path(), QStringLiteral("graph"),
                                                     fixture::StoredAs::Rgb24Bmp);
    ASSERT_FALSE(image.isEmpty());
    struct Case {
        const char* name;
        int answer;          // to the question
        QString savedTo;     // the save dialog's answer (Yes only)
        bool newImage;       // the digitizer opens: own image, Cancel in the scan-mode chooser
    };
    const QString saved = dir.filePath(QStringLiteral("kept.txt"));
    const Case cases[] = {
        {"Cancel keeps everything", MsgCancel, {}, false},
        {"No drops the data", MsgNo, {}, true},
        {"Yes saves, then opens", MsgYes, saved, true},
        {"Yes with the save dialog cancelled keeps everything", MsgYes, QStringLiteral(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FreshMainWindow fresh;
        test::ScriptedServices s;
        FORMMAIN& w = FORMMAIN::instance();
        ASSERT_NO_FATAL_FAILURE(ShowMainWindow(w));
        UnsavedPoints();
        s.messageAnswers.enqueue(c.answer);
        if (c.answer == MsgYes) s.fileAnswers.enqueue(c.savedTo);
        bool chooserSeen = false;
        if (c.newImage) {
            test::ChooseOwnImage();
            s.fileAnswers.enqueue(image);
            ActWhen(ScanModeChooserShowing, [&] {
                chooserSeen = true;
                QTest::keyClick(&FORMSET1::instance(), Qt::Key_Escape);
            }, 20000);
        }
        QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
        ASSERT_TRUE(test::WaitFor([&] { return !s.messages.isEmpty(); }));
        ASSERT_TRUE(test::WaitFor([] { return !FORMDIG::exists() && FORMMAIN::instance().isVisible(); }));
        DoEvents(20);
        ASSERT_FALSE(s.messages.isEmpty());
        EXPECT_EQ(s.messages[0].text, "A New Image Clears the Current (x,y) Data.\r\rDo you Want to Save the Current Data?");
        EXPECT_EQ(s.messages[0].code, 51);
        EXPECT_EQ(chooserSeen, c.newImage);
        EXPECT_EQ(NUM, c.newImage ? 0 : 11);
        EXPECT_EQ(PEXIT, c.newImage ? "N" : "Y");
        EXPECT_EQ(QFile::exists(saved), c.answer == MsgYes && c.newImage);
        QFile::remove(saved);
        test::CancelPendingActions();
    }
}

// The question names the data as the Save item does: polar data are
// "(r, θ) Data". Cancel keeps them.
TEST(FORMMAIN, ANewImageQuestionNamesTheDataAsTheSaveItemDoes) {
    struct Case {
        float polar;
        QString name;
    };
    const Case cases[] = {{0.0f, QStringLiteral("(x,y)")}, {1.0f, QStringLiteral("(r, ") + QChar(0x03B8) + ")"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        test::FreshMainWindow fresh;
        test::ScriptedServices s;
        ZAVKEY = QStringLiteral("X");
        FORMMAIN& w = FORMMAIN::instance();
        ASSERT_NO_FATAL_FAILURE(ShowMainWindow(w));
        UnsavedPoints();
        THETAT(7) = c.polar;
        w.MENUCHECK();
        EXPECT_EQ(FORMMAIN::FORMMAIN_menu().item("MNUSAVE").Text(), "&Save " + c.name + " Data...");
        s.messageAnswers.enqueue(MsgCancel);
        QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
        ASSERT_TRUE(test::WaitFor([&] { return !s.messages.isEmpty(); }));
        EXPECT_EQ(s.messages[0].text,
                  "A New Image Clears the Current " + c.name + " Data.\r\rDo you Want to Save the Current Data?");
        EXPECT_EQ(s.messages[0].title, "New Image");
        EXPECT_EQ(NUM, 11);
        EXPECT_EQ(PEXIT, "Y");
        EXPECT_FALSE(FORMDIG::exists());
    }
}

// The gel edition's unsaved results: the question names them, and Cancel
// keeps them without opening the gel window.
TEST(FORMMAIN, ANewGelImageOverUnsavedResultsAsksFirst) {
    test::FreshMainWindow fresh;
    test::ScriptedServices s;
    ZAVKEY = QStringLiteral("G");
    FORMMAIN& w = FORMMAIN::instance();
    ASSERT_NO_FATAL_FAILURE(ShowMainWindow(w));
    DINDEX = 4;
    PEXIT = QStringLiteral("Y");
    s.messageAnswers.enqueue(MsgCancel);
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(test::WaitFor([&] { return !s.messages.isEmpty(); }));
    DoEvents(20);
    EXPECT_EQ(s.messages[0].text, "A New Image Clears the Current Gel Results.\r\rDo you Want to Save the Current Data?");
    EXPECT_EQ(DINDEX, 4);
    EXPECT_EQ(PEXIT, "Y");
    EXPECT_TRUE(s.fileRequests.isEmpty());
    EXPECT_TRUE(w.isVisible());
}

// The main window's QAction of the menu item `name`, as its menu bar shows it.
QAction* ItemAction(FORMMAIN& w, const char* name) {
    const QString caption = FORMMAIN::menuItem(QString::fromLatin1(name)).Text();
    std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* a : actions) {
            if (a->text() == caption) return a;
            if (a->menu() != nullptr)
                if (QAction* found = find(a->menu()->actions())) return found;
        }
        return nullptr;
    };
    return find(w.menuBarWidget()->actions());
}

// What a user can reach while a save waits: the four menus, the item that
// starts a new session (chosen through its action, as a click does) and its
// shortcut. `newSession` names that item, `key` its shortcut's letter. The
// window is first activated again, as it is when a question closes over it.
void TryANewSessionWhileTheSaveWaits(FORMMAIN& w, const char* newSession, Qt::Key key) {
    // What the window's activation runs (this test skipped the start-up
    // sequence, which the activation waits for): it turns the menus on.
    w.ZFORM_Activate();
    for (const char* menu : {"MNUFILE", "MNUDIG", "MNUGDATA", "MNUHELP"})
        EXPECT_FALSE(FORMMAIN::menuItem(QString::fromLatin1(menu)).Enabled()) << menu;
    QAction* item = ItemAction(w, newSession);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    item->trigger();
    QTest::keyClick(&w, key, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();  // a command chosen would now run
}

int NewImageQuestions(const test::ScriptedServices& s) {
    int n = 0;
    for (const test::ShownMessage& m : s.messages) n += m.title == QLatin1String("New Image") ? 1 : 0;
    return n;
}

// Gel results not yet saved, then a new gel image with Yes to the save: while
// the gel column panel waits, neither the menu nor the shortcut starts a second
// session, and the file holds the results the save was asked for.
TEST(FORMMAIN, ASaveBeforeANewGelImageWritesTheResultsItWasAskedFor) {
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("first.txt"));
    test::FreshMainWindow fresh;
    test::ScriptedServices s;
    ZAVKEY = QStringLiteral("G");
    FORMMAIN& w = FORMMAIN::instance();
    ASSERT_NO_FATAL_FAILURE(ShowMainWindow(w));
    DINDEX = 3;
    for (int i = 1; i <= 2; ++i) {
        SEGNAME(i) = QStringLiteral("first") + QString::number(i);
        SEGTOTA(i) = float(100 * i);
    }
    SPV1 = 1;
    PEXIT = QStringLiteral("Y");
    s.messageAnswers.enqueue(MsgYes);
    s.fileAnswers.enqueue(saved);
    auto* panel = w.controlAs<QGroupBox>(QStringLiteral("PANGELCOL"));
    bool tried = false;
    ActWhen([&] { return panel->isVisible(); }, [&] {
        TryANewSessionWhileTheSaveWaits(w, "MNUDIGGEL", Qt::Key_G);
        tried = true;
        EXPECT_TRUE(panel->isVisible());
        QTest::mouseClick(w.controlAs<PushButton>(QStringLiteral("PANGELB1")), Qt::LeftButton);
    }, 20000);
    // The new image that the save made way for: the user's own, then Escape.
    int choosers = 0;
    ActWhen(test::GelSampleChooserShowing, [&] {
        ++choosers;
        QTest::keyClick(&FORMDEM2::instance(), Qt::Key_Escape);
    }, 20000);
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(test::WaitFor([&] { return choosers == 1 && !test::GelSampleChooserShowing(); }));
    ASSERT_TRUE(test::WaitFor([] { return FORMMAIN::instance().menuItem("MNUDIG").Enabled(); }));
    EXPECT_TRUE(tried);
    EXPECT_EQ(NewImageQuestions(s), 1);
    EXPECT_EQ(s.fileRequests.size(), 1);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.startsWith("first1\t") && written.contains("\nfirst2\t")) << written.toStdString();
    test::CancelPendingActions();
}

// The graph edition's new image over unsaved points saved as JCAMP-DX: the
// header window writes the file when the user confirms it, and until then
// nothing starts a new image.
TEST(FORMMAIN, AJcampSaveBeforeANewImageHoldsTheCommandsUntilItIsWritten) {
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("first.jdx"));
    test::FreshMainWindow fresh;
    test::ScriptedServices s;
    ZAVKEY = QStringLiteral("X");
    FORMMAIN& w = FORMMAIN::instance();
    ASSERT_NO_FATAL_FAILURE(ShowMainWindow(w));
    UnsavedPoints();
    FTF = 3;
    s.messageAnswers.enqueue(MsgYes);
    s.fileAnswers.enqueue(saved);
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(test::WaitFor([] { return Instance<FORMJCAMP>::exists() && FORMJCAMP::instance().isVisible(); }));
    EXPECT_FALSE(FORMDIG::exists()) << "the data are not saved yet";
    ASSERT_NO_FATAL_FAILURE(TryANewSessionWhileTheSaveWaits(w, "MNUDIGXY", Qt::Key_D));
    EXPECT_EQ(NewImageQuestions(s), 1);
    EXPECT_EQ(NUM, 11);
    QTest::mouseClick(FORMJCAMP::instance().controlAs<PushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_TRUE(test::WaitFor([] { return !Instance<FORMJCAMP>::exists() || !FORMJCAMP::instance().isVisible(); }));
    EXPECT_EQ(PEXIT, "N");
    EXPECT_TRUE(FORMMAIN::menuItem("MNUDIG").Enabled());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QRegularExpression("##NPOINTS=\\s*11\\s")));
}

// With nothing unsaved a new image asks nothing.
TEST(FORMMAIN, ANewImageOverSavedDataAsksNothing) {
    test::FreshMainWindow fresh;
    test::ScriptedServices s;
    FORMMAIN& w = FORMMAIN::instance();
    w.show();
    UnsavedPoints();
    PEXIT = QStringLiteral("N");
    test::CancelSampleChooser();
    ActWhen([&] { return w.canvas("Image12")->isVisible(); }, [] { KK = 1; });
    w.ZMNUDIGXY_Click();
    EXPECT_TRUE(s.messages.isEmpty());
    EXPECT_EQ(DI, "D");
}

}  // namespace
}  // namespace pq
