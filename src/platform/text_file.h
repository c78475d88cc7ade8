// Text files read and written as lines. Readers accept CR, LF and CR LF line
// ends; writers replace the whole file at once, so a failed save never leaves
// a half-written file and never destroys the old one.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QFileDevice;

namespace pq {

class SaveFile;

// Files larger than this are refused unread.
constexpr qint64 kMaxTextFileBytes = 64 * 1024 * 1024;

struct TextRead {
    QStringList lines;
    QString error;  // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

// Reads `path` as lines: UTF-8 (a leading byte order mark skipped), or
// Latin-1 when the bytes are no valid UTF-8. A last line without an end
// counts; an empty file has no lines.
TextRead ReadTextLines(const QString& path, qint64 maxBytes = kMaxTextFileBytes);

// Splits text at CR, LF and CR LF, by the same rules.
QStringList SplitTextLines(const QString& text);

// The lines that hold text, each with its number in the whole text (from
// 1), and how many lines the text has: a file of millions of empty lines
// costs no more than its text.
struct NumberedLines {
    QStringList lines;
    std::vector<qsizetype> numbers;  // ascending, one for each of `lines`
    qsizetype count = 0;

    static NumberedLines Of(const QStringList& lines);
    QStringList All() const;  // every line again, the empty ones included
};

// Splits text as SplitTextLines does, keeping only the lines that hold text.
NumberedLines SplitNonEmptyLines(const QString& text);

struct NumberedTextRead {
    NumberedLines text;
    QString error;          // empty when the file was read
    bool tooLarge = false;  // refused unread for its size (the error says so)
    bool ok() const { return error.isEmpty(); }
};

// Reads `path` as ReadTextLines does, keeping only the lines that hold text.
NumberedTextRead ReadNonEmptyTextLines(const QString& path, qint64 maxBytes = kMaxTextFileBytes);

// The text of a file's bytes, by the same decoding rules.
QString DecodeText(QByteArray bytes);

enum class LineEnd { LF, CR, CRLF };

// Writes every line followed by `lineEnd`, in UTF-8, replacing `path` only
// once everything is written. The lines go to a temporary file beside the
// target, named `path` + kSaveTempMark + six characters; every write, the
// flush and the sync to disk are checked before the temporary file takes the
// target's place, so a full disk keeps the old file byte for byte. A
// temporary file of an earlier save of `path` that was killed part-way is
// removed first. On failure returns false, leaves no temporary file and,
// when `error` is given, gives the reason.
bool WriteTextLines(const QString& path, const QStringList& lines, LineEnd lineEnd = LineEnd::LF,
                    QString* error = nullptr);

// Writes `bytes` to `path` by the same checked steps (CheckedSave).
bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The checked path every save takes: open() makes the temporary file beside
// the target (after the target's checks, and with earlier saves' leftovers
// removed); the caller, or a writer it hands device() to (a PDF writer),
// writes into it; commit() checks that every write went through, flushes,
// syncs and moves the file into the target's place. Any failure, or a save
// dropped uncommitted, removes the temporary file and keeps the target as
// it was; error() then gives the reason.
class CheckedSave {
public:
    explicit CheckedSave(const QString& path);
    ~CheckedSave();
    CheckedSave(const CheckedSave&) = delete;
    CheckedSave& operator=(const CheckedSave&) = delete;

    bool open();
    QFileDevice& device();  // only between a successful open() and commit()
    bool commit();
    void abandon();
    // Gives the save up for `reason`, or for the system's reason where a
    // write into the file fell short before; returns false.
    bool fail(const QString& reason);
    QString error() const { return error_; }

private:
    QString path_;
    QString finalPath_;
    std::unique_ptr<SaveFile> file_;
    QString error_;
};

// What marks our saves' temporary files ("data.txt.pqsave-a1B2c3").
inline const QString kSaveTempMark = QStringLiteral(".pqsave-");

// For tests: makes every save fail as a full disk would, at its first write
// or at its final flush, until set back to None.
enum class WriteFault { None, Write, Flush };
void SetWriteFault(WriteFault fault);

}  // namespace pq
