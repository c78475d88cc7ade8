// What every picture the project holds opens as, or is refused with, against
// the table stored beside this file (picture_outcomes.txt): the sample
// pictures the build lays beside the program, the image fuzzing's seeds, a
// valid file of every type the open dialog offers as common writers lay it
// out (support/common_writer_files), and the pictures the picture tests
// write (kept by ctest in the folder PQ_TEST_PICTURES names, or written by
// a run of those tests that this test starts). Every file made for the
// table is loaded under two fills of new memory: where the loads differ,
// the test fails. A change
// to the loader that changes any outcome fails here, each changed picture
// listed with its outcome before and now, until the table is written anew
// in the same commit, whose message says why each changed. To write it:
//   cd build/test && PQ_WRITE_PICTURE_OUTCOMES=1 ctest -R PictureOutcomes.WithTheTestsPictures
// (ctest first runs the picture tests, keeping what they write, then this
// test writes the table).
#include "held_pictures.h"
#include "new_memory_fill.h"
#include "platform/picture/loader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace pq {
namespace {

// FNV-1a over the red, green and blue of every pixel, row by row: the same
// for one picture on every build and machine.
quint64 PixelHash(const Picture& picture) {
    quint64 hash = 0xcbf29ce484222325ull;
    const auto take = [&hash](quint32 byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    for (int y = 0; y < picture.height(); ++y) {
        const uint32_t* row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            take(row[x] >> 16 & 0xFF);
            take(row[x] >> 8 & 0xFF);
            take(row[x] & 0xFF);
        }
    }
    return hash;
}

QString Sides(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

// One load in words: "opened 40x30, 24-bit, no palette, pixels 0123456789abcdef"
// (with "damaged" where the load cautions, the stored sides where they
// differ from the picture's), or "refused: <the message>" ("refused, not
// recognised: ..." where no reader took the file for a picture).
QString Outcome(const PictureLoad& load, bool withPixels = true) {
    if (load.picture == nullptr)
        return (load.recognised ? QStringLiteral("refused: ") : QStringLiteral("refused, not recognised: ")) +
               QString(load.error).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const Picture& p = *load.picture;
    QString text = QStringLiteral("opened ") + Sides({p.width(), p.height()});
    if (load.storedSize.isValid() && load.storedSize != QSize(p.width(), p.height()))
        text += QStringLiteral(" (stored ") + Sides(load.storedSize) + QLatin1Char(')');
    text += QStringLiteral(", %1-bit").arg(p.depth());
    static const char* const kPalettes[] = {"no palette", "grey palette", "colour palette"};
    text += QStringLiteral(", ") + QLatin1String(kPalettes[int(p.palette())]);
    if (p.image().format() != QImage::Format_RGB32) text += QStringLiteral(", not opaque");
    if (load.damaged) text += QStringLiteral(", damaged");
    if (!withPixels) return text;
    return text + QStringLiteral(", pixels ") + QStringLiteral("%1").arg(PixelHash(p), 16, 16, QLatin1Char('0'));
}

// The outcome of a file loaded under two fills of new memory. Where the
// two loads differ, the reader showed memory it never wrote: `steady` is
// then false, and the outcome gives both loads.
QString OutcomeUnderTwoFills(const QString& path, bool& steady) {
    std::array<PictureLoad, 2> loads;
    for (size_t k = 0; k < loads.size(); ++k) {
        const test::NewMemoryFill fill(k == 0 ? 0x00 : 0xA5);
        loads[k] = LoadPictureFile(path);
    }
    const QString first = Outcome(loads[0]), second = Outcome(loads[1]);
    steady = first == second;
    return steady ? first : first + QStringLiteral("; under another fill of new memory: ") + second;
}

// Loads every picture held, each distinct file once (by its contents and
// the extension it is named with) under the first name it is found by.
class Outcomes {
public:
    explicit Outcomes(const QTemporaryDir& dir) : dir_(dir) {}

    // The files made for the table are loaded under two fills; the seeds and
    // the sample pictures, which the two-fill test loads so, and the tests'
    // pictures, once.
    void add(const QString& name, const QByteArray& bytes, const QString& extension, bool twoFills = false) {
        const QByteArray key = extension.toLatin1() + '\0' + bytes;
        if (seen_.contains(key)) return;
        seen_.insert(key);
        QFile file(dir_.filePath(QString::number(count_++) + QLatin1Char('.') + extension));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QString path = file.fileName();
        bool steady = true;
        table_.insert(name, twoFills ? OutcomeUnderTwoFills(path, steady) : Outcome(LoadPictureFile(path)));
        if (!steady) unsteady_.append(name);
    }
    const QMap<QString, QString>& table() const { return table_; }
    // The files whose two loads differed.
    const QStringList& unsteady() const { return unsteady_; }

private:
    const QTemporaryDir& dir_;
    QSet<QByteArray> seen_;
    QMap<QString, QString> table_;
    QStringList unsteady_;
    int count_ = 0;
};

// The stored table: the outcome of each name, and whether there was one.
struct StoredTable {
    QMap<QString, QString> outcomes;
    bool found = false;
};

StoredTable ReadTable(const QString& path) {
    StoredTable stored;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return stored;
    stored.found = true;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(QLatin1Char('\n'))) line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype cut = line.indexOf(QStringLiteral(": "));
        if (cut > 0) stored.outcomes.insert(line.left(cut), line.mid(cut + 2));
    }
    return stored;
}

