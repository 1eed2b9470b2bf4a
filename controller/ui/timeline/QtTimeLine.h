#pragma once

#include "KVLTime.h"
#include "QtKvlBlockEditingCallBack.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRectF>
#include <QString>

class CTimeLineArchi;
class CTimeLineBlock;
class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QtTimeLineBlock;
class QtTimeLineList;
class QtTimeLineManager;

// One row of the timeline list: a header column with the timeline's title
// and its fold, mute and lock buttons, a lane of block widgets and, while
// unfolded, one automation sub-line per sub-line kind of the timeline. Not
// a widget: the list lays it out, draws it and routes events to it. Block
// drags go up to the list through QtKvlBlockEditingCallBack; the row itself
// only turns clicks into selection and passes the rest on.
class QtTimeLine : public QtKvlBlockEditingCallBack
{
public:
    enum RowZone {
        ZoneNone = 0,
        ZoneRow = 1,
        ZoneHeader = 2,
        ZoneFold = 3,
        ZoneMute = 5,
        ZoneLock = 6,
        ZoneSubLineButtons = 8,
        ZoneLane = 9,
        ZoneBlockArea = 10,
        ZoneHeaderColumn = 11,
    };
    // A ghost: where a dragged block would land.
    struct Ghost
    {
        KVLTime start;
        KVLTime duration;
        KVLTime contentPosition;
        CTimeLineBlock *block = nullptr;
        QColor color;
    };

    QtTimeLine(QtTimeLineManager *manager, CTimeLineArchi *timeLine, QtTimeLineList *owner);
    ~QtTimeLine() override;
    QtTimeLine(const QtTimeLine &) = delete;
    QtTimeLine &operator=(const QtTimeLine &) = delete;

    // --- forwarded to the owner ---
    void blockEditing(QtTimeLineBlock *block, const QRect &rect, const QPoint &pointer, int operation) override;
    void blockEdited(QtTimeLineBlock *block, int operation, bool copy) override;
    void applyBlockEdits(const QList<CTimeLineBlock *> &blocks, const QList<CTimeLineBlockParams> &records) override;

    // The pointer is off the row's envelopes (QtTimeLineBlock::clearEnvelopeHover).
    void clearEnvelopeHover();

    virtual void addGhost(const KVLTime &start, const KVLTime &duration, const KVLTime &contentPosition,
                          CTimeLineBlock *block, const QColor &color);
    void clearGhosts();
    const QList<Ghost> &ghosts() const { return m_ghosts; }
    virtual void contextMenu(QContextMenuEvent *event);
    virtual void rowContextMenu(QContextMenuEvent *event) { Q_UNUSED(event) }
    virtual void headerContextMenu(QContextMenuEvent *event) { Q_UNUSED(event) }
    virtual bool keyPress(QKeyEvent *event);
    virtual bool mouseDoubleClick(QMouseEvent *event);
    virtual bool mouseMove(QMouseEvent *event);
    virtual bool mousePress(QMouseEvent *event);
    virtual bool mouseRelease(QMouseEvent *event);
    virtual bool updateFromModel();
    virtual void toggleLock() {}
    virtual void toggleMute() {}
    // Folds or unfolds the row's timeline (no undo: a view setting).
    virtual void setFolded(bool folded);
    bool toolTip(const QPoint &point, QString &text) const;

    // --- layout and drawing ---
    bool setRect(const QRectF &rect);
    QRectF rect() const { return m_rect; }
    double height() const;
    QRectF zoneRect(int zone) const;
    void draw(QPainter *painter);
    bool isDirty() const;

    // --- blocks ---
    void insertBlockWidget(QtTimeLineBlock *widget, int index = -1);
    void removeBlock(QtTimeLineBlock *widget);
    const QList<QtTimeLineBlock *> &blockWidgets() const { return m_blocks; }
    QtTimeLineBlock *widgetOf(CTimeLineBlock *block) const;
    QtTimeLineBlock *currentBlock() const { return m_currentBlock; }
    void clearCurrentBlock();
    void resetHover();

    CTimeLineArchi *timeLine() const { return m_timeLine; }
    void setTimeLine(CTimeLineArchi *timeLine);
    QtTimeLineList *owner() const { return m_owner; }
    QtTimeLineManager *manager() const { return m_manager; }
    double laneHeight() const { return m_laneHeight; }
    double subLineHeight() const { return m_subLineHeight; }
    double headerWidth() const { return m_headerWidth; }
    bool isFolded() const;
    bool isLocked() const { return m_locked; }
    bool isMuted() const { return m_muted; }
    bool isSelected() const { return m_selected; }
    int subLineCount() const { return m_subLineCount; }
    QList<int> subLineKinds() const;
    QString title() const { return m_title; }
    void setDirty() { m_dirty = true; }
    // The last press changed the block selection.
    bool blockSelectionChanged() const { return m_selectionChanged; }

protected:
    virtual void drawHeaderText(QPainter *painter, const QRectF &rect);
    void drawHeader(QPainter *painter);
    void drawGhosts(QPainter *painter);
    void updateBlockSelection(QtTimeLineBlock *widget, QMouseEvent *event, bool pressing);
    void deselectAllBlocks();
    // A widget for the block from the manager's factory.
    QtTimeLineBlock *newWidget(CTimeLineBlock *block);
    bool pressOnBlocks(QMouseEvent *event);
    void pressOnHeader(const QPointF &point);

    QtTimeLineManager *m_manager;
    QtTimeLineList *m_owner;
    QtTimeLineBlock *m_currentBlock = nullptr;
    CTimeLineArchi *m_timeLine;
    bool m_dirty = true;
    // The blocks were not brought in line with the model (out of view).
    bool m_stale = false;
    QList<Ghost> m_ghosts;
    QPoint m_pressPos;
    bool m_pressed = false;
    QString m_title;
    QString m_secondText;
    QColor m_background;
    QRectF m_rect;
    double m_laneHeight;
    double m_headerWidth;
    double m_subLineHeight;
    double m_buttonSize;
    double m_foldSize;
    bool m_selected = false;
    int m_subLineCount = 0;
    bool m_locked = false;
    bool m_muted = false;
    bool m_selectionChanged = false;
    int m_hoverZone = 0;
    int m_pressZone = 0;
    int m_hoveredSubLine = -1;
    int m_pressedSubLine = -1;
    QList<QtTimeLineBlock *> m_blocks;
    QList<QtTimeLineBlock *> m_switchedOn;
};
