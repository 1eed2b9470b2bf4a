#pragma once

#include "KVLTime.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QtTimeLineGenericManager;

// The time bar under the navigation bar, painted by its view (not a
// widget): the ruler of the visible window with the manager's graduations,
// the cues (time, name, text, colour) as flags with a line down through the
// list below, and the edit marker. A press on a cue makes it the current
// cue; when the manager allows editing, dragging it with the left button
// held moves its time (the cue-dragging flag is set meanwhile) until the
// release, which the view commits. A move without the left button ends the
// drag with the cue back where it was.
//
// Manager colours: 13 bar, 14 graduations, 15 labels, 19 edit marker, 20
// a cue without a colour.
class QtTimeLineTimeControl
{
public:
    struct Cue
    {
        KVLTime time;
        QString name;
        QString text;
        QColor color;
    };

    explicit QtTimeLineTimeControl(QtTimeLineGenericManager *manager);
    virtual ~QtTimeLineTimeControl();

    QtTimeLineTimeControl(const QtTimeLineTimeControl &) = delete;
    QtTimeLineTimeControl &operator=(const QtTimeLineTimeControl &) = delete;

    void setRect(const QRectF &rect) { m_rect = rect; }
    QRectF rect() const { return m_rect; }
    // Height of the list under the bar, which the cue lines cross.
    void setListHeight(double height) { m_listHeight = height > 0.0 ? height : 0.0; }
    double listHeight() const { return m_listHeight; }
    void setVisibleRange(const KVLTime &start, const KVLTime &end);
    KVLTime visibleStart() const { return m_visibleStart; }
    KVLTime visibleEnd() const { return m_visibleEnd; }
    void setPointerTime(const KVLTime &time) { m_pointerTime = time; }
    KVLTime pointerTime() const { return m_pointerTime; }
    void setEditMarkerTime(const KVLTime &time) { m_editMarkerTime = time; }
    KVLTime editMarkerTime() const { return m_editMarkerTime; }

    int cueCount() const { return m_cues.size(); }
    Cue cue(int index) const { return m_cues.value(index); }
    void appendCue(const KVLTime &time, const QString &name, const QString &text, const QColor &color);
    // Out-of-range indexes are ignored.
    void updateCue(int index, const KVLTime &time, const QString &name, const QString &text, const QColor &color);
    void removeCue(int index);
    void clearCues();
    // -1 when none.
    int currentCue() const { return m_currentCue; }
    void setCurrentCue(int index) { m_currentCue = index >= 0 && index < m_cues.size() ? index : -1; }
    bool isCueDragging() const { return m_cueDragging; }
    bool isPressed() const { return m_pressed; }
    // Ends a press whose release never came: a dragged cue goes back to
    // its time, nothing is committed.
    void cancelPress();

    // x in the view of a time (the bar starts at the block area).
    double positionOf(const KVLTime &time) const;
    // The flag rectangle of a cue.
    QRectF cueRect(int index) const;
    // The cue whose flag is under the point (the last drawn first), or -1.
    int cueAt(const QPointF &point) const;

    void draw(QPainter *painter);
    // The cue lines down through the list (drawn after the list).
    void drawCueLines(QPainter *painter);

    virtual bool keyPress(QKeyEvent *event);
    virtual bool doubleClick(QMouseEvent *event);
    virtual bool mouseMove(QMouseEvent *event);
    virtual bool mousePress(QMouseEvent *event);
    virtual bool mouseRelease(QMouseEvent *event);

    // "01m05s50" below an hour, "1h01m05" from an hour on; the hundredths
    // are left out when the step is whole seconds.
    static QString rulerText(const KVLTime &time, int stepMsecs);

private:
    QColor cueColor(int index) const;

    QtTimeLineGenericManager *m_manager;
    QRectF m_rect;
    double m_listHeight = 0.0;
    KVLTime m_visibleStart;
    KVLTime m_visibleEnd;
    KVLTime m_pointerTime;
    KVLTime m_editMarkerTime;
    QList<Cue> m_cues;
    int m_currentCue = -1;
    bool m_pressed = false;
    bool m_cueDragging = false;
    QPointF m_pressPos;
    KVLTime m_pressCueTime;
};
