#pragma once

#include <QColor>
#include <QImage>
#include <QOpenGLWidget>
#include <QRect>
#include <QVector>

class QKvlIntEdit;

// The channels of one universe as a grid of cells, 32 rows with the row's
// first and last channel on the left: a bar and (or) the number in each
// cell, the cell under the pointer highlighted and its patched fixture
// channel in the tool tip. In the editable style a double click types a
// value into a cell and the context menu resets one to 0; both report the
// edit (valueChanged) and leave it to the owner to send new values.
//
// The grid copies the bytes it is given into storage of its own, sized once
// for its kind: refreshing it every engine tick allocates nothing.
class QControlLevelsGrid : public QOpenGLWidget
{
    Q_OBJECT
public:
    enum Kind { DmxKind = 0, LedPixelKind = 3 };
    enum Style { MonitorStyle = 1, EditableStyle = 2 };

    QControlLevelsGrid(QWidget *parent, int kind, int style);
    ~QControlLevelsGrid() override;

    void setVisible(bool visible) override;

    // 512 for DMX, 1536 for LED pixel, 0 for any other kind.
    static int channelCountOf(int kind);
    int kind() const { return m_kind; }
    int gridStyle() const { return m_style; }
    int channelCount() const { return m_values.size(); }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    int labelColumnWidth() const { return 2 * m_cellWidth; }

    // Copies the first channelCount() bytes (fewer when fewer are given;
    // the rest keep their values) and repaints.
    void setValues(const QByteArray &bytes);
    void setValues(const quint8 *bytes, int count);
    // A universe buffer of channelCount() bytes (null changes nothing).
    void setValuesFromUniverse(const quint8 *buffer);
    bool valuesReceived() const { return m_valuesReceived; }
    int value(int index) const { return index >= 0 && index < m_values.size() ? m_values.at(index) : 0; }

    void setShowAddresses(bool show);
    bool showAddresses() const { return m_showAddresses; }
    // 0-based; the tool tips look the fixture up in universe index + 1.
    void setUniverseIndex(int index) { m_universeIndex = index; }
    int universeIndex() const { return m_universeIndex; }
    void setCellSize(int width, int height);
    // Rows of at least 1; columns = channels / rows.
    void setRowCount(int rows);

    // The channel (from 1) under a point of the widget, -1 over the labels;
    // points past the grid address the last channel.
    int cellAt(const QPoint &point) const;
    // Channel index from 0.
    QRect cellRect(int index) const;
    QRect labelRect(int row) const;
    QString rowLabel(int row) const;
    int hoveredChannel() const { return m_hoveredChannel; }
    // The tool tip text for a channel (from 1) of the grid's universe;
    // empty for no channel.
    QString toolTipFor(int channel) const;
    QKvlIntEdit *editor() const { return m_editor; }
    int editedIndex() const { return m_editedIndex; }
    // Opens the value editor on a channel index, as a double click does
    // (editable style only).
    void editChannel(int index, const QPoint &at);
    // What the widget draws, as a picture (the same on every platform).
    QImage picture();
    // The pixel width of a value's bar inside its cell.
    int barWidth(int value) const;

signals:
    void valueChanged(int index, int value);

public slots:
    void onValueEditingFinished();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void initAppearance();
    void updateFixedSize();
    void buildBackground();
    void drawValues(QPainter &painter);
    void paintAll(QPainter &painter);
    // The background is rebuilt before the next paint.
    void dropBackground() { m_background = QImage(); }

    int m_kind;
    int m_style;
    QKvlIntEdit *m_editor = nullptr;
    int m_hoveredChannel = -1;
    int m_editedIndex = -1;
    int m_universeIndex = -1;
    bool m_valuesReceived = false;
    bool m_showAddresses = true;
    QImage m_background;
    QVector<quint8> m_values;
    QColor m_highlightColor;
    QColor m_backgroundColor;
    QColor m_gridColor;
    QColor m_textColor;
    QColor m_barColor;
    int m_cellWidth;
    int m_cellHeight;
    int m_rows = 32;
    int m_columns = 16;
};
