#include "platform/text_file.h"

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

TextRead ReadTextLines(const QString& path, qint64 maxBytes) {
    TextRead result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("The file does not exist: %1").arg(path);
        return result;
    }
    if (!info.isFile()) {
        result.error = QStringLiteral("This is not a file: %1").arg(path);
        return result;
    }
    if (info.size() > maxBytes) {
        result.error = QStringLiteral("The file is too large to read (%1 bytes, at most %2): %3")
                           .arg(info.size())
                           .arg(maxBytes)
                           .arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("The file could not be read: %1").arg(file.errorString());
        return result;
    }
    // Read one byte past the limit in case the file grew since it was measured.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("The file could not be read: %1").arg(file.errorString());
        return result;
    }
    if (bytes.size() > maxBytes) {
        result.error = QStringLiteral("The file is too large to read (more than %1 bytes): %2")
                           .arg(maxBytes)
                           .arg(path);
        return result;
    }
    result.lines = SplitTextLines(DecodeText(bytes));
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

bool WriteTextLines(const QString& path, const QStringList& lines, LineEnd lineEnd, QString* error) {
    const QByteArray end = lineEnd == LineEnd::LF ? QByteArray("\n")
                           : lineEnd == LineEnd::CR ? QByteArray("\r")
                                                    : QByteArray("\r\n");
    const auto fail = [&](const QString& reason) {
        if (error) *error = QStringLiteral("The file could not be written: %1").arg(reason);
        return false;
    };
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + end;

    // A link is followed: the file it points to is replaced, the link stays.
    QFileInfo target(path);
    if (target.isSymLink()) target = QFileInfo(target.symLinkTarget());
    if (target.isDir()) return fail(QStringLiteral("This is a folder: %1").arg(path));
    if (target.exists() && !target.isWritable())
        return fail(QStringLiteral("The file is write-protected: %1").arg(path));
    const QDir dir = target.absoluteDir();
    const QString finalPath = target.absoluteFilePath();
    RemoveStaleTemporaries(dir, target.fileName());

    QTemporaryFile file(finalPath + kSaveTempMark + QStringLiteral("XXXXXX"));
    file.setAutoRemove(true);  // whatever fails below, no temporary file stays
    if (!file.open()) return fail(file.errorString());
    file.setPermissions(target.exists() ? target.permissions() : NewFilePermissions());

    const WriteFault fault = gWriteFault;
    const qint64 toWrite = fault == WriteFault::Write ? bytes.size() / 2 : bytes.size();
    if (file.write(bytes.constData(), toWrite) != toWrite || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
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
                            QFile::encodeName(finalPath).toStdString(), renamed);
    if (renamed) return fail(QString::fromLocal8Bit(renamed.message()));
    file.setAutoRemove(false);
    if (error) error->clear();
    return true;
}

}  // namespace pq
