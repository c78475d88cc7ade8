// The settings file "Zavreg.dat": two comma lines holding the edition code
// and every setting, colour and window geometry kept between runs. The
// field order is fixed; both the reader and the writer follow one table.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pq {

inline const QString kSettingsFileName = QStringLiteral("Zavreg.dat");

// The field counts of the two lines.
inline constexpr int kSettingsLine1Fields = 51;
inline constexpr int kSettingsLine2Fields = 58;
// A line with more fields than this makes the file bad.
inline constexpr int kSettingsMaxFields = 100;

// Splits a line at every ",": nothing trimmed, an empty line gives no field,
// a trailing "," gives an empty last field. Empty when the line holds more
// than kSettingsMaxFields fields.
std::optional<QStringList> SplitSettingsLine(const QString& line);

// The two lines as the writer writes them, from the current globals.
QStringList SettingsFileLines();

// Stores the fields of both lines into the globals. A missing, empty or
// non-numeric field reads as 0 (the edition code as ""), and so does a value
// outside the range that its setting can hold.
void ApplySettingsFields(const QStringList& line1, const QStringList& line2);

// The main window geometry as the start takes it: all four 0 become the
// defaults, then each is raised to its minimum.
void NormaliseMainGeometry();

// Every stored window geometry (main, digitizer, gel and graph windows)
// fitted onto the available screen area; a work window's four zeros (none
// stored) stay. The main window's minimums apply afterwards.
void FitStoredGeometriesOnScreen();

// Every setting back to 0, except the edition code and SHOWLOOP; the main
// window geometry to its defaults; the warning switches cleared.
void RestoreDefaultSettings();

}  // namespace pq
