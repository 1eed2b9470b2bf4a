#pragma once

#include <QListView>

// The zone column of the stand-alone page tabs. A press on a row selects
// that page (selectItem), a press on the current row asks to show it again
// (reSelectItem); rows are dragged to another place within this list only.
class QZoneListView : public QListView
{
    Q_OBJECT
public:
    explicit QZoneListView(QWidget *parent = nullptr);

signals:
    void selectItem(const QModelIndex &index);
    void reSelectItem();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // A payload of one of this list's own rows.
    bool acceptsDrag(const QDropEvent *event) const;
};
