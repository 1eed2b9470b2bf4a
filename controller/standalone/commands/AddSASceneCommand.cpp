/*
 * Places a run of scene entries on a page through the stand-alone manager, and on undo ends their
 * playback and takes them off again. m_applied records the last direction run and tells the
 * destructor who owns the entries. It starts false, so a command dropped before its first redo
 * deletes them as well.
 */
#include "AddSASceneCommand.h"

#include "CSAConfigScene.h"
#include "CSADevicePage.h"
#include "ISAOutputRefresh.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

AddSASceneCommand::AddSASceneCommand(QList<CSAConfigScene *> entries, CSADevicePage *page, int index,
                                     QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent), m_page(page), m_entries(std::move(entries)), m_index(index)
{
    setText(QtKvlWord::tr(QStringLiteral("Add scene")));
}

AddSASceneCommand::AddSASceneCommand(CSAConfigScene *entry, CSADevicePage *page, int index, QUndoCommand *parent,
                                     QObject *view)
    : AddSASceneCommand(QList<CSAConfigScene *>{entry}, page, index, parent, view)
{
}

AddSASceneCommand::~AddSASceneCommand()
{
    if (!m_applied) {
        for (int i = m_entries.size() - 1; i >= 0; --i)
            delete m_entries.at(i);
    }
}

void AddSASceneCommand::redo()
{
    QTimerLocker lock(QStringLiteral("AddSASceneCommand::redo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        // Entries take consecutive places: index 2 with 3 entries gives 2, 3 and 4. A negative
        // index is passed on unchanged, because adding i would turn -1 into 0 for the second entry
        // and send it to the front.
        for (int i = 0; i < m_entries.size(); ++i)
            m->addSceneToPage(m_entries.at(i), m_page, m_index < 0 ? m_index : m_index + i);
    }
    m_applied = true;
    emit updateView();
    QKvlUndoCommand::redo();
}

void AddSASceneCommand::undo()
{
    QTimerLocker lock(QStringLiteral("AddSASceneCommand::undo"));
    if (QtKvlStandAloneManager *m = QtKvlStandAloneManager::instance()) {
        for (CSAConfigScene *e : qAsConst(m_entries)) {
            // Done for each entry, on the page or not, and before the page lets go of it.
            m->removePlayingScene(e, false);
            // An entry the page refused is not on it and keeps no page.
            if (m_page && m_page->indexOfEntry(e) >= 0)
                m->removeSceneFromPage(e, m_page);
        }
    }
    m_applied = false;
    emit updateView();
    QKvlUndoCommand::undo();
}
