#pragma once

#include "CTimeLineKeyValue.h"

class QXmlStreamReader;
class QXmlStreamWriter;

// A point of an automation curve: a value, a position along the curve's
// time axis and the transition from the previous point to this one:
// 50 hold, 51 jump, 52 automatic (resolved when a preset point is made),
// anything else a QEasingCurve::Type (0 linear).
class CTimeLineKeyPoint : public CTimeLineKeyValue
{
public:
    enum Transition { Hold = 50, Jump = 51, Automatic = 52 };

    // A number at a position.
    CTimeLineKeyPoint(float value = 0.0f, float position = 0.0f, int transition = 0);
    // A preset value; an automatic transition becomes linear for no preset
    // or a proportional one, hold otherwise.
    CTimeLineKeyPoint(CFXLPreset *preset, float value, float position, int transition);
    // Any value at a position.
    CTimeLineKeyPoint(const CTimeLineKeyValue &value, float position, int transition);

    float position() const { return m_position; }
    void setPosition(float position) { m_position = position; }
    int transition() const { return m_transition; }
    void setTransition(int transition) { m_transition = transition; }
    const CTimeLineKeyValue &value() const { return *this; }

    // Read the attributes of the current "KVLTLKEYPOINT" (the reader is not
    // moved). readXml is false only for a preset value without usable data.
    bool readXml(QXmlStreamReader &reader);
    bool readOldXml(QXmlStreamReader &reader);
    bool writeXml(QXmlStreamWriter &writer) const;

    bool operator==(const CTimeLineKeyPoint &other) const;

    // Every code is kept as read: one without an easing shape of its own
    // plays as linear (CTimeLineAutomation::easedProgress).
    static int sanitisedTransition(int transition);

private:
    float m_position;
    int m_transition;
};
