#pragma once

#include "KVLTime.h"
#include "QtAutomationEditingCallBack.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>

class CFXLPreset;
class CTimeLineAutomationArchi;
class CTimeLineKeyPoint;
class CTimeLineKeyValue;
class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class QtAutomation;
class QtFeatureGroup;
class QtFeatureLineSlider;
class QtFeatureManager;

// One feature of a feature block in the feature editor: a header (fold
// arrow for levels, the feature's name, the edit button and, expanded, the
// value slider) and the feature's key points drawn and edited by an
// envelope over the block's content time. A plain object: its group lays
// it out, forwards events and paints it. The line never changes the model
// for good itself: every accepted edit is one ReplaceKeyPointsCommand
// (dialog previews write the key points under the process lock and are
// taken back when the dialog closes).
//
// Feature kinds: 0 colour, 1 pan/tilt, 2 dimmer, 3 profile channel (2 and 3
// expand to show a slider and a level curve). Key point times are content
// ticks; the envelope's positions are fractions of the content duration.
class QtFeatureLine : public QtAutomationEditingCallBack
{
public:
    enum Zone {
        NoZone = 0,
        LineZone = 1,
        HeaderCellZone = 2,
        ArrowZone = 3,
        LabelZone = 4,
        EditButtonZone = 6,
        SliderZone = 7,
        CurveZone = 8,
        HeaderColumnZone = 11,
    };
    enum FeatureKind { ColourFeature = 0, PanTiltFeature = 1, DimmerFeature = 2, ChannelFeature = 3 };

    QtFeatureLine(QtFeatureManager *manager, CTimeLineAutomationArchi *feature, QtFeatureGroup *group);
    ~QtFeatureLine() override;
    QtFeatureLine(const QtFeatureLine &) = delete;
    QtFeatureLine &operator=(const QtFeatureLine &) = delete;

    // QtAutomationEditingCallBack
    void pointsEdited(QtAutomation *automation, int kind, QList<int> indices, bool direct) override;
    QPointF snapPoint(QPointF point) override;
    void linkToggled() override;

    virtual bool contextMenuEvent(QContextMenuEvent *event);
    virtual bool curveContextMenuEvent(QContextMenuEvent *event);
    virtual bool headerContextMenuEvent(QContextMenuEvent *event);
    virtual bool keyPressEvent(QKeyEvent *event);
    virtual bool mouseDoubleClickEvent(QMouseEvent *event);
    virtual bool mouseMoveEvent(QMouseEvent *event);
    virtual bool mousePressEvent(QMouseEvent *event);
    virtual bool mouseReleaseEvent(QMouseEvent *event);
    bool wheelEvent(QWheelEvent *event);

    void draw(QPainter *painter, float dx, float dy);
    QRectF zoneRect(int zone) const;
    float height() const;
    void setGeometry(const QRectF &rect);
    QRectF geometry() const { return m_rect; }

    bool setFeature(CTimeLineAutomationArchi *feature);
    CTimeLineAutomationArchi *feature() const { return m_feature; }
    void setGroup(QtFeatureGroup *group) { m_group = group; }
    QtFeatureGroup *group() const { return m_group; }
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    void setLabel(const QString &label);
    QString label() const { return m_label; }
    int featureKind() const;
    bool isExpandable() const { return m_expandable; }
    bool isCollapsed() const { return m_collapsed; }
    bool isActive() const { return m_active; }
    bool isDirty() const { return m_dirty; }

    bool updateFromFeature();
    void editAtCurrentTime();
    void setValueAtCurrentTime(float value, bool openDialog);
    void clearActive();

    QtAutomation *envelope() const { return m_envelope; }
    QtFeatureLineSlider *slider() const { return m_slider; }

protected:
    // The value dialogs, one per feature kind; each runs modally, previews
    // its edits through preview() and returns false when cancelled. Tests
    // answer the dialogs through the application's modal widget.
    virtual bool chooseColour(const QList<CTimeLineKeyPoint> &saved, const QList<int> &indices, int kind,
                              CTimeLineKeyValue *value);
    virtual bool choosePanTilt(const QList<CTimeLineKeyPoint> &saved, const QList<int> &indices, int kind,
                               CTimeLineKeyValue *value);
    virtual bool chooseLevel(const QList<CTimeLineKeyPoint> &saved, const QList<int> &indices, int kind, bool direct,
                             CTimeLineKeyValue *value);

private:
    void applyStyle();
    int currentTick() const;
    int contentTicks() const;
    CFXLPreset *presetAtTick(int tick) const;
    // The edited key points: the saved list with the indexed points rebuilt
    // for the kind and the value.
    QList<CTimeLineKeyPoint> rebuild(const QList<CTimeLineKeyPoint> &saved, const QList<int> &indices, int kind,
                                     const CTimeLineKeyValue &value) const;
    // Writes the list into the feature under the process lock (previews).
    void writeKeyPoints(const QList<CTimeLineKeyPoint> &keyPoints) const;
    void preview(const QList<CTimeLineKeyPoint> &saved, const QList<int> &indices, int kind,
                 const CTimeLineKeyValue &value) const;
    void applyRubberBand();

    QtFeatureManager *m_manager;
    QtFeatureGroup *m_group;
    QtAutomation *m_envelope = nullptr;
    CTimeLineAutomationArchi *m_feature;
    QList<int> m_pendingIndices;
    QPixmap m_cache;
    bool m_dirty = true;
    QRectF m_rect;
    float m_rowHeight;
    float m_expandHeight;
    float m_headerWidth;
    float m_buttonSize;
    float m_arrowSize;
    float m_margin;
    KVLTime m_blockDuration;
    QString m_label;
    bool m_collapsed = false;
    bool m_expandable = false;
    bool m_active = false;
    bool m_pressedInside = false;
    bool m_draggingEnvelope = false;
    int m_hoverZone = NoZone;
    int m_pressedZone = NoZone;
    bool m_rubberBand = false;
    KVLTime m_rubberStartTime;
    QPointF m_rubberStart{-1, -1};
    QPointF m_rubberEnd{-1, -1};
    bool m_shown = true;
    QtFeatureLineSlider *m_slider = nullptr;
};
