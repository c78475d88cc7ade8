// The message panel as the platform shows it: a title bar without boxes, and
// wide enough for its whole title even where its text is short.
#include "platform/services.h"
#include "support/scripted_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

TEST(MessagePanel, ShowsItsWholeTitleOnATitleBarWithoutBoxes) {
    QtServices qt;
    const QString title = QStringLiteral("Concentration Standard Curve of the Current Segments");
    Qt::WindowFlags flags;
    int width = 0;
    test::ActWhen([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                  [&] {
                      QWidget* box = QApplication::activeModalWidget();
                      flags = box->windowFlags();
                      width = box->width();
                      QTest::keyClick(box, Qt::Key_Escape);
                  });
    EXPECT_EQ(qt.messageBox(QStringLiteral("Delete All..."), 33, title), 2);  // Escape answers Cancel
    EXPECT_EQ(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
              Qt::WindowFlags());
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance(title));
}

}  // namespace
}  // namespace pq
