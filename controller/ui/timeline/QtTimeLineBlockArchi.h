#pragma once

#include "QtTimeLineBlock.h"

#include <QPixmap>

class QAction;
class QMenu;

// The controller's block widget: refreshes its texts and envelopes from the
// model block, draws itself through a cached picture of the part of the
// block inside the lane, and turns fade and automation edits into undo
// commands (one step each). The kinds (effect, media, paint, relay, DALI)
// derive from it.
class QtTimeLineBlockArchi : public QtTimeLineBlock
{
public:
    QtTimeLineBlockArchi(QtTimeLineManager *manager, QtTimeLine *row);
    ~QtTimeLineBlockArchi() override;

    bool drawBlock(QPainter *painter, const QRectF &rect) override;
    bool updateFromModel() override;
    void applyKeyPoints(int subLine, const QList<CTimeLineKeyPoint> &keyPoints) override;
    void applyFades(const KVLTime &fadeIn, const KVLTime &fadeOut) override;
    // The inline percent editor over the point (pos in view coordinates).
    double editPointValue(double value, double minimum, double maximum, const QPoint &pos) override;
    void contextMenu(QContextMenuEvent *event) override;
    // Delete and Backspace remove the selected blocks (one undo step);
    // other keys go to the envelope with selected points.
    bool keyPress(QKeyEvent *event) override;
    // Cuts the block in two at a time inside it (one undo step "Split").
    bool splitAt(const KVLTime &time);

    // Paints the block at its place: the cached picture, redrawn only when
    // dirty, for a new pixel ratio or on the manager's full repaint.
    void paint(QPainter *painter);
    // The kind's colour of a rack type (the title band).
    static QColor typeColor(int rackType);
    // A dark text colour on a light background, a light one on a dark one.
    static QColor readableOn(const QColor &background);

protected:
    // The block's timeline is locked: its blocks and points stay as they are.
    bool onLockedTimeLine() const;
    // The colours of the block's kind (title band, body, border, readable
    // texts), as the content kinds draw themselves.
    void applyKindColours();
    // Name, time, loop flag and the text rectangles.
    void refreshTexts();
    virtual void drawIcon(QPainter *painter, const QRectF &rect, double clip);
    virtual bool handleMenuAction(QContextMenuEvent *event, QAction *action);
    virtual void buildMenu(QMenu *menu);
    // Runs the block menu at a global position; the chosen action or null.
    virtual QAction *execMenu(QMenu *menu, const QPoint &globalPos);
    void drawContent(QPainter *painter, const QRectF &rect, double clip);

    QPixmap m_cache;
    // Cut-off and size of the visible part at the last drawing.
    QRectF m_lastShape;
    bool m_textsStale = true;
};
