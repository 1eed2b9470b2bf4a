/*
 * Shows a list of scene entries as buttons and mirrors their playback. The entry list and the
 * layout are changed together, so that an index means the same in both. Playback flows from entry
 * to button through updateItem, with the button's signals blocked; a mouse press flows the other
 * way, from the button's checkStateChanged through onSceneCheckStateChanged to sceneClicked. A
 * button's check state stands for playing, and updateItem sets it back to what the entry reports.
 */
#include "QSceneGrid.h"

#include "CSAConfigScene.h"
#include "CScene.h"
#include "QKvlStyle.h"
#include "QSceneGridItem.h"
#include "QSceneGridLayout.h"

#include <QPainter>
#include <QStyleOption>

QSceneGrid::QSceneGrid(QWidget *parent)
    : QWidget(parent)
{
    const int gap = int(QKvlStyle::scaledValue(5));
    m_layout = new QSceneGridLayout(this, gap, gap, gap);
}

QSceneGridItem *QSceneGrid::itemAt(int index) const
{
    QLayoutItem *item = m_layout->itemAt(index);
    return item ? qobject_cast<QSceneGridItem *>(item->widget()) : nullptr;
}

void QSceneGrid::addItem(CSAConfigScene *entry)
{
    m_entries.append(entry);
    auto *button = new QSceneGridItem(entry, this);
    m_layout->addWidget(button);
    updateItem(button);
    connect(button, &QSceneGridItem::checkStateChanged, this, &QSceneGrid::onSceneCheckStateChanged);
}

void QSceneGrid::removeItem(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries.removeAt(index);
    QLayoutItem *item = m_layout->takeAt(index);
    if (!item)
        return;
    // The layout item does not own its widget, so both are deleted, the widget first because it is
    // reached through the item.
    delete item->widget();
    delete item;
}

void QSceneGrid::removeItem(CSAConfigScene *entry)
{
    const int index = m_entries.indexOf(entry);
    if (index >= 0)
        removeItem(index);
}

void QSceneGrid::clear()
{
    while (!m_entries.isEmpty())
        removeItem(0);
}

void QSceneGrid::setItem(int index, CSAConfigScene *entry)
{
    if (index < 0 || index >= m_entries.size() || m_entries.at(index) == entry)
        return;
    if (QSceneGridItem *button = itemAt(index))
        button->setScene(entry);
    m_entries[index] = entry;
}

void QSceneGrid::updateItems()
{
    // Which buttons a repaint can reach: most of a long grid lies outside
    // its scroll area's view.
    const QRect visible = isVisible() ? visibleRegion().boundingRect() : QRect();
    for (int i = 0; i < m_layout->count(); ++i) {
        QSceneGridItem *button = itemAt(i);
        if (button)
            button->setInView(visible.intersects(button->geometry()));
        updateItem(button);
    }
}

void QSceneGrid::updateItem(QSceneGridItem *button)
{
    if (!button)
        return;
    // setChecked emits checkStateChanged on every call, which would come back as a click; the
    // grid's own sceneStateChanged below is not blocked.
    const QSignalBlocker blocker(button);
    CSAConfigScene *entry = button->scene();
    float progress = 0.0f;
    bool fadeIn = false;
    bool playing = false;
    if (entry) {
        playing = entry->isPlaying();
        CScene *scene = entry->scene();
        const int fadeInMsecs = scene ? KVLTime(scene->getFadeIn().toTicks()).totalMsecs() : 0;
        // During the fade-in the bar measures the fade alone: 500 ms into a fade of 2000 ms gives
        // 0.25. A fade of 0 ms takes the other branch, which also avoids a division by zero.
        if (entry->inFadeIn() && fadeInMsecs > 0) {
            fadeIn = true;
            progress = float(entry->currentTime().totalMsecs()) / float(fadeInMsecs);
        } else {
            // A scene of no length shows no progress.
            const int duration = entry->sceneDuration().totalMsecs();
            if (duration > 0)
                progress = float(entry->timeInScene(KVLTime(-1)).totalMsecs()) / float(duration);
        }
    }
    button->setFadeIn(fadeIn);
    button->setProgress(progress);
    if (playing != button->isChecked()) {
        button->setChecked(!button->isChecked());
        button->update();
        emit sceneStateChanged(entry);
    }
}

// Checks the buttons that show this entry and unchecks the others, blocked so that none of it is
// reported as a click.
void QSceneGrid::onSelectionChanged(CSAConfigScene *entry)
{
    for (int i = 0; i < m_layout->count(); ++i) {
        QSceneGridItem *button = itemAt(i);
        if (!button)
            continue;
        const QSignalBlocker blocker(button);
        button->setChecked(button->scene() == entry);
        button->update();
    }
}

void QSceneGrid::onSceneCheckStateChanged(bool)
{
    auto *button = qobject_cast<QSceneGridItem *>(sender());
    if (button)
        emit sceneClicked(button->scene());
}

// A plain QWidget subclass has to draw PE_Widget itself for a style sheet background to appear.
void QSceneGrid::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
