#pragma once

#include <QList>
#include <QPointF>

class QtAutomation;

// What an automation envelope reports to the object that owns it. The
// envelope never changes the model: the host applies each reported edit
// (with an undo command) and then refreshes the envelope's points.
class QtAutomationEditingCallBack
{
public:
    virtual ~QtAutomationEditingCallBack() = default;
    // kind: a QtAutomation::EditKind; indices are point indexes of the
    // envelope, which are those of the host's key points. direct: the edit
    // came from a double click (or "Add point"), so the host may take the
    // value without asking.
    virtual void pointsEdited(QtAutomation *automation, int kind, QList<int> indices, bool direct) = 0;
    // A local point of the envelope while points are dragged or added; the
    // point to use.
    virtual QPointF snapPoint(QPointF point) = 0;
    // "Link entry and exit" was switched; a host without links ignores it.
    virtual void linkToggled() {}
};
