/*
 * Writes and reads small text files in temporary folders, checking how lines are split and joined
 * and what a save leaves behind when it fails. The failure tests share one pattern: put a known
 * file in place, bring on a fault, save over the file, then compare the error, the old bytes and
 * the folder's listing. The faults come from a missing or write-protected folder, a file size
 * limit of the process, the FullDisk helper or a filesystem that is really full. A limit holds for
 * the whole process, so it is set just before the save and restored before the results are
 * checked.
 */
#include "platform/text_file.h"

#include "support/fixtures.h"
#include "support/scripted_services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <iterator>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Gives a marker instead of empty bytes when the file cannot be opened, so a lost file is not
// taken for an empty one.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(TextFile, ReadsLinesWhateverTheirEnds) {
    // An end closes its line and opens no further one, so "\n" is one empty line and "" is none.
    // CR LF counts as one end, but LF before CR LF is two: "a\n\r\nb" has an empty line in the
    // middle. A UTF-8 byte order mark is dropped, and bytes that are not valid UTF-8, such as a
    // lone E9, are read as Latin-1.
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"no end", {"no end"}},
        {"\n", {""}},
        {"\n\r\nx\r\r", {"", "", "x", ""}},
        {"", {}},
        {"\xEF\xBB\xBFx,1\n", {"x,1"}},
        {"\xC3\xA9t\xC3\xA9\n", {QString::fromUtf8("été")}},
        {"caf\xE9\n", {QString::fromLatin1("caf\xE9")}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const TextRead read = ReadTextLines(fixture::WriteBytes(dir, "lines.txt", c.bytes));
        EXPECT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(read.lines, c.lines);
        // The same file read without its empty lines keeps every line's number.
        const NumberedTextRead numbered = ReadNonEmptyTextLines(fixture::WriteBytes(dir, "lines.txt", c.bytes));
        // The count includes the empty lines that are left out: for "a\n\r\nb" it is 3, and All()
        // puts the empty line back between a and b.
        EXPECT_EQ(numbered.text.count, c.lines.size());
        EXPECT_FALSE(numbered.text.lines.contains(QString()));
        EXPECT_EQ(numbered.text.All(), c.lines);
    }
}

TEST(TextFile, RefusesMissingAndOversizedFiles) {
    QTemporaryDir dir;
    const QString path = fixture::WriteBytes(dir, "big.txt", QByteArray(1000, 'x'));
    // The limit itself is allowed: 1000 bytes pass at 1000 and are refused at 999.
    EXPECT_TRUE(ReadTextLines(path, 1000).ok());
    const TextRead big = ReadTextLines(path, 999);
    EXPECT_TRUE(big.lines.isEmpty());
    EXPECT_TRUE(big.error.startsWith("The file is too large to read")) << big.error.toStdString();
    EXPECT_TRUE(ReadTextLines(dir.filePath("none.txt")).error.startsWith("The file does not exist"));
}

TEST(TextFile, WritesEveryLineWithTheChosenEnd) {
    const struct {
        LineEnd end;
        QByteArray bytes;
    } cases[] = {{LineEnd::LF, "1\t2\n\n\xC3\xA9\n"}, {LineEnd::CR, "1\t2\r\r\xC3\xA9\r"},
                 {LineEnd::CRLF, "1\t2\r\n\r\n\xC3\xA9\r\n"}};
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    for (const auto& c : cases) {
        // A successful save must clear an error text left from before.
        QString error = "stale";
        ASSERT_TRUE(WriteTextLines(path, {"1\t2", "", QString::fromUtf8("é")}, c.end, &error));
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(ReadBytes(path), c.bytes);
        EXPECT_EQ(ReadTextLines(path).lines, QStringList({"1\t2", "", QString::fromUtf8("é")}));
    }
}

