#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QWidget>

class CTouchControl;
class CTouchPage;
class DragWidget;
class QAction;
class QDrag;
class QDropEvent;
class QMenu;
class QMimeData;
class QRubberBand;
class QScrollArea;
class QTouchControlWidget;

// The canvas on which the touch designer shows and edits one touch page: a
// grid of square cells, one control widget per control on the cells it
// covers, the free cells drawn as rounded tiles. In edit mode the user
// selects (click, Ctrl+click, rubber band), moves or copies by drag and drop
// (also onto another page), resizes by the edges, drops new controls from
// the palette, and copies, pastes and deletes. The canvas never changes the
// model itself: every change is an undo command, and the canvas rebuilds
// itself when the command reports back. Out of edit mode it only shows the
// page and the control widgets take the input.
class QTouchPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QTouchPageWidget(CTouchPage *page = nullptr, QWidget *parent = nullptr);
    ~QTouchPageWidget() override;

    void setPage(CTouchPage *page);
    CTouchPage *page() const { return m_page; }
    void setSelectionList(QList<QTouchControlWidget *> *list) { m_selection = list; }
    QList<QTouchControlWidget *> *selectionList() const { return m_selection; }
    void setScrollArea(QScrollArea *area) { m_scrollArea = area; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    void clearSelection();
    void updateSelection();
    void rebuildEmptyCells();
    bool captionsVisible() const { return double(m_zoom) > 0.8; }

    float cellSize() const { return m_cellSize; }
    float cellSpacing() const { return m_cellSpacing; }
    float zoom() const { return m_zoom; }
    QPoint cellAt(const QPoint &point) const;
    QRect cellRect(int column, int row) const;
    QRect controlPixelRect(const QPoint &cell, const QSize &size) const;
    void setCurrentCell(const QPoint &point);
    QRect currentCell() const { return m_currentCell; }
    const QList<QRect> &emptyCells() const { return m_emptyCells; }
    const QList<QTouchControlWidget *> &controlWidgets() const { return m_widgets; }
    QTouchControlWidget *widgetOf(const CTouchControl *control) const;
    QPoint dropCell() const { return m_dropCell; }
    bool isDropValid() const { return m_dropValid; }
    const QList<QRect> &dropPreview() const { return m_dropPreview; }
    DragWidget *overlay() const { return m_overlay; }
    QMenu *contextMenu() const { return m_menu; }
    const QPixmap &backgroundImage() const { return m_background; }
    QPoint backgroundOffset() const { return m_backgroundOffset; }
    QAction *deleteAction() const { return m_deleteAction; }
    QAction *copyAction() const { return m_copyAction; }
    QAction *pasteAction() const { return m_pasteAction; }

    // The controls copied last, shared by every canvas. A control that is
    // destroyed leaves the list by itself.
    static QList<CTouchControl *> clipboard();
    static void setClipboard(const QList<CTouchControl *> &controls);

    virtual void updateGridGeometry();
    virtual QSize defaultControlSize(int type) const;
    virtual void dropNewControls(QDropEvent *event);
    virtual void dropMovedControls(QDropEvent *event);

    // The largest sizes a palette may ask for.
    static constexpr int MaxGridSide = 256;

signals:
    void updateView();
    void selectionChanged(QList<CTouchControl *> &selection);

public slots:
    virtual void OnUpdateView();
    // After an undo or a redo of one of its steps: the controls it left
    // selected (a deleted control brought back, a pasted one redone) are
    // announced as a click on them announces them, so that their panel
    // shows.
    void showSelectionProperties();
    virtual void onDeleteControls();
    virtual void onCopyControls();
    virtual void onPasteControls();

protected:
    virtual void createActions();
    virtual bool clampGeometryChange(QPoint &cellOffset, QSize &sizeChange);
    // The size rule of a kind that clampGeometryChange applies.
    virtual bool isSizeAllowed(int type, const QSize &size) const;
    // Asks, then removes the selected controls; the command refreshes view.
    void deleteSelectedControls(QObject *view);
    virtual QTouchControlWidget *createControlWidget(CTouchControl *control);
    // Runs a drag of the selected controls; tests replace it.
    virtual Qt::DropAction execDrag(QDrag *drag);
    // Reads the size a palette drop asks for: "CustomWidth" × "CustomHeight"
    // within the page grid when both are there, else the kind's default
    // size; false when the data is not a drop this canvas takes.
    virtual bool paletteDropSize(const QMimeData *data, QSize *size) const;
    // Whether the data is a move of controls started by a canvas of this
    // process and still running.
    static bool isOwnMoveDrag(const QMimeData *data);

    // A decimal number of the data in [minimum, maximum]; false when the
    // format is missing, not a number or out of range.
    static bool readNumber(const QMimeData *data, const QString &format, int minimum, int maximum, int *value);
    void warnNoSelection() const;
    QList<CTouchControl *> selectedControls() const;
    void setCurrentCellRect(const QRect &rect) { m_currentCell = rect; }
    void setCellMetrics(float size, float spacing)
    {
        m_cellSize = size;
        m_cellSpacing = spacing;
    }
    QRubberBand *rubberBand() const { return m_rubberBand; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // Shows the current-cell rule of the context menu: false when no menu
    // may open.
    bool prepareContextMenu(const QPoint &pos);

private:
    QTouchControlWidget *addWidgetFor(CTouchControl *control);
    void dropWidgetAt(int index);
    void updateBackground();
    void filterPress(QTouchControlWidget *widget, QMouseEvent *event);
    void filterMove(QTouchControlWidget *widget, QMouseEvent *event);
    void filterRelease(QTouchControlWidget *widget, QMouseEvent *event);
    void startDrag(QTouchControlWidget *widget, const QPoint &pointerInWidget);
    void commitResize(bool duplicate);
    void endDragPreview();

    CTouchPage *m_page;
    QList<QTouchControlWidget *> *m_selection = nullptr;
    QList<QTouchControlWidget *> m_widgets;
    QScrollArea *m_scrollArea = nullptr;
    float m_cellSize;
    float m_cellSpacing;
    float m_zoom = 1.0f;
    bool m_editable = false;
    QList<QRect> m_emptyCells;
    QRect m_currentCell;
    QPointF m_pressWindowPos;
    QPoint m_pressPoint;
    bool m_ctrlAtPress = false;
    bool m_dragged = false;
    int m_resizeEdges = 0;
    bool m_resizing = false;
    // A drag ran since the last press: the moves left of that gesture
    // start nothing more.
    bool m_dragFinished = false;
    QRubberBand *m_rubberBand;
    QPoint m_rubberOrigin{-1, -1};
    QPoint m_dropCell;
    bool m_dropValid = false;
    QList<QRect> m_dropPreview;
    DragWidget *m_overlay;
    QPixmap m_background;
    QPoint m_backgroundOffset;
    QColor m_backgroundColor;
    QMenu *m_menu;
    QAction *m_deleteAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
};
