// A click where the user gives it: on whatever widget of the window lies
// under the centre of the control.
#pragma once

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace pq::test {

inline void ClickOnControl(QWidget& window, QWidget* control) {
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
    const QPoint at = control->mapTo(&window, control->rect().center());
    QWidget* under = window.childAt(at);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&window, at));
}

}  // namespace pq::test