TEST(TextFile, AFailedSaveLeavesTheOldFileAsItWas) {
    QTemporaryDir dir;
    const QString existing = fixture::WriteBytes(dir, "keep.txt", "old\n");
    // 20000 lines of 50 characters and an LF are 1,020,000 bytes, far beyond the 65,536 that the
    // limit below lets through.
    const QStringList many(20000, QString(50, 'y'));

    QString error;
    EXPECT_FALSE(WriteTextLines(dir.filePath("no/such/folder/new.txt"), {"a"}, LineEnd::LF, &error));
    EXPECT_TRUE(error.startsWith("The file could not be written")) << error.toStdString();

    // The disk fills up half-way: the file size limit stops the write, root or not.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    // With SIGXFSZ ignored, a write beyond the limit returns an error instead of ending the
    // process.
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    error.clear();
    const bool written = WriteTextLines(existing, many, LineEnd::LF, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.startsWith("The file could not be written")) << error.toStdString();
    EXPECT_EQ(ReadBytes(existing), "old\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.txt"});

    if (geteuid() != 0) {  // permissions bind only other users
        // Without the right to write in the folder, no new file can be made in it. The right is
        // given back afterwards so that the temporary folder can be removed.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(WriteTextLines(existing, {"new"}, LineEnd::LF, &error));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(ReadBytes(existing), "old\n");
    }
}

TEST(TextFile, AFullDiskKeepsTheOldFileWholeAndLeavesNoTemporary) {
    QTemporaryDir dir;
    const QByteArray old = "1\t2\n3\t4\n";
    const QStringList lines(1000, QStringLiteral("0.125\t7.5"));
    for (const WriteFault fault : {WriteFault::Write, WriteFault::Flush}) {
        SCOPED_TRACE(int(fault));
        const QString existing = fixture::WriteBytes(dir, "data.txt", old);
        // The old file is written before the fault begins, and the fault ends with this turn of
        // the loop, so the next turn can write its file again.
        const test::FullDisk full(fault);
        QString error;
        EXPECT_FALSE(WriteTextLines(existing, lines, LineEnd::LF, &error));
        EXPECT_EQ(error, "The file could not be written: No space left on device");
        EXPECT_EQ(ReadBytes(existing), old);
        // Hidden files are listed too, so a temporary whose name starts with a dot would show.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.txt"});
        // A new file is not created either.
        EXPECT_FALSE(WriteTextLines(dir.filePath("new.txt"), lines, LineEnd::LF, &error));
        EXPECT_FALSE(QFile::exists(dir.filePath("new.txt")));
    }
}

TEST(TextFile, ASaveRemovesWhatAKilledSaveOfTheSameFileLeft) {
    QTemporaryDir dir;
    const QString path = fixture::WriteBytes(dir, "data.txt", "old\n");
    // Only a name made of this file's own name, the mark and an ending is cleared away. The same
    // mark after other.txt belongs to another file's save, and data.txt.backup has no mark, so
    // both must stay.
    fixture::WriteBytes(dir, "data.txt" + kSaveTempMark + "xTPKVS", "half");
    fixture::WriteBytes(dir, "other.txt" + kSaveTempMark + "AbC123", "another file's");
    fixture::WriteBytes(dir, "data.txt.backup", "the user's");
    ASSERT_TRUE(WriteTextLines(path, {"new"}));
    EXPECT_EQ(ReadBytes(path), "new\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"data.txt", "data.txt.backup", "other.txt" + kSaveTempMark + "AbC123"}));
}

TEST(TextFile, ASaveKeepsTheFilesPermissionsAndFollowsALink) {
    QTemporaryDir dir;
    const QString real = fixture::WriteBytes(dir, "real.txt", "old\n");
    const QFileDevice::Permissions perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(real, perms);
    // Replacing the link itself would leave real.txt with its old text and turn link.txt into a
    // plain file; the checks below cover both.
    ASSERT_TRUE(QFile::link(real, dir.filePath("link.txt")));
    ASSERT_TRUE(WriteTextLines(dir.filePath("link.txt"), {"new"}));
    EXPECT_EQ(ReadBytes(real), "new\n");
    EXPECT_TRUE(QFileInfo(dir.filePath("link.txt")).isSymLink());
    // Qt's User bits tell what the user running the test may do, which differs for root, so they
    // are masked out before comparing.
    const QFileDevice::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFile::permissions(real) & ~userBits, perms);
}

