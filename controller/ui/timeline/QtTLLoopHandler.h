#pragma once

#include <QPoint>

// The loop side of a block widget: the loop count it shows and the loop
// under the pointer. Loop markers are display-only: nothing switches loop
// editing on.
class QtTLLoopHandler
{
public:
    virtual ~QtTLLoopHandler() = default;
    virtual int loopAt(const QPoint &point) const = 0;
    virtual void setLoopCount(float count) = 0;
    virtual bool isLoopEditable() const { return m_loopEditing; }
    virtual void setCurrentLoop(int loop) { m_currentLoop = loop; }
    int currentLoop() const { return m_currentLoop; }
    float loopCount() const { return m_loopCount; }

protected:
    bool m_loopEditing = false;
    int m_currentLoop = 0;
    float m_loopCount = 1.0f;
};
