#pragma once

#include "KVLTime.h"
#include "QtAutomationEditingCallBack.h"
#include "QtTLLoopHandler.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QString>

class CTimeLineBlockArchi;
class CTimeLineKeyPoint;
class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QtAutomation;
class QtTimeLine;
class QtTimeLineManager;

// One block of a timeline row, drawn by its row and fed the row's mouse
// events. It keeps a copy of the block's times so that a gesture shows live
// without touching the model: moves and resizes go to the row
// (QtKvlBlockEditingCallBack), fades to applyFades, automation edits of its
// sub-line envelopes to applyKeyPoints. The controller's kinds derive from
// QtTimeLineBlockArchi.
class QtTimeLineBlock : public QtTLLoopHandler, public QtAutomationEditingCallBack
{
public:
    enum BlockZone {
        ZoneNone = 0,
        ZoneFull = 1,
        ZoneLane = 2,
        ZoneContent = 3,
        ZoneFadeIn = 4,
        ZoneFadeInHandle = 5,
        ZoneFadeOut = 6,
        ZoneFadeOutHandle = 7,
        ZoneSubLines = 8,
        ZoneLoopMarker = 9,
        ZoneCorner = 10,
    };
    enum BlockOperation { OpNone = 0, OpForbidden = 1, OpMove = 2, OpResizeEnd = 3, OpResizeStart = 4, OpLoop = 5, OpFade = 6 };
    static constexpr float MinimumWidth = 10.0f;

    QtTimeLineBlock(QtTimeLineManager *manager, QtTimeLine *row);
    ~QtTimeLineBlock() override;
    QtTimeLineBlock(const QtTimeLineBlock &) = delete;
    QtTimeLineBlock &operator=(const QtTimeLineBlock &) = delete;

    // --- loop handler ---
    int loopAt(const QPoint &point) const override;
    void setLoopCount(float count) override;

    // --- hooks of the kinds ---
    virtual void applyKeyPoints(int subLine, const QList<CTimeLineKeyPoint> &keyPoints) { Q_UNUSED(subLine) Q_UNUSED(keyPoints) }
    // Lets the user type the value of envelope points; the value unchanged
    // here.
    virtual double editPointValue(double value, double minimum, double maximum, const QPoint &globalPos);
    virtual bool drawBlock(QPainter *painter, const QRectF &rect);
    virtual void setFadeIn(const KVLTime &time);
    virtual void setFadeOut(const KVLTime &time);
    virtual void setMuted(bool muted);
    virtual void setStartTime(const KVLTime &time);
    virtual void setDuration(const KVLTime &time);
    virtual int kind() const { return 0; }
    virtual QRectF zoneRect(int zone, int loopIndex = -1) const;
    // The name and time texts as drawn (elided, "... " in front when the
    // block starts left of the visible window).
    const QString &nameText() const { return m_nameText; }
    const QString &timeText() const { return m_timeText; }
    virtual bool canEdit(int operation) const { Q_UNUSED(operation) return true; }
    virtual bool keyPress(QKeyEvent *event);
    virtual void contextMenu(QContextMenuEvent *event);
    virtual void setBlock(CTimeLineBlockArchi *block);
    virtual bool updateFromModel();
    virtual void applyFades(const KVLTime &fadeIn, const KVLTime &fadeOut) { Q_UNUSED(fadeIn) Q_UNUSED(fadeOut) }
    virtual double subLineDefaultValue(int subLine) const;
    virtual void styleAutomation(QtAutomation *automation);
    virtual void initAppearance();

    // --- automation host ---
    void pointsEdited(QtAutomation *automation, int kind, QList<int> indices, bool direct) override;
    QPointF snapPoint(QPointF point) override;

    // --- events from the row ---
    bool mousePress(QMouseEvent *event);
    bool mouseMove(QMouseEvent *event);
    bool mouseRelease(QMouseEvent *event);
    bool mouseDoubleClick(QMouseEvent *event);
    bool toolTip(const QPoint &point, QString &text) const;
    // Picks the operation of the next press and the cursor.
    void hover(const QPointF &point);
    // The pointer is off the block's envelopes (over another block, the
    // row's header, another row or out of the view): none keeps a hovered
    // point, nor its value tip.
    void clearEnvelopeHover();

