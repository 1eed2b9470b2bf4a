#pragma once

#include "sUDPRemoteMessage.h"

// The message of the smallest controllers (types 0 and 1): hardware UID,
// operation code and a one-byte scene number.
struct sUDPRemoteMessage_KU1 : sUDPRemoteMessage
{
    sUDPRemoteMessage_KU1();
    QString fieldName(int index) const override;
};
