#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

// The drop preview over the page canvas: the rectangles a drop would cover,
// in the valid colour of the touch style or a translucent red. Never takes
// a click.
class DragWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DragWidget(QWidget *parent = nullptr);

    void setValid(bool valid) { m_valid = valid; }
    bool isValid() const { return m_valid; }
    void setRects(const QList<QRect> &rects) { m_rects = rects; }
    const QList<QRect> &rects() const { return m_rects; }
    void setRadius(qreal radius) { m_radius = radius; }
    QColor invalidColor() const { return m_invalidColor; }
    // The colour the rectangles are filled with now.
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_valid = false;
    QList<QRect> m_rects;
    QColor m_invalidColor = QColor::fromRgba(0x64C40000);
    qreal m_radius = 0.0;
};
