#pragma once

#include <QColor>
#include <QPixmap>
#include <QAbstractItemView>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

class QDropEvent;
class QMimeData;
class QPainter;

// The common base of the DALI patch grids of the patch dialog: one row per
// address of the shown bus with the address, what the last discovery found
// there ("Hardware") and what the project patched there ("Software"). The
// picture is cached and drawn again only when something changed. Drops of
// the dialog's unpatched list or of a grid's own item re-address items,
// each as one undo step.
//
// A drop of the unpatched list is taken only from the list the dialog
// named (setUnpatchedList): the items are that list's selected rows, each
// looked up among the project's items, never read from the payload.
class QDaliPatchTableControl : public QWidget
{
    Q_OBJECT
public:
    explicit QDaliPatchTableControl(QWidget *parent = nullptr);
    ~QDaliPatchTableControl() override;

    int busIndex() const { return m_bus; }
    void setBus(int bus);
    void setScrollArea(QScrollArea *area) { m_scrollArea = area; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    void setUnpatchedList(QAbstractItemView *list) { m_unpatchedList = list; }
    QAbstractItemView *unpatchedList() const { return m_unpatchedList; }
    QObject *ownerView() const { return m_owner; }
    // The plan view the grid's commands refresh too (its Lights list shows
    // the addresses), also when they are undone after the dialog closed.
    void setPlanView(QObject *view) { m_planView = view; }
    QObject *planView() const { return m_planView; }

    virtual QString itemMimeFormat() const = 0;
    virtual QString unpatchedMimeFormat() const = 0;
    virtual int cellCount() const = 0;
    // The row's hardware text and its patched item's text (empty when free).
    virtual QString hardwareText(int row) const = 0;
    virtual QString itemText(int row) const = 0;

    int cellAt(const QPointF &point) const;
    QRect cellRect(int row, int kind) const;
    QRectF columnRect(int kind) const;
    int hoveredRow() const { return m_hovered; }
    int pressedRow() const { return m_pressed; }
    bool isDirty() const { return m_dirty; }
    bool hasHardwareColumn() const { return m_hardwareColumn; }
    const QPixmap &cachePixmap() const { return m_cache; }
    float rowHeight() const { return m_rowHeight; }
    float headerHeight() const { return m_headerHeight; }

    // What a drag of an item out of the grid carries: the UUID under
    // itemMimeFormat and the name as text, or an empty payload and "FIX"
    // for a free row. The caller owns it.
    QMimeData *newItemMimeData(const QString &uuid, const QString &name) const;

    // The context menu's entries, also for direct use.
    virtual void unpatchRow(int row) = 0;
    virtual void unpatchAll() = 0;

public slots:
    virtual void OnUpdateView() = 0;
    void onScrollTimeOut();

protected:
    virtual void drawCell(QPainter *painter, int row);
    virtual void dropItems(QDropEvent *event) = 0;
    virtual void startItemDrag() = 0;
    // Where a drag comes from: the drag's source widget.
    virtual QObject *dropSource(const QDropEvent *event) const;
    void fixHeight();
    // The objects of the unpatched list's selected rows when the drop comes
    // from that list (in row order); nothing otherwise. Not dereferenced:
    // the caller matches them against the project's items.
    QList<const void *> droppedUnpatched(const QDropEvent *event) const;
    // The UUID a grid's item drag carries.
    QString droppedUuid(const QDropEvent *event) const;
    // The address shown by the hovered row: (row + 1, bus + 1).
    quint16 targetNumber() const { return quint16(m_hovered + 1); }
    quint8 targetBus() const { return quint8(qMax(0, m_bus) + 1); }
    // Starts the drag of the hovered row: the item's UUID and name, or an
    // empty payload and "FIX" on a free row.
    void runItemDrag(const QString &uuid, const QString &name);
    void autoScrollStep();
    void runContextMenu(const QPoint &local, const QPoint &global);
    void setHovered(int row);

    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    int m_bus = -1;
    QPointer<QScrollArea> m_scrollArea;
    QPointer<QObject> m_planView;
    QPointer<QAbstractItemView> m_unpatchedList;
    QPointer<QObject> m_owner;
    int m_pressed = -1;
    int m_hovered = -1;
    bool m_dirty = true;
    bool m_dragging = false;
    QPixmap m_cache;
    float m_rowHeight;
    float m_headerHeight;
    float m_numberWidth;
    QColor m_headerColor, m_lineColor, m_background, m_freeHovered, m_text, m_hoveredOutline, m_itemFill,
        m_hoveredFill;
    QPoint m_dragPosition;
    QTimer m_scrollTimer;
    bool m_hardwareColumn = true;
    // Gear elide their hardware text; groups draw it whole.
    bool m_elideHardware = false;
    // The number shown in a row's first column is row + this (DALI
    // addresses count from 0, the LED-pixel grid from 1).
    int m_firstRowNumber = 0;
};
