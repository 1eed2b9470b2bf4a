#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QPixmap>

// One cell of the matrix numbering-order picker: the picture of one order
// (1 to 16) on a background that shows hover and the current choice.
class QGraphicsPositionItem : public QGraphicsObject
{
    Q_OBJECT
public:
    explicit QGraphicsPositionItem(int value, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

    virtual QPixmap createPixmap();

    int positionType() const { return m_value; }
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current) { m_current = current; }
    QColor color() const { return m_background; }
    void setColor(const QColor &color);
    QPixmap picture() const { return m_picture; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    QPixmap m_picture;
    int m_value;
    QColor m_background = Qt::lightGray;
    bool m_current = false;
};
