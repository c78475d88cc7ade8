#include "platform/text_file.h"
#include "platform/resets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pq {

QString DecodeText(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    return text;
}

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

namespace {

// The bytes of `path`, or false with the reason in `error` (`tooLarge`, where
// given, set when the reason is the file's size).
bool ReadTextBytes(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error, bool* tooLarge = nullptr) {
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("The file does not exist: %1").arg(path);
        return false;
    }
    if (!info.isFile()) {
        *error = QStringLiteral("This is not a file: %1").arg(path);
        return false;
    }
    if (info.size() > maxBytes) {
        *error = QStringLiteral("The file is too large to read (%1 bytes, at most %2): %3")
                     .arg(info.size())
                     .arg(maxBytes)
                     .arg(path);
        if (tooLarge != nullptr) *tooLarge = true;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file could not be read: %1").arg(file.errorString());
        return false;
    }
    // Read one byte past the limit in case the file grew since it was measured.
    *bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("The file could not be read: %1").arg(file.errorString());
        return false;
    }
    if (bytes->size() > maxBytes) {
        *error = QStringLiteral("The file is too large to read (more than %1 bytes): %2").arg(maxBytes).arg(path);
        if (tooLarge != nullptr) *tooLarge = true;
        return false;
    }
    return true;
}

}  // namespace

TextRead ReadTextLines(const QString& path, qint64 maxBytes) {
    TextRead result;
    QByteArray bytes;
    if (ReadTextBytes(path, maxBytes, &bytes, &result.error)) result.lines = SplitTextLines(DecodeText(bytes));
    return result;
}

NumberedLines SplitNonEmptyLines(const QString& text) {
    NumberedLines result;
    qsizetype start = 0;
    qsizetype number = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        ++number;
        if (i > start) {
            result.lines.append(text.mid(start, i - start));
            result.numbers.push_back(number);
        }
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) {
        result.lines.append(text.mid(start));
        result.numbers.push_back(++number);
    }
    result.count = number;
    return result;
}

NumberedLines NumberedLines::Of(const QStringList& lines) {
    NumberedLines result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        result.lines.append(lines[i]);
        result.numbers.push_back(i + 1);
    }
    result.count = lines.size();
    return result;
}

QStringList NumberedLines::All() const {
    QStringList all;
    all.reserve(count);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        while (all.size() + 1 < numbers[static_cast<size_t>(k)]) all.append(QString());
        all.append(lines[k]);
    }
    while (all.size() < count) all.append(QString());
    return all;
}

NumberedTextRead ReadNonEmptyTextLines(const QString& path, qint64 maxBytes) {
    NumberedTextRead result;
    QByteArray bytes;
    if (ReadTextBytes(path, maxBytes, &bytes, &result.error, &result.tooLarge)) result.text = SplitNonEmptyLines(DecodeText(bytes));
    return result;
}

namespace {

WriteFault gWriteFault = WriteFault::None;

QString NoSpaceText() { return QStringLiteral("No space left on device"); }

// Removes what a killed save of `name` left in `dir`: only files named
// exactly `name` + kSaveTempMark + six characters.
void RemoveStaleTemporaries(const QDir& dir, const QString& name) {
    const QString prefix = name + kSaveTempMark;
    const QStringList found = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : found) {
        if (entry.size() == prefix.size() + 6 && entry.startsWith(prefix)) QFile::remove(dir.filePath(entry));
    }
}

QFileDevice::Permissions NewFilePermissions() {
#if defined(Q_OS_UNIX)
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QFileDevice::Permissions p;
    const struct {
        mode_t bit;
        QFileDevice::Permission flags;
    } bits[] = {{S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner}, {S_IRGRP, QFileDevice::ReadGroup},
                {S_IWGRP, QFileDevice::WriteGroup}, {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto& b : bits)
        if ((mask & b.bit) == 0) p |= b.flags;
    if (p & QFileDevice::ReadOwner) p |= QFileDevice::ReadUser;
    if (p & QFileDevice::WriteOwner) p |= QFileDevice::WriteUser;
    return p;
#else
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
#endif
}

}  // namespace

void SetWriteFault(WriteFault fault) { gWriteFault = fault; }
const bool kResetWriteFault = RegisterReset([] { SetWriteFault(WriteFault::None); });

