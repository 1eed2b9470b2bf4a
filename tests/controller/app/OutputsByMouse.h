#pragma once

#include "ComboByMouse.h"
#include "ComboOutputDelegate.h"
#include "QKvlComboBox.h"
#include "QOutputsList.h"
#include "QOutputsView.h"

#include <QTest>

namespace outputstest {

// The port of that row of an Outputs tab (its name checked) set to Input
// by mouse, through the row's routing box.
inline void portRowToInputByMouse(QOutputsView *outputs, int row, const QString &name)
{
    QVERIFY(outputs);
    QCOMPARE(outputs->list()->model()->index(row, 0).data().toString(), name);
    auto *wrapper = dynamic_cast<ComboOutputDelegate::ComboboxWrapper *>(
        outputs->list()->indexWidget(outputs->list()->model()->index(row, 2)));
    QVERIFY(wrapper);
    QKvlComboBox *target = wrapper->comboBox();
    const int input = target->findText(QStringLiteral("Input"));
    QVERIFY(input >= 0);
    QVERIFY(testsupport::chooseByMouse(target, input));
}

} // namespace outputstest
