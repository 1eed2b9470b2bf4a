#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class CFXLChannel;
class QtKvlProfileBuilderTable;

// One channel row of the quick profile builder: a drag handle, the channel
// number, a colour swatch, the name and a delete button. Drawn into a
// cached picture that is redrawn only when something shown changed.
class QtKvlProfileBuilderTableItem : public QWidget
{
    Q_OBJECT
public:
    enum Zone { HandleZone, NumberZone, SwatchZone, NameZone, DeleteZone, ZoneCount };

    explicit QtKvlProfileBuilderTableItem(QtKvlProfileBuilderTable *table);

    CFXLChannel *channel() const { return m_channel; }
    void setChannel(CFXLChannel *channel) { m_channel = channel; }
    void setSwatch(const QColor &color, const QString &shortName);
    QColor swatchColor() const { return m_swatch; }
    QString shortName() const { return m_shortName; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Full zones span the row's height (hit-testing); centred ones are the
    // icon squares drawn in them.
    QRect zoneRect(int zone, bool centred = false) const;

    virtual void invalidate();
    virtual void onRowAttached() {}

signals:
    void lineClicked(Qt::KeyboardModifiers modifiers);
    void deleteClicked(CFXLChannel *channel);
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawPicture(qreal ratio);

    QtKvlProfileBuilderTable *m_table;
    CFXLChannel *m_channel = nullptr;
    bool m_selected = false;
    bool m_dragArmed = false;
    bool m_pressed[ZoneCount] = {};
    int m_hovered = -1;
    QColor m_swatch;
    QString m_shortName;
    QPixmap m_picture;
    bool m_dirty = true;
    bool m_drawnWithFocus = false;
    int m_rowHeight;
    int m_iconSize;
};
