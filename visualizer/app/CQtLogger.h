#pragma once

#include "ILogger.h"

// The application's logger: debug, info and warning lines go to Qt's debug
// output without their markup; an error shows a warning box over the main
// window; a fatal line shows a critical box and then quits the application
// with the modified mark cleared. Lines that came from Qt itself (category 1)
// are not written again. Boxes are shown on the GUI thread only: a line of
// level 3 or 4 logged from another thread is written as a warning instead.
class CQtLogger : public ILogger
{
public:
    CQtLogger() = default;
    void log(const QString &text, int level, int category) override;

    // Tests and unattended runs: show no boxes, write the lines instead.
    static void setBoxesShown(bool shown);
};
