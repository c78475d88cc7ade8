// The convolution weights of the smoothing and derivative windows: the
// smoothing table read from the coefficient file, and the derivative tables
// worked out here in the same shape.
#pragma once

#include <QString>

namespace pq {

inline constexpr const char* kSmoothingFileName = "Ruvovovu.dat";
// Numbers in the file: 13 distances by 11 windows, then 11 normalisers.
inline constexpr int kSmoothingFileNumbers = 154;

// SMM(p, w): weight of the points 13 - p away from the centre in the window
// of code w (2w + 3 points); SMSUM(w): the window's normaliser. Used at
// p = 1..13, w = 1..11.
struct SmoothingTable {
    float SMM[14][12] = {};
    float SMSUM[16] = {};
    float Weight(int distance, int window) const { return SMM[13 - distance][window]; }
};

// What reading the coefficient file gave.
struct SmoothingFileRead {
    enum Status {
        Read,        // the table holds the file's numbers
        Missing,     // no file of that name
        Unreadable,  // a file the system does not let us read
        Damaged,     // a line that is no number or not finite, lines missing, a normaliser of 0 or
                     // subnormal, numbers whose results cannot stay finite, no regular file
    } status = Missing;
    QString problem;  // Unreadable and Damaged: what is wrong, as a clause ("line 41 holds no number")
};

// Reads the coefficient file through the number reader, its first 154
// lines (more are ignored). A path that is no regular file is refused
// before it is opened, and so is a table whose windows cannot smooth data
// of everyday size to finite results. The table is untouched unless it was
// read.
SmoothingFileRead ReadSmoothingFile(const QString& path, SmoothingTable& table);
// The same; whether the table was read.
bool ReadSmoothingTable(const QString& path, SmoothingTable& table);

// The message box of a coefficient file that was not read: the missing
// file's, or one that says what is wrong with the file that is there.
struct SmoothingFileNotice {
    QString text;
    QString title;
};
SmoothingFileNotice SmoothingFileProblem(const SmoothingFileRead& read);

// The table last read from the coefficient file; kept until the next read.
inline SmoothingTable SmoothingCoefficients;

// Least-squares derivative weights for the windows 5..25, as integers over
// their normalisers, laid out like the smoothing table. A first-derivative
// table gives sum_d w(d) * (y(j + d) - y(j - d)) / (norm * h); the second
// derivative table sum_d w(d) * (y(j + d) + y(j - d)) + w(0) y(j) over
// (norm * h^2).
enum class DerivativeWeights { FirstQuadratic, FirstQuartic, SecondQuadratic };
const SmoothingTable& DerivativeTable(DerivativeWeights kind);

}  // namespace pq
