#pragma once

#include "CSAConfigScene.h"

#include <QList>
#include <QWidget>

class QSceneGridItem;
class QSceneGridLayout;

// The scene entries of one page of a simulated stand-alone controller as a
// flowing grid of buttons, one per entry, in page order: button i always
// shows entry i. Does not own the entries; its owner keeps the list in step
// with the page and refreshes the buttons (updateItems) from the
// simulation. GUI thread only.
class QSceneGrid : public QWidget
{
    Q_OBJECT
public:
    explicit QSceneGrid(QWidget *parent = nullptr);

    void addItem(CSAConfigScene *entry);
    // Indexes outside the list are ignored.
    void removeItem(int index);
    // The button of the entry's first occurrence, when the list holds it.
    void removeItem(CSAConfigScene *entry);
    void clear();
    // Points the button at the index at another entry (nothing when it
    // already shows it); its state follows at the next updateItems.
    void setItem(int index, CSAConfigScene *entry);
    // Every button's play state and progress from its entry.
    void updateItems();
    void updateItem(QSceneGridItem *button);

    int count() const { return m_entries.size(); }
    // Null outside the list.
    CSAConfigScene *sceneAt(int index) const { return m_entries.value(index, nullptr); }
    QSceneGridItem *itemAt(int index) const;
    QSceneGridLayout *gridLayout() const { return m_layout; }

signals:
    void sceneClicked(CSAConfigScene *entry);
    void sceneStateChanged(CSAConfigScene *entry);

public slots:
    void onSceneCheckStateChanged(bool checked);
    void onSelectionChanged(CSAConfigScene *entry);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSceneGridLayout *m_layout;
    QList<CSAConfigScene *> m_entries;
};
