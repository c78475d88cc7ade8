/*
 * Maps the program's cursor shapes to Qt's and keeps at most one override cursor of its own, with
 * `current` recording its shape.
 */
#include "platform/cursor.h"
#include "platform/resets.h"

#include <QCursor>
#include <QGuiApplication>

namespace pq {

namespace {

Qt::CursorShape QtShape(CursorShape shape) {
    switch (shape) {
    case CursorShape::Arrow: return Qt::ArrowCursor;
    case CursorShape::Wait: return Qt::WaitCursor;
    case CursorShape::MoveAll: return Qt::SizeAllCursor;
    case CursorShape::SizeNS: return Qt::SizeVerCursor;
    case CursorShape::SizeWE: return Qt::SizeHorCursor;
    case CursorShape::SizeNESW: return Qt::SizeBDiagCursor;
    case CursorShape::SizeNWSE: return Qt::SizeFDiagCursor;
    }
    return Qt::ArrowCursor;
}

// The shape of the one override this module keeps; Arrow: none.
CursorShape current = CursorShape::Arrow;

}  // namespace

void SetAppCursor(CursorShape shape) {
    if (shape == current) return;
    // Qt stacks override cursors, so only the step away from Arrow pushes one. Going from Wait to
    // SizeNS changes that entry; a second push would leave Wait showing after one restore.
    if (shape == CursorShape::Arrow) {
        QGuiApplication::restoreOverrideCursor();
    } else if (current == CursorShape::Arrow) {
        QGuiApplication::setOverrideCursor(QCursor(QtShape(shape)));
    } else {
        QGuiApplication::changeOverrideCursor(QCursor(QtShape(shape)));
    }
    current = shape;
}

CursorShape AppCursorShape() {
    return current;
}

// Goes through SetAppCursor so that the override is removed along with the record.
const bool kResetAppCursor = RegisterReset([] { SetAppCursor(CursorShape::Arrow); });

}  // namespace pq
