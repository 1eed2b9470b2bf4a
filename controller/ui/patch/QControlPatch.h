#pragma once

#include "CDmxAddr.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>

class CFixture;
class QControlUnpatchFixtureList;
class QDropEvent;
class QRubberBand;

// One DMX universe as a grid of 512 cells, 32 by 16, with the universe's
// patched fixtures drawn as blocks over their channels. The user selects
// fixtures, drags them to other addresses and drops unpatched fixtures on
// it. While a drag runs the fixtures are moved for preview only; a valid
// drop puts them back and emits fixtureMoved, from which the dialog makes
// the undo command.
class QControlPatch : public QWidget
{
    Q_OBJECT
public:
    explicit QControlPatch(QWidget *parent = nullptr);
    ~QControlPatch() override;

    // 0-based; no repaint by itself.
    void setUniverse(int universe);
    int universe() const { return m_universe; }
    // Pixels; a value of 0 or less takes the default (16 by 24 units).
    void setCellSize(int width, int height);
    void setGridColor(const QColor &color);
    void setTextColor(const QColor &color);
    void setDrawBorder(bool on);
    void clearSelection();
    const QList<CFixture *> &selection() const { return m_selection; }

    // The list whose rows may be dropped here ("UnPatchedFixture").
    void setUnpatchedSource(QControlUnpatchFixtureList *list);

    // Cell geometry, cells 1 to 512.
    int cellAt(const QPoint &point) const;
    QRect cellRect(int cell) const;
    QRect spanRect(int cell, int count) const;
    QRect fixtureRect(CFixture *fixture) const;
    // Highlighted cells of the drag in progress.
    const QList<QRect> &freeCells() const { return m_freeRects; }
    const QList<QRect> &conflictCells() const { return m_conflictRects; }

    // The cell the mouse was pressed on.
    void setPressPosition(const QPoint &point) { m_pressPos = point; }

signals:
    void fixtureMoved(QList<CFixture *> list, int deltaAddr, int deltaUnivers);
    void selectionChanged(CFixture *pFixture);

protected:
    virtual void buildBackground();
    virtual void drawFixtures(QPainter *painter);
    // Where a drag comes from: the drag's source widget.
    virtual QObject *dropSource(const QDropEvent *event) const;

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool isShown(CFixture *fixture) const;
    CFixture *fixtureAtCell(int cell) const;
    void emitSelection();
    void sortSelection();
    // The fixtures of the rows selected in the unpatched list, when the
    // drag comes from it.
    bool takeDroppedRows(const QDropEvent *event);
    bool isOwnFixtureDrag(const QDropEvent *event) const;
    void handleUnpatchedMove(QDragMoveEvent *event);
    void previewMove(int cell);
    void finishMove(QDropEvent *event);
    void tempUnpatch(bool save);
    void tempRepatch();
    void tempPatch(const QList<CDmxAddr> &addresses);

    int m_universe = 0;
    int m_pressUniverse = 0;
    int m_delta = 0;
    bool m_dragging = false;
    bool m_dropAllowed = false;
    bool m_banding = false;
    QPoint m_pressPos;
    QRubberBand *m_rubberBand;
    QPixmap m_background;
    QList<QRect> m_freeRects;
    QList<QRect> m_conflictRects;
    QColor m_gridColor;
    QColor m_textColor;
    bool m_border = true;
    int m_cellWidth = 16;
    int m_cellHeight = 24;
    QList<CFixture *> m_selection;
    QList<CDmxAddr> m_saved;
    QPointer<QControlUnpatchFixtureList> m_unpatchedSource;
};
