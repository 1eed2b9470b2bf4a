#pragma once

#include "CSAVariable.h"
#include "KvlUndoStack.h"
#include "QtKvlStandAloneManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace variabledialogtest {

// A manager holding named expression variables, and an empty undo stack
// before and after.
struct VariablesSetUp
{
    explicit VariablesSetUp(const QStringList &names = {})
    {
        clearUndoStack();
        for (const QString &name : names) {
            auto *variable = new CSAVariable(name, CSAVariable::Expression);
            variable->setValue(name + QStringLiteral(" + 1"));
            manager.insertVariable(variable, -1);
        }
    }
    ~VariablesSetUp() { clearUndoStack(); }

    QStringList names() const
    {
        QStringList list;
        for (int i = 0; i < manager.variableCount(); ++i)
            list << manager.variableAt(i)->name();
        return list;
    }

    QtKvlStandAloneManager manager;
};

// Runs the step on the next turn of the event loop of a modal dialog.
inline void whenShown(const std::function<void()> &step)
{
    QTimer::singleShot(0, qApp, step);
}

// Clicks a standard button of the box of the dialog (or of the active modal
// widget when dialog is null).
inline bool clickButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    QWidget *target = dialog ? dialog : QApplication::activeModalWidget();
    if (!target)
        return false;
    for (QDialogButtonBox *box : target->findChildren<QDialogButtonBox *>()) {
        if (QAbstractButton *button = box->button(which)) {
            button->click();
            return true;
        }
    }
    return false;
}

} // namespace variabledialogtest
