#include "support/layout_check.h"

#include "platform/control_geometry.h"
#include "platform/form.h"
#include "platform/shapes.h"

#include <gtest/gtest.h>

namespace pq::test {

void ExpectControlsMatchTable(const Form& form, const QList<ControlRow>& table) {
    for (const ControlRow& row : table) {
        SCOPED_TRACE(row.index >= 0 ? QStringLiteral("%1(%2)").arg(row.name).arg(row.index).toStdString()
                                    : row.name.toStdString());
        QWidget* w = form.control(row.name, row.index);
        ASSERT_NE(w, nullptr);
        QWidget* container = row.parent.isEmpty() ? form.client() : form.control(row.parent);
        EXPECT_EQ(w->parentWidget(), container);
        EXPECT_EQ(ControlVisible(w), row.visible && row.kind != ControlKind::Timer);
        if (row.kind == ControlKind::Timer) continue;
        if (auto* line = qobject_cast<LineControl*>(w)) {
            const QVariantMap& p = row.props;
            EXPECT_EQ(QRect(QPoint(line->X1(), line->Y1()), QPoint(line->X2(), line->Y2())),
                      QRect(QPoint(p.value("X1").toInt(), p.value("Y1").toInt()),
                            QPoint(p.value("X2").toInt(), p.value("Y2").toInt())));
            continue;
        }
        EXPECT_EQ(QRect(ControlLeft(w), ControlTop(w), w->width(), w->height()),
                  QRect(row.left, row.top, row.width, row.height));
    }
    // Creation order is stacking order among the controls of one container.
    for (int i = 0; i < table.size(); ++i)
        for (int j = i + 1; j < table.size(); ++j) {
            if (table[i].parent != table[j].parent) continue;
            QWidget* a = form.control(table[i].name, table[i].index);
            QWidget* b = form.control(table[j].name, table[j].index);
            if (a == nullptr || b == nullptr) continue;
            const QObjectList& order = a->parentWidget()->children();
            EXPECT_LT(order.indexOf(a), order.indexOf(b))
                << table[i].name.toStdString() << " below " << table[j].name.toStdString();
        }
}

}  // namespace pq::test
