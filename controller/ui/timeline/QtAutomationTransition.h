#pragma once

#include <QList>
#include <QPolygonF>
#include <QString>

// The transition codes of envelope points and how a segment of each code is
// measured and drawn. 0 is linear, 1 to 44 the Qt easing type of the same
// number (Qt's default amplitude, period and overshoot), 50 holds the
// previous value up to the point ("CutIn"), 51 jumps right after the
// previous point ("CutOut"). Any other stored code (45 to 49, negative,
// above 51) is measured and drawn as linear and kept as it is.
class QtAutomationTransition
{
public:
    enum Code { Linear = 0, LastEased = 44, CutIn = 50, CutOut = 51, NoTransition = 52 };

    // A code the editor knows (0 to 44, 50, 51).
    static bool isKnown(int code);
    // A code drawn as a Qt easing curve (1 to 44).
    static bool isEased(int code);
    // ease(t) with t limited to [0, 1]: the easing curve's value for eased
    // codes, t itself for every other code.
    static double ease(int code, double progress);

    // Height of the segment from (x0, y0) to (x1, y1) at x, for
    // x0 <= x < x1: y0 for CutIn, y1 for CutOut, otherwise y0 plus the
    // eased difference rounded to a whole pixel (halves upwards). A segment
    // without width gives ease(0) left of x1 and ease(1) from it.
    static double segmentY(int code, double x0, double y0, double x1, double y1, double x);

    // The polyline that draws the segment; y of eased samples limited to
    // [top, bottom]. Empty for an eased segment without width.
    static QPolygonF segmentPath(int code, double x0, double y0, double x1, double y1, double top, double bottom);

    // The menu: the kinds with four modes, in menu order, and their first
    // code ("In"); the modes "In", "Out", "InOut", "OutIn" add 0 to 3.
    struct Kind
    {
        const char *name;
        int firstCode;
    };
    static const QList<Kind> &kinds();
    static QStringList modeNames();
};
