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

// How the settings file read at start was found.
enum class SettingsFileRead {
    Clean,    // exactly what the writer writes: the edition and every field whole and valid
    Damaged,  // cut short, garbled or out of range: what could be kept was kept, the rest reads as 0
    Bad,      // a line of more than kSettingsMaxFields fields: nothing was stored
};

// Reads the file's lines (line ends removed) into the globals. Keeps what
// can be kept: the edition letter, also when garbage surrounds it, and every
// whole field; the last field of a line cut short may itself be cut, so it
// reads as 0. Remembers a Damaged file for SaveSettingsFile.
SettingsFileRead ApplySettingsFile(const QStringList& lines);

// The name beside the settings file under which a damaged one is kept.
inline const QString kDamagedSettingsSuffix = QStringLiteral(".damaged");

// Writes the settings file through the checked writer. Before the first
// write over a file that read Damaged, that file is kept beside it as
// `path` + ".damaged" (an earlier one of that name replaced); when it cannot
// be kept, nothing is written and the damaged file stays. True when written.
bool SaveSettingsFile(const QString& path);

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
