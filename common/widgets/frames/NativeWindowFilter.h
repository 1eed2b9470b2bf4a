#pragma once

#include <QAbstractNativeEventFilter>

// The one native event filter of the process: answers the non-client frame
// messages of every window registered with a Win32WindowHelper.
class NativeWindowFilter : public QAbstractNativeEventFilter
{
public:
    NativeWindowFilter() = default;
    ~NativeWindowFilter() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
};
