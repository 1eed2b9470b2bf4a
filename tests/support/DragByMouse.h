#pragma once

#include <QPoint>

#include <functional>

class QWidget;

namespace testsupport {

// Drags with the left button from `from` on the source widget to `to` on
// the target widget and lets go there, as a user's mouse does: the press
// and a move past the drag distance reach the source, which starts its own
// drag (QDrag); while that drag runs, the pointer's moves and the release
// reach the application at their screen positions, as the display's pointer
// events do, and the platform's drag delivers the enter, move and drop
// events to the target with what the source put in the drag. `over` runs
// with the pointer resting over `to`, before the release (to look at the
// cursor or a hint shown there). False when the source started no drag.
bool dragByMouse(QWidget *source, const QPoint &from, QWidget *target, const QPoint &to,
                 const std::function<void()> &over = {});

// A drag that stays inside one widget and starts no QDrag (a header
// section moved, a rubber band): the left button pressed at `from`, the
// pointer moved to `to` in `steps` moves with the button held, released
// there.
void pressMoveRelease(QWidget *widget, const QPoint &from, const QPoint &to, int steps = 6);

} // namespace testsupport
