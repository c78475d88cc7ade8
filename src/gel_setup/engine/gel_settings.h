// The gel settings the gel set-up dialogs offer: the captions of their codes,
// the number fields with their ranges, the spacing the pages propose, the
// mode tiles, the two variants of the segment page and the help topics.
#pragma once

#include "digitizer_setup/engine/setup_help_texts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace pq {

// ---- Radio-button settings: the captions of codes 1, 2, ... in order ----
// (GCT's captions stand for codes 2 and 3.)
const QStringList& ColourModeCaptions();          // GCT 2, 3
const QStringList& BackgroundCaptions();          // GCA 1..7
const QStringList& IntensityCaptions();           // GBEER 1, 2
const QStringList& ScanDirectionCaptions();       // GLL 1, 2
const QStringList& DrawingMethodCaptions();       // GLDM 1, 2
const QStringList& LaneWidthCaptions();           // GLW 1, 2
const QStringList& OffOnCaptions();               // GSC, GSQ 1, 2

// ---- Number fields ----
struct FieldRange {
    float low, high;
    bool accepts(float v) const { return v >= low && v <= high; }
};
inline constexpr FieldRange kHueRange{0, 100};
inline constexpr FieldRange kCountRange{1, 100};
inline constexpr FieldRange kSpacingRange{1, 10000};
// More clone segments than this draw the "Number of Segments" caution.
inline constexpr float kManySegments = 200;

// The clone spacing proposed for `count` boxes across `size` image pixels:
// Floor(size / (count + 1)), never above what OK accepts.
int32_t ProposedSpacing(int32_t size, float count);

// ---- Mode tiles of the analysis mode dialog ----
struct ModeTile {
    int32_t gsm, gneg;
};
// Tile 1..6: lanes, segments, dot blots; positive then negative.
ModeTile TileChoice(int tile);
// The tile of (gsm, gneg), 0 none.
int TileOf(int32_t gsm, int32_t gneg);
// The tile that blinks for the sample image `demo` (1..3), 0 none.
int SampleTile(int32_t demo);
// The dialog code and page opened by OK for `gsm`: 2 lanes, 3 segments,
// 4 dot blots, 0 none.
int PageCodeOfMode(int32_t gsm);

// ---- Help ----
// The analysis mode dialog's six topics: title, text, polarity line.
struct ModeHelpTopic {
    QString title, text, polarity;
};
const QList<ModeHelpTopic>& ModeHelpTopics();
// The lane set-up page's eight topics.
const QList<SetupHelpTopic>& LanePageHelpTopics();

// ---- The segment page and its dot-blot variant ----
struct SegmentPageVariant {
    QString className;      // "FORMSET2B"
    QString designTitle;    // "Setup 2B"
    QString title;          // "Setup [Segments]"
    QString drawingFrame;   // caption of Frame3D5
    QString drawingTopic;   // caption of HELPB5
    QString pictures[6];    // topic pictures of Imageh1..Imageh6
    int32_t* gcaMemory;     // GCA2
    int32_t* gldmMemory;    // GLDM2
    int32_t defaultDrawing; // GLDM when 0 and on Default
    int32_t defaultRows;    // GCDSN2 when 0 and on Default
    int32_t dialogCode;     // DHV2 of the page
    int32_t gsm;            // analysis mode the page belongs to
};
const SegmentPageVariant& SegmentVariant();
const SegmentPageVariant& DotBlotVariant();
// The six help topics of a variant's page.
QList<SetupHelpTopic> SegmentPageHelpTopics(const SegmentPageVariant& v);

}  // namespace pq
