#pragma once

#include "KVLTime.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

class CFeatureGroup;
class QAction;
class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPainter;
class QPoint;
class QWheelEvent;
class QtCustomScrollBar;
class QtFeatureGroup;
class QtFeatureManager;

// The content of the feature editor canvas: the feature groups of the
// edited block stacked from the top, scrolled with a painted vertical
// scroll bar when they are taller than the list, each drawn from its
// cache. Routes events to the group under the pointer and offers the
// editor's menu ("Snap", "Invert zoom control", "Reset zoom").
//
// Zones: 1 the list, 2 the curve area, 3 the header column, 4 the scroll
// bar strip.
class QtFeatureGroupList
{
public:
    enum Zone { NoZone = 0, ListZone = 1, CurveZone = 2, HeaderColumnZone = 3, ScrollBarZone = 4 };
    enum DragMode { NoDrag = 0, CurveDrag = 2, HeaderDrag = 3, ScrollBarDrag = 4 };

    explicit QtFeatureGroupList(QtFeatureManager *manager);
    virtual ~QtFeatureGroupList();
    QtFeatureGroupList(const QtFeatureGroupList &) = delete;
    QtFeatureGroupList &operator=(const QtFeatureGroupList &) = delete;

    virtual bool contextMenuEvent(QContextMenuEvent *event);
    virtual bool listContextMenuEvent(QContextMenuEvent *event);

    void setRect(const QRectF &rect);
    QRectF rect() const { return m_rect; }
    void layoutGroups();
    // Every group reads its model again, then the layout.
    void updateAllGroups();
    void setScrollOffset(float value);
    float scrollOffset() const { return m_scrollOffset; }
    float scrollStep() const { return m_scrollStep; }
    bool isScrollBarShown() const { return m_scrollBarShown; }
    // The stacked height of the groups.
    float contentHeight() const;
    void draw(QPainter *painter);
    QRectF zoneRect(int zone) const;

    void insertGroup(QtFeatureGroup *group, int index);
    void removeGroup(QtFeatureGroup *group);
    QtFeatureGroup *takeGroup(int index);
    int groupCount() const { return m_groups.size(); }
    QtFeatureGroup *groupAt(int index) const { return m_groups.value(index, nullptr); }
    QtFeatureGroup *groupAtPoint(const QPointF &point) const;
    QtFeatureGroup *groupForFeatureGroup(CFeatureGroup *featureGroup) const;
    QtFeatureGroup *currentGroup() const { return m_currentGroup; }
    void clearCurrentGroup() { m_currentGroup = nullptr; }
    void resetInteraction();

    bool keyPressEvent(QKeyEvent *event);
    bool mouseDoubleClickEvent(QMouseEvent *event);
    bool mouseMoveEvent(QMouseEvent *event);
    bool mousePressEvent(QMouseEvent *event);
    bool mouseReleaseEvent(QMouseEvent *event);
    bool wheelEvent(QWheelEvent *event);

    int dragMode() const { return m_dragMode; }
    bool isPressedInList() const { return m_pressedInList; }
    // A rubber band is drawn and its corners differ.
    bool hasRubberBand() const { return m_rubberBand && m_rubberStart != m_rubberEnd; }
    QtCustomScrollBar *scrollBar() const { return m_scrollBar; }

protected:
    virtual QAction *execMenu(QMenu *menu, const QPoint &globalPos);

private:
    void startRubberBand(const QPointF &point);
    void syncScrollBar();

    QtFeatureManager *m_manager;
    bool m_dirty = true;
    QRectF m_rect;
    float m_scrollOffset = 0.0f;
    float m_scrollStep = 10.0f;
    QPixmap m_cache;
    bool m_scrollBarShown = false;
    QList<QtFeatureGroup *> m_groups;
    QtFeatureGroup *m_currentGroup = nullptr;
    bool m_rubberBand = false;
    bool m_pressedInList = false;
    KVLTime m_rubberStartTime;
    QPointF m_rubberStart{-1, -1};
    QPointF m_rubberEnd{-1, -1};
    QtCustomScrollBar *m_scrollBar;
    int m_dragMode = NoDrag;
};
