// The program's font: the layouts were drawn for Arial's widths, so where
// Arial is missing its metric-compatible stand-in is taken, by the start-up's
// font rule and by the controls' sans font alike.
#include "platform/controls.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace pq {
namespace {

bool ArialInstalled() { return QFontDatabase::families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive); }

TEST(ProgramFont, AMissingArialIsAnsweredByItsMetricCompatibleStandIn) {
    if (ArialInstalled()) GTEST_SKIP() << "Arial itself is installed";
    // The stand-in must be there for the windows' captions to fit.
    EXPECT_EQ(MetricCompatibleFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(MetricCompatibleFamily("Times New Roman"), "Liberation Serif");
    // A family drawn in place of a name without the same widths is no answer.
    EXPECT_EQ(MetricCompatibleFamily("No Such Family"), "");

    struct Case {
        QStringList installed;
        QString wanted;
        QString found;
    };
    const Case cases[] = {
        {{"DejaVu Sans", "arial"}, "ARIAL", "arial"},  // the name itself, as listed
        {{"DejaVu Sans", "Liberation Sans"}, "ARIAL", "Liberation Sans"},
        {{"Liberation Sans"}, "TIMES NEW ROMAN", ""},  // not the serif's stand-in
        {{"DejaVu Sans"}, "ARIAL", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstalledFontFamily(c.installed, c.wanted), c.found) << c.installed.join(',').toStdString();
}

TEST(ProgramFont, TheSystemFontsAreDrawnWithArialsWidths) {
    const QString family = ArialInstalled() ? QStringLiteral("Arial") : QStringLiteral("Liberation Sans");
    for (const char* name : {"System", "SmallSystem", "SystemSmall", ""}) {
        const QFont font = ProgramFont(name, 12);
        EXPECT_EQ(QFontInfo(font).family(), family) << name;
        EXPECT_EQ(font.pixelSize(), 12);
    }
    EXPECT_EQ(QFontInfo(ProgramFont("Arial", 10, true)).family(), family);
    EXPECT_TRUE(ProgramFont("Arial", 10, true).bold());
}

}  // namespace
}  // namespace pq
