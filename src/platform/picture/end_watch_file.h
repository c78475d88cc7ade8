// A file that tells when its reader first asks for bytes past its end: a
// decoder that makes up the data a file cut short does not hold (an
// arithmetic-coded JPEG's) has then decoded all the file holds.
#pragma once

#include <QFile>
#include <QString>

#include <functional>

namespace pq {

class EndWatchFile : public QFile {
public:
    explicit EndWatchFile(const QString& path) : QFile(path) {}
    // Opened unbuffered, so that each read of its reader is one read here:
    // a buffered device reads on past what its reader has taken.
    bool openToRead() { return open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    // Called once, the first time a read finds no byte left; at once where
    // one has already (the reader holds all the file will give it).
    void onEnd(std::function<void()> then);

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    std::function<void()> atEnd_;
    bool ended_ = false;
};

}  // namespace pq
