#include "main_window/formmain.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace pq {
namespace {

TEST(FORMMAIN, OpensWithTheMainMenuTitlesAndClosesForGood) {
    FORMMAIN& w = FORMMAIN::instance();
    w.Show();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Width(), 593);
    EXPECT_EQ(w.Height(), 433);
    QStringList titles;
    for (QAction* a : w.menuBarWidget()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Digitize", "&Graph", " &Help"}));
    EXPECT_EQ(&FORMMAIN::instance(), &w);

    // Closing the main window ends the program's event loop.
    bool closed = false;
    QTimer::singleShot(20, [&] { closed = w.Close(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Instance<FORMMAIN>::exists());
}

}  // namespace
}  // namespace pq
