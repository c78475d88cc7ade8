// The program's start: the file types, the application's quit guard and
// input box, then the main window, whose open handler does the rest.
#pragma once

#include <QString>
#include <QStringList>

namespace pq {

// A file type the program registers at start. Nothing refers to them later:
// the file dialogs build their own filters.
struct RegisteredFileType {
    QString name;
    QStringList extensions;
    QString macType;
    QString macCreator;
};
void RegisterFileTypes();
const QList<RegisteredFileType>& FileTypes1();

// The application's quit guard: true refuses the quit.
bool AppCancelClose();

// The application object's input box helper, placed by the given geometry.
QString AppInputbox(const QString& prompt, const QString& title, const QString& defaultText, int width, int height,
                    int left, int top);

void StartProgram();

}  // namespace pq
