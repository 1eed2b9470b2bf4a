/*
 * Sets one attribute value on a group of scenes and remembers what each had before. Both
 * constructors end in init(), which must read the old values before the first redo() overwrites
 * them. The scenes are not owned and must outlive the command.
 */
#include "ChangeSceneAttributeValueCommand.h"

#include "CScene.h"
#include "ChangeSceneCommand.h"
#include "QTimerLocker.h"

ChangeSceneAttributeValueCommand::ChangeSceneAttributeValueCommand(const QList<CScene *> &scenes, qint32 newValue,
                                                                   QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_scenes(scenes)
    , m_newValue(newValue)
{
    init();
}

ChangeSceneAttributeValueCommand::ChangeSceneAttributeValueCommand(CScene *scene, qint32 newValue,
                                                                   QUndoCommand *parent, QObject *view)
    : QKvlUndoCommand(view, parent)
    , m_newValue(newValue)
{
    if (scene)
        m_scenes.append(scene);
    init();
}

void ChangeSceneAttributeValueCommand::init()
{
    // Nulls go before the old values are read, which keeps both lists the same length and lets
    // redo() and undo() use the pointers unchecked.
    m_scenes.removeAll(nullptr);
    for (CScene *scene : qAsConst(m_scenes))
        m_oldValues.append(scene->getAttributeValue());

    setText(ChangeSceneCommand::textFor(m_scenes));
}

void ChangeSceneAttributeValueCommand::redo()
{
    QTimerLocker locker(QStringLiteral("ChangeSceneAttributeValueCommand::redo "));
    for (CScene *scene : qAsConst(m_scenes))
        scene->setAttributeValue(m_newValue);
    emit updateView();
    QKvlUndoCommand::redo();
}

void ChangeSceneAttributeValueCommand::undo()
{
    QTimerLocker locker(QStringLiteral("ChangeSceneAttributeValueCommand::undo "));
    // Matched by index: scenes that had 3 and 7 get 3 and 7 back.
    for (int i = 0; i < m_scenes.count(); ++i)
        m_scenes.at(i)->setAttributeValue(m_oldValues.at(i));
    emit updateView();
    QKvlUndoCommand::undo();
}
