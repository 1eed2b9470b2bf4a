#pragma once

class CSADevice;
class CTimeLineArchi;
class CTimeLineBlockArchi;
class QTrovaPro2MainWindow;

#include <QString>

// DMX input recorded into a block of an input timeline, as the window does
// it: a recording starts on a timeline whose input device is connected and
// has DMX ports set to Input, with a new DMX-input block at the editor's
// current time (one undo step) while the scene plays from there; it
// finishes with the recorded frames as the block's steps and the block as
// long as they are. A recording that received nothing leaves no block and
// says so; one with no input port to record does not start and says why.
// A project that goes away ends the recording first (install()).
class TrovaPro2DmxRecording
{
public:
    // Ends a recording before the window's project goes.
    static void install(QTrovaPro2MainWindow *window);

    static bool isRecording();
    // The timeline's input device when the timeline is in input mode and
    // the device is connected (its hardware open), else null.
    static CSADevice *inputDevice(const CTimeLineArchi *timeLine);
    // Not recording, and the timeline has a connected input device.
    static bool canStart(const CTimeLineArchi *timeLine);
    // What a recording of the timeline would take if it started now, in
    // words for its panel: the input ports and their universes, or why
    // there is nothing to record. Empty for a timeline without device.
    static QString plan(const CTimeLineArchi *timeLine);
    // False when nothing started (the recorder busy, no device, no file).
    static bool start(QTrovaPro2MainWindow *window, CTimeLineArchi *timeLine);
    // The block the running (or last) recording fills, while the project
    // still holds it.
    static CTimeLineBlockArchi *recordingBlock();
    // Stops the recording and gives its block the steps; false when none ran.
    static bool finish(QTrovaPro2MainWindow *window);
    // Stops the recording and drops what it recorded.
    static void abort();
};
