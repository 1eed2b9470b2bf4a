#pragma once

#include "sUDPRemoteMessage.h"

// The message of the box, rack and wall-panel controllers (types 4, 6, 10)
// and, in its short form, of the pocket controller (type 7), whose value
// field carries every value and which has no speed, stamp or colour field.
struct sUDPRemoteMessage_CSA : sUDPRemoteMessage
{
    explicit sUDPRemoteMessage_CSA(bool shortForm);
    QString fieldName(int index) const override;

    bool shortForm;
};