void WriteTable(const QString& path, const QMap<QString, QString>& outcomes) {
    QByteArray text =
        "# What every picture the project holds opens as (its sides, stored depth, palette, caution and a hash\n"
        "# of its pixels) or is refused with, one line a picture, sorted by name: tests/platform's\n"
        "# test_picture_outcomes.cpp compares each load with it. A change to the picture loader that changes a\n"
        "# line changes this file in the same commit, and the commit says why each line changed. Written by\n"
        "#   cd build/test && PQ_WRITE_PICTURE_OUTCOMES=1 ctest -R PictureOutcomes.WithTheTestsPictures\n"
        "# samples/: the pictures the build lays beside the program; seeds/: fuzz/corpus_image, each named with\n"
        "# the extension its first byte picks; forms/: tests/support/common_writer_files.cpp's files; tests/:\n"
        "# the pictures the picture tests write, named by the test and the count of files it wrote before.\n";
    for (auto it = outcomes.begin(); it != outcomes.end(); ++it) text += (it.key() + ": " + it.value()).toUtf8() + '\n';
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text);
}

TEST(PictureOutcomes, EveryPictureOpensAsTheTableSays) {
    // The outcome must not follow the machine: what the loader counts on
    // being free is fixed, more than any picture here needs.
    SetAvailableMemory(qint64(4) << 30);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Outcomes now(dir);

    // The pictures the picture tests write: kept by ctest's run of them
    // before this test, or, in a run of this executable whole, written
    // here by a run of them of its own.
    ASSERT_NO_FATAL_FAILURE(test::ForEachHeldPicture(test::TheTestsPictures(true), [&](const test::HeldPicture& held) {
        now.add(held.name, held.bytes, held.extension, held.madeForChecks);
    }));

    const QString path = QStringLiteral(PQ_PICTURE_OUTCOMES);
    const StoredTable stored = ReadTable(path);
    const QMap<QString, QString> outcomes = now.table();
    SetAvailableMemory(-1);
    EXPECT_TRUE(now.unsteady().isEmpty()) << "loaded under two fills of new memory, these pictures differ (their reader shows "
                                          << "memory it never wrote): " << now.unsteady().join(QStringLiteral(", ")).toStdString();

    if (!qEnvironmentVariableIsEmpty("PQ_WRITE_PICTURE_OUTCOMES")) {
        WriteTable(path, outcomes);
        std::printf("The picture outcome table was written: %s (%lld lines)\n", qPrintable(path),
                    static_cast<long long>(outcomes.size()));
        return;
    }
    ASSERT_TRUE(stored.found) << "no table at " << path.toStdString();
    QStringList names = outcomes.keys();
    for (const QString& name : stored.outcomes.keys())
        if (!outcomes.contains(name)) names.append(name);
    names.sort();
    QString changes;
    int changed = 0;
    for (const QString& name : names) {
        const QString before = stored.outcomes.value(name, QStringLiteral("(not in the table)"));
        const QString after = outcomes.value(name, QStringLiteral("(no longer held)"));
        if (before == after) continue;
        ++changed;
        changes += QStringLiteral("\n%1\n  before: %2\n  now:    %3").arg(name, before, after);
    }
    EXPECT_EQ(changed, 0) << changed << " of " << names.size() << " picture outcomes changed (write the table anew, "
                          << "PQ_WRITE_PICTURE_OUTCOMES=1 ctest -R PictureOutcomes.WithTheTestsPictures, "
                          << "and say in the commit why each changed):" << changes.toStdString();
}

}  // namespace
}  // namespace pq
