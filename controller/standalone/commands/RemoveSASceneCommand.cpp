/*
 * Removes a set of scene entries from one page and mends what refers to them: jumps from other
 * entries and the page's start entry. The constructor gathers entries, indexes and jumper settings
 * before anything changes; redo clears the references and undo writes them back. While applied,
 * the command owns the removed entries.
 */
#include "RemoveSASceneCommand.h"

#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

RemoveSASceneCommand::RemoveSASceneCommand(QList<CSAConfigScene *> entries, CSADevicePage *page,
                                           QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_page(page)
{
    setText(QtKvlWord::tr(QStringLiteral("Remove scene")));
    if (!page)
        return;
    CSAControllerDevice *controller = page->device();
    // The start entry is saved when the start mode is 2 and the entry is among those removed;
    // otherwise it stays null, and redo and undo leave the page's start alone.
    if (page->startScene() == 2 && entries.contains(page->startEntry()))
        m_savedStartEntry = page->startEntry();
    // The search covers the whole zone, as an entry on another page may jump to a removed one.
    const QList<CSAConfigScene *> zoneEntries =
        controller ? controller->entriesOfZone(page->zone()) : QList<CSAConfigScene *>();
    for (CSAConfigScene *e : qAsConst(entries)) {
        m_entries.append(e);
        // Indexes refer to the full page: for neighbours at 1 and 2, undo passes 1 first, then 2,
        // which already counts the first one.
        m_indexes.append(page->indexOfEntry(e));
        for (CSAConfigScene *b : zoneEntries) {
            // The jump target matters in modes above 2; an entry in mode 2 or below is not
            // changed.
            if (b->jumpMode() > 2 && b->jumpScene() == e && !m_jumpers.contains(b)) {
                CSAConfigSceneSettings settings;
                b->getSettings(settings);
                m_jumpers.append(b);
                m_jumperSettings.append(settings);
            }
        }
    }
}

RemoveSASceneCommand::~RemoveSASceneCommand()
{
    if (m_applied)
        qDeleteAll(m_entries);
}

void RemoveSASceneCommand::redo()
{
    QTimerLocker lock(QStringLiteral("RemoveSASceneCommand::redo"));
    if (m_page) {
        QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance();
        for (CSAConfigScene *e : qAsConst(m_entries)) {
            // Stopped by the next tick, its jump mode run.
            if (m)
                m->removePlayingScene(e, false);
            m_page->removeScene(e);
        }
        for (CSAConfigScene *b : qAsConst(m_jumpers)) {
            b->setJumpScene(nullptr);
            b->setJumpMode(0);
        }
        if (m_savedStartEntry)
            m_page->setStartScene(m_page->startScene(), nullptr);
    }
    m_applied = true;
    emit updateView();
    QKvlUndoCommand::redo();
}

void RemoveSASceneCommand::undo()
{
    QTimerLocker lock(QStringLiteral("RemoveSASceneCommand::undo"));
    if (m_page) {
        for (int i = 0; i < m_entries.size(); ++i)
            m_page->addScene(m_entries.at(i), m_indexes.at(i));
        // After the entries are back on the page, since the saved settings may point to them
        // again.
        for (int j = 0; j < m_jumpers.size(); ++j)
            m_jumpers.at(j)->applySettings(m_jumperSettings.at(j));
        if (m_savedStartEntry)
            m_page->setStartScene(m_page->startScene(), m_savedStartEntry);
    }
    m_applied = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
