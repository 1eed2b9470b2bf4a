#pragma once

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>

class CFeatureGroup;
class QAction;
class CTimeLineAutomationArchi;
class QContextMenuEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPainter;
class QPoint;
class QWheelEvent;
class QtFeatureGroupList;
class QtFeatureLine;
class QtFeatureManager;

// One feature group of the edited feature block: a header row (title and
// fold arrow) and, unfolded, one feature line per shown feature of the
// group. A plain object owned by the group list, which lays it out,
// forwards events and paints it. The fold state is the model group's.
//
// Zones: 1 the group, 2 the title cell, 3 the fold arrow, 4 the title,
// 6 the header right of the title cell, 7 the lines, 8 the header row.
class QtFeatureGroup
{
public:
    enum Zone {
        NoZone = 0,
        GroupZone = 1,
        TitleCellZone = 2,
        ArrowZone = 3,
        TitleZone = 4,
        HeaderRightZone = 6,
        LinesZone = 7,
        HeaderRowZone = 8,
    };

    QtFeatureGroup(QtFeatureManager *manager, CFeatureGroup *featureGroup, QtFeatureGroupList *list);
    virtual ~QtFeatureGroup();
    QtFeatureGroup(const QtFeatureGroup &) = delete;
    QtFeatureGroup &operator=(const QtFeatureGroup &) = delete;

    virtual bool contextMenuEvent(QContextMenuEvent *event);
    virtual bool linesContextMenuEvent(QContextMenuEvent *event);
    virtual bool headerContextMenuEvent(QContextMenuEvent *event);
    virtual void setFolded(bool folded, bool all);
    virtual bool keyPressEvent(QKeyEvent *event);
    virtual bool mouseDoubleClickEvent(QMouseEvent *event);
    virtual bool mouseMoveEvent(QMouseEvent *event);
    virtual bool mousePressEvent(QMouseEvent *event);
    virtual bool mouseReleaseEvent(QMouseEvent *event);
    bool wheelEvent(QWheelEvent *event);

    bool setFeatureGroup(CFeatureGroup *featureGroup);
    CFeatureGroup *featureGroup() const { return m_featureGroup; }
    bool isFolded() const;
    bool updateLines();
    void layoutLines();
    float height() const;
    void setGeometry(const QRectF &rect);
    QRectF geometry() const { return m_rect; }
    QRectF zoneRect(int zone) const;
    void draw(QPainter *painter);
    QString title() const { return m_title; }

    void insertLine(QtFeatureLine *line, int index);
    QtFeatureLine *takeLine(int index);
    int lineCount() const { return m_lines.size(); }
    QtFeatureLine *lineAt(int index) const { return m_lines.value(index, nullptr); }
    int indexOfLine(QtFeatureLine *line) const { return m_lines.indexOf(line); }
    QtFeatureLine *lineForFeature(CTimeLineAutomationArchi *feature) const;
    QtFeatureLine *currentLine() const { return m_currentLine; }

protected:
    // Runs the fold menu at a global position; the chosen action or null.
    virtual QAction *execMenu(QMenu *menu, const QPoint &globalPos);

private:
    QtFeatureLine *lineAtPoint(const QPointF &point) const;
    void deleteLine(int index);

    QtFeatureManager *m_manager;
    QtFeatureGroupList *m_list;
    CFeatureGroup *m_featureGroup;
    bool m_dirty = true;
    bool m_pressedInside = false;
    QPixmap m_cache;
    QRectF m_rect;
    float m_headerHeight;
    float m_headerWidth;
    float m_arrowSize;
    QString m_title;
    int m_hoverZone = NoZone;
    int m_pressedZone = NoZone;
    QList<QtFeatureLine *> m_lines;
    QtFeatureLine *m_currentLine = nullptr;
};