// A write that the disk takes only in part gives the system's reason, not
// Qt's "Unknown error" (which it says when a write goes through in part):
// a small save, a large one, and one written in many small pieces as a
// printed document is. The file size limit stands in for a disk that fills
// up during the write, root or not.
TEST(TextFile, AWriteTheDiskTakesInPartGivesTheSystemsReason) {
    QTemporaryDir dir;
    const QString path = fixture::WriteBytes(dir, "keep.txt", "old\n");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const struct {
        const char* what;
        qint64 bytes;
        int pieces;
    } cases[] = {{"a small save", 12000, 1}, {"a large save", 200000, 1}, {"pieces", 60000, 600}, {"few pieces", 9000, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rlimit small = saved;
        small.rlim_cur = 4096;
        QString error;
        bool written = false;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        if (c.pieces == 1) {
            written = WriteFileBytes(path, QByteArray(c.bytes, 'x'), &error);
        } else {
            CheckedSave save(path);
            written = save.open();
            const QByteArray piece(c.bytes / c.pieces, 'y');
            // As a document writer's stream does, stop at the first write that falls short.
            for (int i = 0; i < c.pieces && written && save.device().write(piece) == piece.size(); ++i) {
            }
            // The loop leaves written true when a piece falls short, so commit() itself has to
            // refuse the save and error() has to keep the reason.
            written = written && save.commit();
            error = save.error();
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_FALSE(written);
        EXPECT_EQ(error.toStdString(), "The file could not be written: File too large");
        EXPECT_EQ(ReadBytes(path), "old\n");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"});
    }
}

// A real filesystem filled to its last byte, or to its last 12 KB (needs the
// right to mount one): saves of every size keep the old file and say why.
TEST(TextFile, OnARealFullFilesystemTheOldFileStays) {
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no right to mount a small filesystem here";
    const QByteArray old = "1\t2\n";
    const QString existing = fixture::WriteBytes(dir, "data.txt", old);
    QFile filler(dir.filePath("filler"));
    // Unbuffered, so that each write's result tells what the filesystem took; a buffer would
    // accept blocks that no longer fit.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    const qint64 full = filler.size();
    const struct {
        qint64 free;
        int lines;  // of 8 bytes
    } cases[] = {{0, 100}, {0, 5000}, {12 * 1024, 1800}, {12 * 1024, 2500}, {12 * 1024, 40000}};
    QStringList errors;
    QList<QByteArray> kept;
    QList<QStringList> left;
    for (const auto& c : cases) {
        filler.resize(full - c.free);
        QString error;
        const bool written =
            WriteTextLines(existing, QStringList(c.lines, QStringLiteral("0.5\t1.5")), LineEnd::LF, &error);
        // A save that wrongly succeeds is noted as "written", which fails the comparison with the
        // expected error below.
        errors.append(written ? QStringLiteral("written") : error);
        kept.append(ReadBytes(existing));
        left.append(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name));
    }
    // The results were gathered in memory, so the filesystem can go before they are checked, and a
    // failed check cannot leave it mounted. The folder must also be free of the mount before
    // QTemporaryDir removes it.
    filler.close();
    ::umount2(mountPoint.constData(), MNT_DETACH);
    for (qsizetype i = 0; i < errors.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(errors[i].toStdString(), "The file could not be written: No space left on device");
        EXPECT_EQ(kept[i], old);
        EXPECT_EQ(left[i], QStringList({"data.txt", "filler"}));
    }
    EXPECT_EQ(errors.size(), qsizetype(std::size(cases)));
}

}  // namespace
}  // namespace pq
