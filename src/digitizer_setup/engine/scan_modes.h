// The ten scan modes: codes, families, names and set-up pages; the mode each
// sample image suits; and the chooser's help topic of each mode.
#pragma once

#include <QString>
#include <QStringList>

namespace pq {

struct ScanMode {
    int code;           // SM2
    int family;         // SM
    QString name;       // "Standard Line"
    QString pageClass;  // "FORMSET1A"
};

// Modes 1..10 in code order.
const ScanMode& ScanModeOf(int code);
bool IsScanMode(int code);
inline int DialogCodeOfPage(int code) { return code + 1; }  // DHV2 while the page is open
QString PageTitle(int code);                                 // "Setup [Standard Line]"

// The mode recommended for sample image `demo` (DEMOVAR1); 0 for none.
int RecommendedScanMode(int demo);

// The chooser's help topic of a mode: its description and its features
// (three in the left column, the rest in the right one).
struct ScanModeHelp {
    QString description;
    QStringList features;
};
const ScanModeHelp& ScanModeHelpOf(int code);
// The texts of the chooser's help labels: description, left column
// ("Features:" and three items), right column (an empty line and the rest;
// empty when there is no rest).
QString HelpDescription(int code);
QString HelpLeftColumn(int code);
QString HelpRightColumn(int code);

// A tutorial note on a chosen mode for a sample image.
struct ModeAdvice {
    QString title;
    QString text;
};
// The notes for sample `demo` and mode `code`, in the order they are shown.
QList<ModeAdvice> SampleModeAdvice(int demo, int code);

}  // namespace pq
