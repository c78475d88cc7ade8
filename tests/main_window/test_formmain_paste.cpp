// File/Paste as the user does it: text copied onto the system's clipboard,
// Ctrl+V on the main window, then the paste window's Paste and OK clicked.
// Rows are read as the file reader reads lines: columns parted by blanks,
// as a text editor or a terminal gives them, and comma rows, as a
// spreadsheet or a .csv file gives them, paste as x and y; TAB text pastes
// as it always did. A row that gives no pair is named, and an empty text
// is refused as an empty clipboard: the data set stays as it was.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "dataset/clipboard_tables.h"
#include "dataset/formpaste.h"
#include "dataset/main_window_double.h"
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

// The text the (x,y) data table window copies of the chosen points of a
// Cartesian data set (each case then starts from the program's start state).
QString CopiedTable(const std::vector<std::pair<float, float>>& points, const std::vector<int>& chosen,
                    int numfor = 0) {
    test::NumberFormat format(numfor);
    THETAT(7) = 0;
    NUM = int(points.size());
    for (int i = 1; i <= NUM; ++i) {
        XTT(i) = points[size_t(i - 1)].first;
        YTT(i) = points[size_t(i - 1)].second;
    }
    std::vector<bool> selected(points.size(), false);
    for (const int i : chosen) selected[size_t(i - 1)] = true;
    return XyClipboardText(selected, QString());
}

TEST(FormMainPaste, RowsPasteAsXAndYOrAreNamed) {
    using Points = std::vector<std::pair<float, float>>;
    const QString empty = QStringLiteral("Unable to Paste...\r\r(Text Clipboard Empty)");
    const struct {
        const char* what;
        QString text;
        QStringList x, y;  // the grid's columns X: and Y:
        Points points;
        QString message = {};  // the refusal the first press gives; empty: the rows paste
        int numfor = 0;
    } cases[] = {
        {"one blank, LF line ends", "0 1\n0.5 2\n", {"0", "0.5"}, {"1", "2"}, {{0, 1}, {0.5f, 2}}},
        {"runs of blanks, blanks around", "   0    -1.5E2  \n 2  3", {"0", "2"}, {"-1.5E2", "3"}, {{0, -150}, {2, 3}}},
        {"TAB text, as before", "1\t0.5\t2\n2\t1.5\t 3", {"0.5", "1.5"}, {"2", " 3"}, {{0.5f, 2}, {1.5f, 3}}},
        {"the program's own table of points 2 and 3", CopiedTable({{9, 9}, {0.25f, -2}, {1.5f, 3e-5f}}, {2, 3}),
         {"0.25", "1.5"}, {"-2", "3E-05"}, {{0.25f, -2}, {1.5f, 3e-5f}}},
        {"the program's own table, decimal comma", CopiedTable({{0.5f, 2}, {1.25f, 3}}, {1, 2}, 1),
         {"0,5", "1,25"}, {"2", "3"}, {{0.5f, 2}, {1.25f, 3}}, {}, 1},
        {"x, y and error columns", "0.5\t2\t0.1\r\n1.5\t3\t0.2\r\n", {}, {}, {},
         QStringLiteral("Unable to Paste...\r\r(Line 1 of the Text Holds No (x,y) Pair: \"0.5\t2\t0.1\")")},
        {"x, y and error columns, whole x", "1\t0.5\t2\n2\t1.5\t3\n0\t2.5\t0.1", {}, {}, {},
         QStringLiteral("Unable to Paste...\r\r(Line 3 of the Text Holds No (x,y) Pair: \"0\t2.5\t0.1\")")},
        {"comma rows", "0,0.0863\r\n1,0.29514563\r\n", {"0", "1"}, {"0.0863", "0.29514563"},
         {{0, 0.0863f}, {1, 0.29514563f}}},
        {"decimal comma, TAB and blank rows", "0\t0,1\n0,5 0,32573506\n", {"0", "0,5"}, {"0,1", "0,32573506"},
         {{0, 0.1f}, {0.5f, 0.32573506f}}, {}, 1},
        {"one field", "5\n0 1", {}, {}, {},
         QStringLiteral("Unable to Paste...\r\r(Line 1 of the Text Holds No (x,y) Pair: \"5\")")},
        {"an empty first field, quoted as it stands", "\t0.5\t2\r\n", {}, {}, {},
         QStringLiteral("Unable to Paste...\r\r(Line 1 of the Text Holds No (x,y) Pair: \"\t0.5\t2\")")},
        {"rows of three numbers", "0 1\n1 2 3\n", {}, {}, {},
         QStringLiteral("Unable to Paste...\r\r(Line 2 of the Text Holds No (x,y) Pair: \"1 2 3\")")},
        {"decimal comma, a comma row is one number", "0,0863\n", {}, {}, {},
         QStringLiteral("Unable to Paste...\r\r(Line 1 of the Text Holds No (x,y) Pair: \"0,0863\")"), 1},
        {"an empty text", "", {}, {}, {}, empty},
        {"blanks and line ends alone", " \n\t\r\n ", {}, {}, {}, empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::FreshMainWindow fresh;
        SystemClipboard services;
        test::NumberFormat format(c.numfor);
        ASSERT_EQ(NUMFOR, c.numfor);
        UNSTART = 1;
        ZAVKEY = QStringLiteral("X");
        test::StartWithOneUnsavedPoint();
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
        if (!c.message.isEmpty()) {
            ASSERT_TRUE(test::WaitFor([] { return !FORMPASTE::exists(); }));
            test::ExpectRefusedWithThePointKept(services, c.message, 48, QStringLiteral("Paste (x,y) Data"));
            continue;
        }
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
