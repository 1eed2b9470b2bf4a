/*
 * Holds one process-wide pointer to the current variable list and answers membership questions by
 * a linear scan. The pointer is atomic, but the list behind it is neither owned nor locked here.
 */
#include "ISAVariableList.h"

#include "CSAVariable.h"

#include <atomic>

namespace {
std::atomic<ISAVariableList *> g_variableList{nullptr};
} // namespace

ISAVariableList *ISAVariableList::current()
{
    return g_variableList.load();
}

void ISAVariableList::setCurrent(ISAVariableList *list)
{
    g_variableList.store(list);
}

void ISAVariableList::clearCurrent(ISAVariableList *list)
{
    ISAVariableList *expected = list;
    // Clears the pointer only while it still names this list, so a late call cannot unregister a
    // successor.
    g_variableList.compare_exchange_strong(expected, nullptr);
}

bool ISAVariableList::contains(const CSAVariable *variable)
{
    const ISAVariableList *list = current();
    if (!list || !variable)
        return false;
    for (int i = 0; i < list->variableCount(); ++i) {
        if (list->variableAt(i) == variable)
            return true;
    }
    return false;
}

bool ISAVariableList::containsName(const QString &name)
{
    const ISAVariableList *list = current();
    if (!list)
        return false;
    for (int i = 0; i < list->variableCount(); ++i) {
        const CSAVariable *v = list->variableAt(i);
        if (v && v->name() == name)
            return true;
    }
    return false;
}
