#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;
class QMouseEvent;

// Lays item widgets out in rows of a fixed number of columns and reports
// presses by item index. The items are children of the grid or of its
// owner; the grid only arranges them.
class QtKvlFeatureGrid : public QWidget
{
    Q_OBJECT

public:
    explicit QtKvlFeatureGrid(QWidget *parent = nullptr);
    ~QtKvlFeatureGrid() override;

    // n >= 0: n items per row; a negative n clears the column mode.
    void setColumnCount(int n);
    int columnCount() const { return m_columnCount; }
    bool isByColumns() const { return m_byColumns; }

    // Inserts at the index, at the end when the index is negative (or past
    // the end), and lays the grid out again.
    void insertItem(QWidget *widget, int index = -1);
    void addItem(QWidget *widget, int index = -1) { insertItem(widget, index); }
    // Removes every occurrence; the widget stays hidden and is not deleted.
    void removeItem(QWidget *widget);
    QWidget *item(int index) const;
    QWidget *itemAt(int index) const { return item(index); }
    int itemCount() const { return m_items.size(); }
    QGridLayout *gridLayout() const { return m_layout; }

signals:
    void itemClicked(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void relayout();

    QGridLayout *m_layout = nullptr;
    QList<QWidget *> m_items;
    int m_columnCount = 0;
    bool m_byColumns = false;
};
