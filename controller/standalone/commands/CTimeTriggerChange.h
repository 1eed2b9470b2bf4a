#pragma once

#include <QString>

class CTimeTrigger;

// One time trigger edited in the list dialog: its text form after and
// before.
struct CTimeTriggerChange
{
    CTimeTrigger *trigger = nullptr;
    QString newText;
    QString oldText;
};
