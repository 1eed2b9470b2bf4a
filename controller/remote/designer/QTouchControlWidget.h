#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class CTouchControl;
class QPainter;
class QTouchPageWidget;
class QVBoxLayout;

// Draws and operates one touch control on the page canvas: places itself on
// the cells the control covers, paints the rounded background, the
// selection outline and the caption, and shows the move and resize cursors
// while the page is edited. Subclasses add the drawing of a kind or host a
// control of the widget kit. Out of edit mode the user's input goes into the
// control's live state; a state that the app sets is read back with the
// hosted control's signals blocked, so it is never echoed. Never owns the
// control; the canvas creates and deletes the widget.
class QTouchControlWidget : public QWidget
{
    Q_OBJECT

public:
    enum Edge { LeftEdge = 1, RightEdge = 2, TopEdge = 4, BottomEdge = 8 };

    QTouchControlWidget(CTouchControl *control, QTouchPageWidget *page);
    ~QTouchControlWidget() override;

    CTouchControl *control() const { return m_control; }
    QTouchPageWidget *pageWidget() const { return m_page; }

    virtual void updateLayout(float zoom);
    virtual void textMetrics(int &maxLines, int &units) const;
    // 0 none, 1 corners only, 2 top and bottom, 3 left and right, 4 all.
    virtual int resizeMode() const;
    virtual void updateFromControl();
    virtual void updateValue();
    virtual bool isTextVisible() const;

    // Shows the control moved by cellOffset and resized by sizeChange (in
    // cells) without touching it; the canvas recomputes its free cells.
    void previewGeometry(const QPoint &cellOffset, const QSize &sizeChange);
    // The edges under a point (Edge bits), by resizeMode.
    int resizeEdgesAt(const QPoint &point) const;
    void setSelected(bool selected);
    void setTextPosition(int position) { m_textPosition = position; }
    void setTextLineUnits(int units) { m_textLineUnits = units; }

    QPoint shownGridPos() const { return m_shownGridPos; }
    QSize shownGridSize() const { return m_shownGridSize; }
    QRect shownGridRect() const { return QRect(m_shownGridPos, m_shownGridSize); }
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed) { m_pressed = pressed; }
    QString caption() const { return m_caption; }
    QRect textRect() const { return m_textRect; }
    int fontPixelSize() const { return m_fontPixelSize; }
    QColor fillColor() const { return m_fillColor; }
    QColor captionColor() const { return m_captionColor; }
    int maxTextLines() const { return m_maxTextLines; }
    int textPosition() const { return m_textPosition; }
    bool isEditing() const;
    float pageZoom() const;

public slots:
    virtual void onUpdateValue();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    // The rounded background and, when selected in edit mode, the outline.
    void paintBackground(QPainter &painter);
    void paintSelectionOutline(QPainter &painter, const QRectF &rect, qreal radius);
    // The caption in the touch style's font, elided after maxTextLines.
    void paintCaption(QPainter &painter, const QColor &color);
    // The cursor for a point by the edit mode and the edges under it.
    void updateEditCursor(const QPoint &point);
    void placeAt(const QPoint &gridPos, const QSize &gridSize, bool truncate);
    // Empty when the caption shows, else the caption.
    void updateCaptionToolTip();
    int marginFor(float zoom) const;

    QVBoxLayout *layoutBox() const { return m_layout; }
    void setCaption(const QString &caption) { m_caption = caption; }
    void setFillColor(const QColor &color) { m_fillColor = color; }
    void setCaptionColor(const QColor &color) { m_captionColor = color; }
    void setFontPixelSize(int size) { m_fontPixelSize = size; }
    void setTextRect(const QRect &rect) { m_textRect = rect; }
    float cellSize() const { return m_cellSize; }
    float cellSpacing() const { return m_cellSpacing; }

private:
    CTouchControl *m_control;
    QTouchPageWidget *m_page;
    QColor m_fillColor;
    QColor m_captionColor;
    int m_fontPixelSize = 10;
    QPoint m_shownGridPos;
    QSize m_shownGridSize;
    QVBoxLayout *m_layout;
    QString m_caption;
    QRect m_textRect;
    bool m_pressed = false;
    float m_cellSize = 60.0f;
    float m_cellSpacing = 6.0f;
    float m_zoom = 1.0f;
    int m_textAlignment = 129;
    int m_textPosition = 1;
    int m_textLineUnits = 18;
    int m_maxTextLines = 3;
};