// The temporary file of a save, written straight through to the system
// (Qt's buffer would hold the bytes back for a flush), which keeps the
// system's reason for the first write that falls short at the call that
// failed. Qt's file device keeps no reason when a write goes through only
// in part, as on a disk that fills up during it: its error text then is
// "Unknown error".
class SaveFile : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    bool openUnbuffered() { return QTemporaryFile::open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
    // Why a write fell short, in the system's words; empty while none has.
    const QString& writeFailure() const { return writeFailure_; }

protected:
    qint64 writeData(const char* data, qint64 length) override {
        errno = 0;
        const qint64 written = QTemporaryFile::writeData(data, length);
        const int error = errno;
        if (written != length && writeFailure_.isEmpty())
            writeFailure_ = error != 0 ? qt_error_string(error) : errorString();
        return written;
    }

private:
    QString writeFailure_;
};

bool WriteTextLines(const QString& path, const QStringList& lines, LineEnd lineEnd, QString* error) {
    const QByteArray end = lineEnd == LineEnd::LF ? QByteArray("\n")
                           : lineEnd == LineEnd::CR ? QByteArray("\r")
                                                    : QByteArray("\r\n");
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + end;
    return WriteFileBytes(path, bytes, error);
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error) {
    CheckedSave save(path);
    bool saved = save.open();
    if (saved) {
        const qint64 toWrite = gWriteFault == WriteFault::Write ? bytes.size() / 2 : bytes.size();
        QFileDevice& file = save.device();
        saved = file.write(bytes.constData(), toWrite) == toWrite ? save.commit() : save.fail(file.errorString());
    }
    if (error) *error = save.error();
    return saved;
}

CheckedSave::CheckedSave(const QString& path) : path_(path) {}

CheckedSave::~CheckedSave() = default;  // the temporary file goes with it unless committed

bool CheckedSave::open() {
    error_.clear();
    // A link is followed: the file it points to is replaced, the link stays.
    QFileInfo target(path_);
    if (target.isSymLink()) target = QFileInfo(target.symLinkTarget());
    if (target.isDir()) return fail(QStringLiteral("This is a folder: %1").arg(path_));
    if (target.exists() && !target.isWritable())
        return fail(QStringLiteral("The file is write-protected: %1").arg(path_));
    finalPath_ = target.absoluteFilePath();
    RemoveStaleTemporaries(target.absoluteDir(), target.fileName());

    file_ = std::make_unique<SaveFile>(finalPath_ + kSaveTempMark + QStringLiteral("XXXXXX"));
    file_->setAutoRemove(true);  // whatever fails, no temporary file stays
    if (!file_->openUnbuffered()) return fail(file_->errorString());
    file_->setPermissions(target.exists() ? target.permissions() : NewFilePermissions());
    return true;
}

QFileDevice& CheckedSave::device() { return *file_; }

bool CheckedSave::commit() {
    if (file_ == nullptr) return false;
    SaveFile& file = *file_;
    // A write that fell short may have left no error on the device (the
    // writer may have stopped writing after it): it fails the save all the same.
    if (file.error() != QFileDevice::NoError || !file.writeFailure().isEmpty()) return fail(file.errorString());
    const WriteFault fault = gWriteFault;
    if (fault == WriteFault::Write) return fail(NoSpaceText());
    // Every byte reaches the disk here or the save fails: nothing is left
    // for a close to write unchecked.
    if (!file.flush() || file.error() != QFileDevice::NoError) return fail(file.errorString());
    if (fault == WriteFault::Flush) return fail(NoSpaceText());
#if defined(Q_OS_UNIX)
    if (::fsync(file.handle()) != 0) return fail(qt_error_string(errno));
#endif
    file.close();
    if (file.error() != QFileDevice::NoError) return fail(file.errorString());

    std::error_code renamed;
    std::filesystem::rename(QFile::encodeName(file.fileName()).toStdString(),
                            QFile::encodeName(finalPath_).toStdString(), renamed);
    if (renamed) return fail(QString::fromLocal8Bit(renamed.message()));
    file.setAutoRemove(false);
    file_.reset();
    error_.clear();
    return true;
}

void CheckedSave::abandon() { file_.reset(); }

bool CheckedSave::fail(const QString& reason) {
    // A write that fell short is the cause of what failed after it.
    const bool fellShort = file_ != nullptr && !file_->writeFailure().isEmpty();
    error_ = QStringLiteral("The file could not be written: %1").arg(fellShort ? file_->writeFailure() : reason);
    file_.reset();  // removes the temporary file
    return false;
}

}  // namespace pq
