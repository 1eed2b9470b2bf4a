#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

// A flow layout: its items in order, left to right, wrapping to a new line
// when the next one would pass the right edge. A spacing of -1 lets the
// style decide. Owns its items.
class QSceneGridLayout : public QLayout
{
public:
    QSceneGridLayout(QWidget *parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit QSceneGridLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~QSceneGridLayout() override;

    void addItem(QLayoutItem *item) override;
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    QLayoutItem *takeAt(int index) override;

private:
    // Places the items in the rectangle (only measures when testOnly) and
    // returns the height they need.
    int doLayout(const QRect &rect, bool testOnly) const;
    int smartSpacing(QStyle::PixelMetric metric) const;

    QList<QLayoutItem *> m_items;
    int m_hSpace;
    int m_vSpace;
};
