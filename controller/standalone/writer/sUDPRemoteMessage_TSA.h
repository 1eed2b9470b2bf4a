#pragma once

#include "sUDPRemoteMessage.h"

// The message of the controllers with the native rule engine (types 12,
// 14-20, 25): a framed packet with its size, a command and its parameters.
struct sUDPRemoteMessage_TSA : sUDPRemoteMessage
{
    sUDPRemoteMessage_TSA();
    QString fieldName(int index) const override;
};
