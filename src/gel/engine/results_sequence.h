// Reading a base sequence from the bands of the A/C/G/T lanes: the bands in
// ascending whole-pixel Y position, a letter each, lower case where two
// bands share a position, and the list of those pairs.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace pq {

struct SequenceBand {
    QString label;        // band label; its first character is the lane's letter
    int32_t position = 0; // whole-pixel Y position
};

// Sorts bands (1-based in the program, here 0-based) by position with the
// program's diminishing-gap exchange sort; bands that share a position keep
// the order that sort gives them, and with an odd count the last band goes
// after every earlier band of its position.
void SortSequenceBands(std::vector<SequenceBand>& bands);

struct SequenceReading {
    QString sequence;             // one letter per band, lower case at shared positions
    QStringList conflicts;        // "label / label" per neighbouring pair at one position
    std::vector<SequenceBand> sorted;
};

SequenceReading ReadSequence(std::vector<SequenceBand> bands);

// The sequence as a grid cell or label shows it: up to 23 characters whole,
// else the first 23 and "...".
QString ShortSequence(const QString& sequence);

// The whole-pixel conversion of a Y position used throughout the reading.
int32_t WholePixel(float y);

}  // namespace pq
