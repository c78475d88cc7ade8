// File/Load as the user does it: Ctrl+L on the main window, the file chosen
// in the open dialog. Columns parted by blanks, as plotting tools and array
// savers write them, load as their two columns, and so do such lines in a
// TAB file edited by hand, under the decimal point and the decimal comma;
// TAB and comma files load as they always did. A line of one number or of
// three is refused naming it, whatever the file's delimiter. A heading
// line of "#" is said not to begin a JCAMP-DX file.
#include "main_window/formmain.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "formmain_fixture.h"
#include "platform/text_file.h"
#include "support/scripted_services.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pq {
namespace {

TEST(FormMainLoad, BlankSeparatedColumnsLoadThroughFileLoad) {
    const QString loadError = QStringLiteral(
        "PLOTQUARRY Load Error!\r\rFile Load is for Loading (x,y) ASCII Text Data Files.\r\rTo Digitize an Image... "
        "Use the Digitize Menu.");
    const QString notTab = QStringLiteral(
        "The operating system is currently in international format. The file you are attempting to read is not tab "
        "delimited. In international number format mode, PLOTQUARRY is unable to read comma delimited files.");
    const auto notTwo = [](int line, const char* text, const char* numbers) {
        return QStringLiteral("Line %1 of the file holds \"%2\": %3, where a point is two (x and y).\r\rThe file "
                              "was not loaded; the data is unchanged.")
            .arg(QString::number(line), QString::fromUtf8(text), QString::fromUtf8(numbers));
    };
    // Under the decimal comma, 21 points in TAB lines, every third a blank pair.
    QByteArray everyThirdBlank;
    for (int i = 0; i < 21; ++i)
        everyThirdBlank += QByteArray::number(i) + "," + QByteArray::number(i % 4) + (i % 3 == 2 ? " " : "\t") + "0," +
                           QByteArray::number(32573506 + i) + "\n";
    using Points = std::vector<std::pair<float, float>>;
    Points everyThirdPoints;
    for (int i = 0; i < 21; ++i)
        everyThirdPoints.push_back(
            {QStringLiteral("%1.%2").arg(i).arg(i % 4).toFloat(), QStringLiteral("0.%1").arg(32573506 + i).toFloat()});
    const struct {
        const char* what;
        QByteArray bytes;
        int numfor;
        QString message;  // empty: the file loads
        Points points;
    } cases[] = {
        {"one blank", "0 0.086330935\n1 0.29514563\n", 0, {}, {{0, 0.086330935f}, {1, 0.29514563f}}},
        {"a run of blanks, leading blanks", "   0     0.086330935\n  19.91367   -0.0012345678\n", 0, {},
         {{0, 0.086330935f}, {19.91367f, -0.0012345678f}}},
        {"%.18e",
         "0.000000000000000000e+00 8.633093500000000000e-02\n"
         "1.991367000000000000e+01 2.951456300000000000e-01\n",
         0, {}, {{0, 0.086330935f}, {19.91367f, 0.29514563f}}},
        {"TAB, as before", "0\t0.5\n1\t 2\n", 0, {}, {{0, 0.5f}, {1, 2}}},
        {"comma, as before", "0,0.5\n1,2\n", 0, {}, {{0, 0.5f}, {1, 2}}},
        {"decimal comma, TAB, as before", "0,5\t1,5\n", 1, {}, {{0.5f, 1.5f}}},
        {"TAB file with lines edited by hand", "0\t1\n0.5 2\n1 3\n1.5\t4\n", 0, {},
         {{0, 1}, {0.5f, 2}, {1, 3}, {1.5f, 4}}},
        {"a heading line of \"#\"", "# x y\n0 1\n0.5 2\n", 0,
         QStringLiteral("The file is not a JCAMP-DX file: its first line is \"# x y\". Only a JCAMP-DX file may begin "
                        "with \"#\".\r\rThe file was not loaded; the data is unchanged."),
         {}},
        {"decimal comma, blanks", "0 1\n2 3\n", 1, {}, {{0, 1}, {2, 3}}},
        {"decimal comma, blank columns with commas", "0,5 1,5\n-1 2,25E1\n", 1, {}, {{0.5f, 1.5f}, {-1, 22.5f}}},
        {"decimal comma, TAB lines, every third a blank pair", everyThirdBlank, 1, {}, everyThirdPoints},
        {"decimal comma, a comma delimited file, as before", "0,5,1,5\n", 1, notTab, {}},
        {"TAB file, three numbers parted by blanks", "0\t1\n0.5\t2\n1 3 0.1\n1.5\t4\n", 0,
         notTwo(3, "1 3 0.1", "3 numbers"), {}},
        {"TAB file, three TAB fields", "0\t1\n0.5\t2\n1\t3\t0.1\n", 0, notTwo(3, "1\t3\t0.1", "3 numbers"), {}},
        {"comma file, three numbers parted by blanks", "0,1\n0.5 2 9\n", 0, notTwo(2, "0.5 2 9", "3 numbers"), {}},
        {"decimal comma, blank columns, a line of three", "0,5 1\n1 2 3,5\n", 1, notTwo(2, "1 2 3,5", "3 numbers"),
         {}},
        {"TAB file, a line of one number", "0\t1\n0.5\n", 0, notTwo(2, "0.5", "one number"), {}},
        {"a count, then words", "25\nabc\n", 0, loadError, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::FreshMainWindow fresh;
        test::ScriptedServices services;
        QLocale::setDefault(c.numfor == 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        NUMFOR = DetectNumberFormat();
        ASSERT_EQ(NUMFOR, c.numfor);
        UNSTART = 1;
        ZAVKEY = QStringLiteral("X");
        NUM = 1;
        XTT(1) = 7;
        YTT(1) = 8;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("columns.dat"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        }
        ASSERT_TRUE(test::ShowActiveMainWindow());
        FORMMAIN& w = FORMMAIN::instance();
        services.fileAnswers.enqueue(path);
        // The command runs once the key's delivery has returned.
        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        ASSERT_TRUE(test::WaitFor([&] { return services.fileAnswers.isEmpty() && MousePointerV == 0; }))
            << "no open dialog";
        ASSERT_EQ(services.fileRequests.size(), 1);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(services.messages.isEmpty());
            ASSERT_EQ(NUM, int(c.points.size()));
            for (int i = 1; i <= NUM; ++i) {
                EXPECT_EQ(XTT(i), c.points[size_t(i - 1)].first) << i;
                EXPECT_EQ(YTT(i), c.points[size_t(i - 1)].second) << i;
            }
        } else {
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_EQ(services.messages[0].text, c.message);
            EXPECT_EQ(NUM, 1);
            EXPECT_EQ(XTT(1), 7.0f);
        }
        QLocale::setDefault(QLocale::c());
        NUMFOR = 0;
    }
}

// A file beyond the size the reader takes: its size is said, the data set
// and its saved state kept.
TEST(FormMainLoad, AFileTooLargeToReadIsSaidSo) {
    test::FreshMainWindow fresh;
    test::ScriptedServices services;
    UNSTART = 1;
    ZAVKEY = QStringLiteral("X");
    test::StartWithOneUnsavedPoint();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    const qint64 size = kMaxTextFileBytes + 1;
    {
        // Sparse: no disk is spent on its zeros.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write("0\t1\n") == 4 && f.resize(size));
    }
    ASSERT_TRUE(test::ShowActiveMainWindow());
    services.fileAnswers.enqueue(path);
    QTest::keyClick(&FORMMAIN::instance(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(test::WaitFor([&] { return services.fileAnswers.isEmpty() && MousePointerV == 0; }))
        << "no open dialog";
    test::ExpectRefusedWithThePointKept(
        services,
        QStringLiteral("PLOTQUARRY Load Error!\r\rThe file is too large to read (%1 bytes, at most 67108864): "
                       "%2\r\rThe file was not loaded; the data is unchanged.")
            .arg(size)
            .arg(path),
        16, QStringLiteral("ERROR (FORMMAIN.ZAVFILELOAD)"));
}

}  // namespace
}  // namespace pq
