#pragma once

// The calendar dialog a step opens, answered from the test: shared by the
// trigger view tests and the controller's stand-alone trigger tests.

#include "NextModal.h"
#include "QtKvlTimeTriggerDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <functional>

namespace triggerviewstest {

// Watches for the calendar dialog that the next click opens: runs what on
// it, then presses its OK (or Cancel). Fails when another modal dialog comes
// up first; fired() tells whether the calendar came up at all.
[[nodiscard]] inline testsupport::NextModal onCalendarDialog(std::function<void(QtKvlTimeTriggerDialog *)> what,
                                                             bool ok = true)
{
    return testsupport::NextModal::watch<QWidget>([what, ok](QWidget *modal) {
        auto *dialog = qobject_cast<QtKvlTimeTriggerDialog *>(modal);
        QVERIFY(dialog);
        if (what)
            what(dialog);
        QTest::mouseClick(dialog->buttonBox()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    });
}

} // namespace triggerviewstest
