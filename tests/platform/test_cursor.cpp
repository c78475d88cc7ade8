/*
 * Checks that the application cursor takes up at most one place on Qt's stack of override cursors.
 * Each shape is set through SetAppCursor and then compared both with what AppCursorShape reports
 * and with what Qt shows. The stack belongs to the whole process, so the test ends on the arrow,
 * which leaves it empty.
 */
#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace pq {
namespace {

// The cursor Qt shows now; the arrow when nothing overrides it.
Qt::CursorShape ShownShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

TEST(AppCursor, EveryShapeIsOneOverrideAndTheArrowRemovesIt) {
    const struct {
        CursorShape shape;
        Qt::CursorShape qt;
    } cases[] = {{CursorShape::Wait, Qt::WaitCursor},       {CursorShape::MoveAll, Qt::SizeAllCursor},
                 {CursorShape::SizeNS, Qt::SizeVerCursor},  {CursorShape::SizeWE, Qt::SizeHorCursor},
                 {CursorShape::SizeNESW, Qt::SizeBDiagCursor}, {CursorShape::SizeNWSE, Qt::SizeFDiagCursor},
                 {CursorShape::Wait, Qt::WaitCursor}};
    for (const auto& c : cases) {
        SetAppCursor(c.shape);
        SetAppCursor(c.shape);  // setting the same shape again stacks nothing
        EXPECT_EQ(AppCursorShape(), c.shape);
        EXPECT_EQ(ShownShape(), c.qt);
    }
    // Fourteen settings came before, yet this single one must leave no override.
    SetAppCursor(CursorShape::Arrow);
    EXPECT_EQ(AppCursorShape(), CursorShape::Arrow);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace pq
