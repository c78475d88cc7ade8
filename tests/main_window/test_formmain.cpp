#include "main_window/formmain.h"

#include <QMenuBar>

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

    EXPECT_TRUE(w.Close());
    EXPECT_FALSE(Instance<FORMMAIN>::exists());
}

}  // namespace
}  // namespace pq
