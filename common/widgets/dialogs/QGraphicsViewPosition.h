#pragma once

#include <QGraphicsView>

class QGraphicsPositionItem;
class QGraphicsScene;

// A matrix numbering order: 1 to 16 (rows or columns, starting corner,
// same way or snake). 1 is the default.
using ePositionType = int;

// Four-by-four picture grid from which the user picks one of the sixteen
// matrix numbering orders.
class QGraphicsViewPosition : public QGraphicsView
{
    Q_OBJECT
public:
    explicit QGraphicsViewPosition(QWidget *parent = nullptr, bool build = true);

    virtual void buildScene();
    // The chosen order; 1 when nothing is chosen.
    int positionType() const;
    QGraphicsPositionItem *currentItem() const { return m_currentItem; }
    QGraphicsPositionItem *itemOfType(int value) const;

signals:
    void calculatePosition(ePositionType eType);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QGraphicsScene *m_scene = nullptr;
    QGraphicsPositionItem *m_currentItem = nullptr;
};
