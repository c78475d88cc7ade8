// The header of a PBM, PGM or PPM file, and the pixels of a plain PBM's
// digits, as the structure walk (walk_pnm.cpp) and our plain PBM reader
// both read them.
#pragma once

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace pq {

// A PBM, PGM or PPM header: "P" and the kind's digit, then the width, the
// height and (but for bitmaps) the largest sample value, as numbers written
// out, with white space and comments from '#' to the line's end between.
struct PnmHeader {
    char kind = 0;      // '1' to '6'
    qint64 width = 0;
    qint64 height = 0;
    qint64 top = 1;     // the largest sample value; 1 for bitmaps
    qint64 end = 0;     // just past the header's last digit
    qint64 data = 0;    // where a stored form's samples begin
    // A comment ends at a carriage return that no line feed follows, where
    // Qt's reader reads the comment on up to the next line feed. Carriage
    // returns that a line feed follows end the line with it, however many
    // (a file of CR LF lines converted once more ends them CR CR LF).
    bool loneReturn = false;
    // The width's and the height's digits as written (the first 64 of
    // them), and how many there are: a number of more digits than a count
    // holds is read whole, at least 2^40, and told as written.
    QByteArray widthDigits;
    QByteArray heightDigits;
    qint64 widthDigitCount = 0;
    qint64 heightDigitCount = 0;
    bool bits() const { return kind == '1' || kind == '4'; }
};

// The header whose bytes `next()` gives one at a time (-1 once they end),
// read whole however long its comments run; none when it is not a header
// of numbers, or ends without at least one byte after it.
template <class Next>
std::optional<PnmHeader> ParsePnmHeaderFrom(Next&& next) {
    int c = next();
    if (c != 'P') return std::nullopt;
    c = next();
    if (c < '1' || c > '6') return std::nullopt;
    PnmHeader h;
    h.kind = char(c);
    qint64 at = 2;  // where `c` lies
    c = next();
    const auto advance = [&] {
        ++at;
        c = next();
    };
    const auto number = [&](QByteArray* digits = nullptr, qint64* digitCount = nullptr) -> qint64 {
        for (;;) {
            while (c >= 0 && std::isspace(c)) advance();
            if (c == '#') {
                while (c >= 0 && c != '\n' && c != '\r') advance();
                if (c == '\r') {
                    while (c == '\r') advance();
                    h.loneReturn = h.loneReturn || c != '\n';
                }
                continue;
            }
            break;
        }
        qint64 n = 0;
        const qint64 from = at;
        while (c >= 0 && std::isdigit(c)) {
            if (n < (qint64{1} << 40)) n = n * 10 + (c - '0');
            if (digits != nullptr && digits->size() < 64) digits->append(char(c));
            advance();
        }
        if (digitCount != nullptr) *digitCount = at - from;
        return at > from ? n : -1;
    };
    h.width = number(&h.widthDigits, &h.widthDigitCount);
    h.height = number(&h.heightDigits, &h.heightDigitCount);
    h.top = h.bits() ? 1 : number();
    h.end = at;
    // The header ends before the bytes do: its last number is whole.
    if (h.width <= 0 || h.height <= 0 || h.top <= 0 || c < 0) return std::nullopt;
    // A stored form's samples begin after the one byte that ends the
    // header (white space, or any other byte, as Qt's reader takes it);
    // where a comment stands there instead, after the line feed that ends
    // the comment, as Qt's reader and Netpbm read it.
    h.data = at + 1;
    if (c == '#') {
        while (c >= 0 && c != '\n' && c != '\r') advance();
        while (c == '\r') advance();
        h.loneReturn = h.loneReturn || (c >= 0 && c != '\n');
        h.data = at + 1;
    }
    return h;
}

// The header held in `head`, a file's first bytes.
std::optional<PnmHeader> ParsePnmHeader(const QByteArray& head);

// The pixels of a plain PBM's data, given a block of the file at a time:
// each '0' (white) or '1' (black) is one pixel; white space, and comments
// from '#' to the line's end, may come anywhere between; any other
// character ends the data.
class PlainBits {
public:
    // Hands each pixel of `data` to `pixel(bool black)` while it answers
    // true; false once the data has ended or `pixel` said no more.
    template <class Pixel>
    bool feed(const char* data, qint64 size, Pixel&& pixel) {
        for (qint64 i = 0; i < size && !ended_; ++i) {
            const char c = data[i];
            if (comment_) {
                comment_ = c != '\n' && c != '\r';
            } else if (c == '0' || c == '1') {
                if (!pixel(c == '1')) return false;
            } else if (c == '#') {
                comment_ = true;
            } else if (std::isspace(static_cast<unsigned char>(c)) == 0) {
                ended_ = true;
            }
        }
        return !ended_;
    }

private:
    bool comment_ = false;
    bool ended_ = false;
};

// The samples of a PGM's or PPM's data written out, given a block of the
// file at a time: each run of digits is one sample (up to 2^20, larger
// ones kept at that); comments, from '#' to the line's end, pass over, as
// they do in the header and as Qt's reader of these files passes them;
// any other character stands between samples.
class PlainNumbers {
public:
    // Hands each sample of `data` that ends in it to `sample(qint64)` while
    // it answers true; false once `sample` said no more.
    template <class Sample>
    bool feed(const char* data, qint64 size, Sample&& sample) {
        for (qint64 i = 0; i < size; ++i) {
            const char c = data[i];
            if (comment_) {
                comment_ = c != '\n' && c != '\r';
            } else if (c >= '0' && c <= '9') {
                value_ = std::min<qint64>((value_ < 0 ? 0 : value_ * 10) + (c - '0'), qint64{1} << 20);
                continue;
            } else {
                comment_ = c == '#';
            }
            if (value_ >= 0) {
                const qint64 value = std::exchange(value_, -1);
                if (!sample(value)) return false;
            }
        }
        return true;
    }
    // The sample the data ends in, where it ends in one.
    template <class Sample>
    void finish(Sample&& sample) {
        if (value_ >= 0) sample(std::exchange(value_, -1));
    }

private:
    qint64 value_ = -1;
    bool comment_ = false;
};

}  // namespace pq
