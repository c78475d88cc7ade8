// Every picture the project holds that one of our own readers reads,
// loaded as the program loads it and checked against independent decoders
// of the same file (fuzz/independent_decoders.h: Qt's readers, libtiff's
// RGBA reading, giflib, gdk-pixbuf's loaders, stb_image): where ours opens
// it without a caution, it agrees within one level a channel with one of
// them, or none of them agree with each other either (told, not failed),
// or the file is of a form the table of exceptions there names with its
// reason; where ours refuses a GIF or opens it with the caution, giflib
// and gdk-pixbuf do not both read it whole alike. The pictures are those
// of the outcome table (held_pictures.h); the tests' own are those ctest
// keeps (platform.PictureAgainstOthers.WithTheTestsPictures), and in a run
// of this executable whole, where none are kept, the rest only.
#include "held_pictures.h"
#include "independent_decoders.h"
#include "platform/picture/loader.h"
#include "support/fixtures.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace pq {
namespace {

struct AgainstOthersCount {
    QMap<QString, int> agree;  // by our reader
    int notCompared = 0;
    QMap<QString, QStringList> why;  // those not compared, by reason
    QStringList differ;
    QStringList unsettled;  // ours agrees with none of the others, nor they with each other
    QSet<QString> exceptionsShown;  // the exceptions a picture of which differs from every other where compared
};

bool ExceptionNamed(const QString& form) {
    return std::any_of(std::begin(fuzz::kOracleExceptions), std::end(fuzz::kOracleExceptions),
                       [&](const fuzz::OracleException& e) { return form == QLatin1String(e.form); });
}

TEST(PictureAgainstOthers, OurReadersAgreeWithAnIndependentDecoder) {
    SetAvailableMemory(qint64(4) << 30);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AgainstOthersCount count;
    QSet<QByteArray> seen;
    int written = 0;
    ASSERT_NO_FATAL_FAILURE(test::ForEachHeldPicture(test::TheTestsPictures(false), [&](const test::HeldPicture& held) {
        const QByteArray key = held.extension.toLatin1() + '\0' + held.bytes;
        if (seen.contains(key)) return;
        seen.insert(key);
        QFile file(dir.filePath(QString::number(written++) + QLatin1Char('.') + held.extension));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(held.bytes);
        file.close();
        const PictureLoad load = LoadPictureFile(file.fileName());
        const fuzz::Comparison comparison = fuzz::CompareWithOthers(file.fileName(), load, true, true);
        switch (comparison.agreement) {
        case fuzz::Agreement::NotOurs: break;
        case fuzz::Agreement::NotCompared:
            ++count.notCompared;
            count.why[comparison.why].append(held.name);
            if (ExceptionNamed(comparison.why)) {
                const fuzz::Comparison unexcepted = fuzz::CompareWithOthers(file.fileName(), load, false, true);
                // Shown where ours differs from every other decoder.
                if (unexcepted.agreement == fuzz::Agreement::Differ || unexcepted.agreement == fuzz::Agreement::Unsettled)
                    count.exceptionsShown.insert(comparison.why);
                count.why[comparison.why].last() += QStringLiteral(" (%1)").arg(unexcepted.why);
            }
            break;
        case fuzz::Agreement::Agree: ++count.agree[comparison.why]; break;
        case fuzz::Agreement::Differ: count.differ.append(held.name + QStringLiteral(": ") + comparison.why); break;
        case fuzz::Agreement::Unsettled:
            count.unsettled.append(held.name + QStringLiteral(": ") + comparison.why);
            break;
        }
    }));
    SetAvailableMemory(-1);
    // PQ_TELL_AGAINST_OTHERS, where set, lists what was compared and why
    // the rest was not.
    if (!qEnvironmentVariableIsEmpty("PQ_TELL_AGAINST_OTHERS")) {
        for (auto it = count.agree.begin(); it != count.agree.end(); ++it)
            std::printf("%4d agree, read by ours of %s\n", it.value(), qPrintable(it.key()));
        std::printf("%lld differ, %d not compared:\n", static_cast<long long>(count.differ.size()), count.notCompared);
        for (auto it = count.why.begin(); it != count.why.end(); ++it)
            std::printf("  %4lld %s: %s\n", static_cast<long long>(it.value().size()), qPrintable(it.key()),
                        qPrintable(it.value().join(QStringLiteral(", "))));
    }
    // Where the others disagree among themselves as well, no one is shown
    // wrong: told, not failed.
    for (const QString& line : count.unsettled) std::printf("Unsettled: %s\n", qPrintable(line));
    // The check must have something to check: the project holds pictures
    // of every reader of ours that another decoder reads too.
    EXPECT_FALSE(count.agree.isEmpty());
    // With the tests' pictures, each exception stands for pictures the
    // project holds, and a picture of each differs where it is compared:
    // none is kept that hides agreement.
    if (!test::TheTestsPictures(false).isEmpty()) {
        for (const fuzz::OracleException& exception : fuzz::kOracleExceptions) {
            EXPECT_TRUE(count.exceptionsShown.contains(QLatin1String(exception.form)))
                << "no picture held shows the exception for " << exception.form;
        }
    }
    EXPECT_TRUE(count.differ.isEmpty()) << count.differ.size() << " pictures differ from an independent decoder's:\n"
                                        << count.differ.join(QLatin1Char('\n')).toStdString();
}

// A comment in the samples of a PGM written out passes over, digits and
// all, in our reader of samples wider than 8 bits as in Qt's of 8-bit ones
// (the differential fuzzing found ours taking the comment's digits for
// samples), and the walk counts the samples so: the file opens whole, as
// the one without the comment does.
TEST(PictureAgainstOthers, ACommentAmongWrittenOutSamplesPassesOver) {
    QTemporaryDir dir;
    for (const int top : {255, 1000}) {
        SCOPED_TRACE(top);
        const QByteArray header = "P2\n4 2\n" + QByteArray::number(top) + "\n";
        const QByteArray plain = header + "0 10 20 30\n40 50 60 " + QByteArray::number(top) + "\n";
        const QByteArray commented =
            header + "0 10 #12 13 14\n20 30\n40 50#99\n60 " + QByteArray::number(top) + "#7";
        const PictureLoad expected = LoadPictureFile(fixture::WriteBytes(dir, QStringLiteral("plain.pgm"), plain));
        const QString path = fixture::WriteBytes(dir, QStringLiteral("commented.pgm"), commented);
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(expected.picture && load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->image(), expected.picture->image());
        EXPECT_NE(fuzz::CompareWithOthers(path, load).agreement, fuzz::Agreement::Differ);
    }
}

// A stored PGM whose largest value a comment follows in place of the one
// white space: its samples begin after the comment's line, as Qt's reader
// and Netpbm read them, whichever reader decodes it (Qt's for a largest
// value of 255, ours below it); any other byte there is the separator.
TEST(PictureAgainstOthers, ACommentAfterTheLargestValuePassesOver) {
    QTemporaryDir dir;
    const QByteArray samples("\x01\x02\x03\x04\x05\x06", 6);
    for (const int top : {255, 100})
        for (const QByteArray& after : {QByteArray("#a note\n"), QByteArray("#a note\r\n"), QByteArray("A")}) {
            SCOPED_TRACE(testing::Message() << top << ", " << after.toStdString());
            const QByteArray header = "P5 3 2 " + QByteArray::number(top);
            const PictureLoad expected =
                LoadPictureFile(fixture::WriteBytes(dir, QStringLiteral("plain.pgm"), header + "\n" + samples));
            const QString path = fixture::WriteBytes(dir, QStringLiteral("commented.pgm"), header + after + samples);
            const PictureLoad load = LoadPictureFile(path);
            ASSERT_TRUE(expected.picture && load.picture) << load.error.toStdString();
            EXPECT_FALSE(load.damaged);
            EXPECT_EQ(load.picture->image(), expected.picture->image());
            EXPECT_NE(fuzz::CompareWithOthers(path, load).agreement, fuzz::Agreement::Differ);
        }
}

}  // namespace
}  // namespace pq