    // --- state ---
    CTimeLineBlockArchi *block() const { return m_block; }
    QtTimeLine *row() const { return m_row; }
    void setRow(QtTimeLine *row) { m_row = row; m_dirty = true; }
    QtTimeLineManager *manager() const { return m_manager; }
    KVLTime startTime() const { return m_start; }
    KVLTime duration() const { return m_duration; }
    KVLTime contentPosition() const { return m_contentPosition; }
    KVLTime contentDuration() const { return m_contentDuration; }
    KVLTime fadeIn() const { return m_fadeIn; }
    KVLTime fadeOut() const { return m_fadeOut; }
    void setContentPosition(const KVLTime &time);
    void setContentDuration(const KVLTime &time);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isLinkedToNext() const { return m_linkedToNext; }
    void setLinkedToNext(bool linked);
    bool isInteracting() const { return m_interacting; }
    void setInteracting(bool on) { m_interacting = on; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }
    bool isMuted() const { return m_muted; }
    bool isBandActive() const { return m_band; }
    int operation() const { return m_operation; }
    int pressZone() const { return m_pressZone; }
    void clearActiveAutomation();
    const QList<QtAutomation *> &automations() const { return m_automations; }
    QColor titleColor() const { return m_titleColor; }

protected:
    // Brings the envelopes in line with the sub-line kinds of the row and
    // the block's key points, and lays them out.
    void updateAutomations();
    QRectF automationRect(int subLine) const;
    QtAutomation *automationAt(const QPointF &point) const;
    bool dragMove(QMouseEvent *event);
    double scrollCorrection() const;
    void updateCurrentLoop(const QPointF &point);

    virtual void drawBackground(QPainter *painter, const QRectF &rect);
    void drawBorder(QPainter *painter, const QRectF &rect, double clip);
    void drawFade(QPainter *painter, const QRectF &rect, double clip);
    void drawName(QPainter *painter, const QRectF &rect);
    void drawTime(QPainter *painter);
    void drawSeparators(QPainter *painter, const QRectF &rect);
    void drawAutomations(QPainter *painter, const QRectF &rect, double clip);
    // The point rubber band, at origin = the view position of the drawing's
    // top-left corner.
    void drawSelectRect(QPainter *painter, const QPointF &origin);
    void startBand(const QPointF &point);
    void clearBand();
    // Selects the points of every envelope inside the band.
    void applyBand();

    QtTimeLineManager *m_manager;
    CTimeLineBlockArchi *m_block = nullptr;
    QtTimeLine *m_row;
    KVLTime m_start;
    KVLTime m_duration;
    KVLTime m_contentPosition;
    KVLTime m_contentDuration;
    KVLTime m_fadeIn;
    KVLTime m_fadeOut;
    QString m_name;
    bool m_contentLoops = true;
    QList<QtAutomation *> m_automations;
    QList<int> m_automationKinds;
    QtAutomation *m_activeAutomation = nullptr;
    int m_gridOrigin = 0;
    bool m_muted = false;
    bool m_linkedToNext = false;
    bool m_selected = false;
    bool m_pressed = false;
    bool m_interacting = false;
    bool m_dragStarted = false;
    bool m_visible = true;
    bool m_dirty = true;
    QPointF m_pressPoint;
    KVLTime m_pressTime;
    // The view time under the press point at the press.
    KVLTime m_pressTimeView;
    int m_pressZone = 0;
    int m_operation = OpNone;
    // Rubber band of envelope points: start and current pointer, and the
    // time under the start (it stays on that time when the view scrolls).
    bool m_band = false;
    QPointF m_bandStart{-1, -1};
    QPointF m_bandCurrent{-1, -1};
    KVLTime m_bandTime;

    // Metrics and colours copied by initAppearance.
    double m_inset = 1, m_borderWidth = 1, m_cornerRadius = 1, m_separatorWidth = 1;
    double m_fadeHandleWidth = 10, m_fadeLineWidth = 1, m_nameFontSize = 10, m_timeFontSize = 8;
    double m_textInset = 5, m_titleBand = 22;
    QColor m_titleColor, m_bodyColor, m_selectedBodyColor, m_mutedColor, m_typeColor, m_borderColor,
        m_selectedBorderColor, m_nameColor, m_timeColor, m_loopMarkerColor, m_fadeLineColor, m_pointColor,
        m_selectedPointColor;
    QString m_nameText;
    QString m_timeText;
    QRectF m_nameRect;
    QRectF m_timeRect;

private:
    // The texts laid out once, drawn again as long as they hold.
    static void drawStatic(QPainter *painter, QStaticText &text, const QString &string, const QRectF &rect);
    QStaticText m_nameStatic;
    QStaticText m_timeStatic;
};
