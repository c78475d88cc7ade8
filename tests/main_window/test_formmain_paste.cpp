// File/Paste as the user does it: text copied onto the system's clipboard,
// Ctrl+V on the main window, then the paste window's Paste and OK clicked.
// Columns parted by blanks, as a text editor or a terminal gives them,
// paste as x and y; TAB text pastes as it always did.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "dataset/formpaste.h"
#include "formmain_fixture.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "support/scripted_services.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pq {
namespace {

// Scripted dialogs, with the system's own clipboard.
struct SystemClipboard : test::ScriptedServices {
    QString clipboardText() override { return qt.clipboardText(); }
    void setClipboardText(const QString& text) override { qt.setClipboardText(text); }
    QtServices qt;
};

// A click where the user sees the button: on the widget under that point.
void ClickOnScreen(QWidget* button) {
    const QPoint global = button->mapToGlobal(button->rect().center());
    QWidget* under = QApplication::widgetAt(global);
    ASSERT_EQ(under, button) << "another widget lies over the button";
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFromGlobal(global));
}

TEST(FormMainPaste, BlankSeparatedColumnsPasteAsXAndY) {
    using Points = std::vector<std::pair<float, float>>;
    const struct {
        const char* what;
        QString text;
        QStringList x, y;  // the grid's columns X: and Y:
        Points points;
    } cases[] = {
        {"one blank, LF line ends", "0 1\n0.5 2\n", {"0", "0.5"}, {"1", "2"}, {{0, 1}, {0.5f, 2}}},
        {"runs of blanks, blanks around", "   0    -1.5E2  \n 2  3", {"0", "2"}, {"-1.5E2", "3"}, {{0, -150}, {2, 3}}},
        {"TAB text, as before", "1\t0.5\t2\n2\t1.5\t 3", {"0.5", "1.5"}, {"2", " 3"}, {{0.5f, 2}, {1.5f, 3}}},
        {"one field, as before", "5\n0 1", {"", "0"}, {"5", "1"}, {{0, 5}, {0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::FreshMainWindow fresh;
        SystemClipboard services;
        UNSTART = 1;
        ZAVKEY = QStringLiteral("X");
        NUM = 1;
        XTT(1) = 7;
        YTT(1) = 8;
        QGuiApplication::clipboard()->setText(c.text);
        ASSERT_TRUE(test::ShowActiveMainWindow());
        FORMMAIN& w = FORMMAIN::instance();
        // The command runs once the key's delivery has returned.
        QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(test::WaitFor([] { return FORMPASTE::exists() && FORMPASTE::instance().isVisible(); }))
            << "no paste window";
        FORMPASTE& paste = FORMPASTE::instance();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&paste));
        ClickOnScreen(paste.Command1());
        ASSERT_TRUE(test::WaitFor([&] { return paste.Command1()->text() == QLatin1String("OK"); }));
        QStringList x, y;
        for (int row = 0; row < paste.Grid1()->ListCount(); ++row) {
            x.append(paste.Grid1()->Cell(row, 1));
            y.append(paste.Grid1()->Cell(row, 2));
        }
        EXPECT_EQ(x.join(u'|').toStdString(), c.x.join(u'|').toStdString());
        EXPECT_EQ(y.join(u'|').toStdString(), c.y.join(u'|').toStdString());
        ClickOnScreen(paste.Command1());
        ASSERT_TRUE(test::WaitFor([] { return !FORMPASTE::exists(); }));
        EXPECT_TRUE(services.messages.isEmpty());
        ASSERT_EQ(NUM, int(c.points.size()));
        for (int i = 1; i <= NUM; ++i) {
            EXPECT_EQ(XTT(i), c.points[size_t(i - 1)].first) << i;
            EXPECT_EQ(YTT(i), c.points[size_t(i - 1)].second) << i;
        }
    }
    QGuiApplication::clipboard()->clear();
}

}  // namespace
}  // namespace pq
