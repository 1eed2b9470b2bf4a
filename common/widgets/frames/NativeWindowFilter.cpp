/*
 * Passes each native Windows message to the helper registered for its window handle and returns
 * the helper's verdict; messages of other windows, and everything on other platforms, go on to Qt
 * unfiltered.
 */
#include "NativeWindowFilter.h"

#include "Win32WindowHelper.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

NativeWindowFilter::~NativeWindowFilter() = default;

bool NativeWindowFilter::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(eventType)
#ifdef Q_OS_WIN
    if (Win32WindowHelper::registeredCount() == 0 || !message)
        return false;
    MSG *msg = static_cast<MSG *>(message);
    Win32WindowHelper *helper = Win32WindowHelper::registeredHelper(reinterpret_cast<WId>(msg->hwnd));
    if (!helper)
        return false;
    return helper->nativeEvent(msg, result);
#else
    Q_UNUSED(message)
    Q_UNUSED(result)
    return false;
#endif
}
