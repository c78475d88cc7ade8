// The setup file: "SETUP INFO" and 81 values, one a line, holding the scan
// settings, the set-up step, the sampled colours and every set-up point.
// The reader checks the whole file before anything is applied.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace pq {

constexpr int kSetupFileLines = 82;
constexpr int kSetupValues = kSetupFileLines - 1;

// The 82 lines of the current set-up, numbers written by myCStr.
QStringList SetupFileLines();

enum class SetupFileVerdict { Readable, WrongType, Short, BadValue };

struct SetupFileContent {
    SetupFileVerdict verdict = SetupFileVerdict::WrongType;
    int badLine = 0;                          // first line with a value out of range
    std::array<float, kSetupValues> values{};  // lines 2..82
};

// Reads and checks every line: the first line, the line count, each value
// within the range of its setting (codes, colour channels, whole numbers
// where the setting is one, finite numbers elsewhere). A text that is no
// number reads as 0. Lines after line 82 are ignored.
SetupFileContent ReadSetupFile(const QStringList& lines);

// A head setting of the file that differs from the current one.
struct SetupDifference {
    int line = 0;
    bool cancels = false;  // false: the setting switches to the saved value
    QString message;
};

// The differences of lines 2..12, in file order.
QList<SetupDifference> CompareSetupHead(const SetupFileContent& file);

// Stores every value of a readable file in its setting, all at once.
void ApplySetupFile(const SetupFileContent& file);

}  // namespace pq
