#pragma once

#include <QString>

class CSAVariable;

// The stand-alone variables of the open project, as the rules need them:
// the checks ask whether a variable is one of the list, and the snapshot
// for the device show leaves out automatic variables a user variable
// already names. The stand-alone manager installs itself while it exists;
// with none installed the list is empty. Read on the GUI thread.
class ISAVariableList
{
public:
    virtual ~ISAVariableList() = default;

    virtual int variableCount() const = 0;
    virtual CSAVariable *variableAt(int index) const = 0;

    // The installed list, or null.
    static ISAVariableList *current();
    // Installs a list (null withdraws); clearCurrent withdraws only that one.
    static void setCurrent(ISAVariableList *list);
    static void clearCurrent(ISAVariableList *list);

    static bool contains(const CSAVariable *variable);
    static bool containsName(const QString &name);
};
