// A click where the user gives it: on whatever widget of the window lies
// under the centre of the control (or under a point of it).
#pragma once

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace pq::test {

// The same at the point `local` of the control (its own pixels).
inline void ClickOnControlAt(QWidget& window, QWidget* control, QPoint local) {
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
    const QPoint at = control->mapTo(&window, local);
    QWidget* under = window.childAt(at);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&window, at));
}

inline void ClickOnControl(QWidget& window, QWidget* control) {
    ASSERT_NE(control, nullptr);
    ClickOnControlAt(window, control, control->rect().center());
}

}  // namespace pq::test
