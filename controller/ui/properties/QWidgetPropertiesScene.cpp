/*
 * Edits the name and duration of one or more selected scenes and shows the zone of the first. Each
 * slot drops stale scenes, collects the scenes whose value would really change, pushes undoable
 * commands for them and refreshes the fields. A rename is one command for all scenes, whereas a
 * duration edit is one command per scene grouped in a macro. Fields whose scenes disagree show a
 * blank name or a zero duration.
 */
#include "QWidgetPropertiesScene.h"

#include "CArea.h"
#include "CSceneArchi.h"
#include "ChangeSceneCommand.h"
#include "ChangeSceneDurationCommand.h"
#include "KvlUndoStack.h"
#include "PropertiesShowLookup.h"
#include "QKvlTimeEdit.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesListItem.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QLineEdit>
#include <QPair>
#include <QSignalBlocker>

QWidgetPropertiesScene::QWidgetPropertiesScene(const QList<CSceneArchi *> &scenes, QWidgetPropertiesView *dock)
    : QWidgetProperties(dock)
    , m_dock(dock)
    , m_scenes(scenes)
{
    m_scenes.removeAll(nullptr);
    if (m_scenes.isEmpty()) {
        qDebug() << "QWidgetPropertiesScene initialized with NULL scene !";
        return;
    }
    // Both flags hold if at least one scene qualifies. A selection of kinds 1 and 2 shows the
    // duration read-only, one of kind 2 alone hides the row, and a single kind 0 scene among
    // others makes it editable.
    for (CSceneArchi *scene : qAsConst(m_scenes)) {
        m_hasTimeLineScene = m_hasTimeLineScene || scene->kind() == 0;
        m_durationShown = m_durationShown || scene->kind() != 2;
    }
    QTrovaPro2MainWindow *window = dock ? dock->mainWindow() : nullptr;
    // In this view both the name and the duration are read-only, whatever the kinds of the scenes.
    const bool standAlone = window && window->viewIndex() == 1;
    m_name = new QLineEdit(this);
    m_name->setReadOnly(standAlone);
    addItem(QtKvlWord::tr(QStringLiteral("Name")), m_name);
    m_zone = new QLineEdit(this);
    m_zone->setReadOnly(true);
    addItem(QtKvlWord::tr(QStringLiteral("Zone")), m_zone);
    m_duration = new QKvlTimeEdit(this);
    m_duration->setHoursVisible(true);
    // Only timeline scenes take a new duration here; the others show theirs.
    m_duration->setReadOnly(standAlone || !m_hasTimeLineScene);
    m_durationRow = addItem(QtKvlWord::tr(QStringLiteral("Duration")), m_duration);
    connectEditors();
    updateProperties();
}

void QWidgetPropertiesScene::connectEditors()
{
    if (!m_name)
        return;
    connect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesScene::onNameEdited);
    connect(m_duration, &QKvlTimeEdit::userTimeChanged, this, &QWidgetPropertiesScene::onDurationEdited);
}

void QWidgetPropertiesScene::disconnectEditors()
{
    if (!m_name)
        return;
    disconnect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesScene::onNameEdited);
    disconnect(m_duration, &QKvlTimeEdit::userTimeChanged, this, &QWidgetPropertiesScene::onDurationEdited);
}

void QWidgetPropertiesScene::dropStaleScenes()
{
    // Scenes an undo took out of their zone (or out of the show) drop out.
    for (int i = m_scenes.size() - 1; i >= 0; --i) {
        CSceneArchi *scene = m_scenes.at(i);
        if (!PropertiesShowLookup::containsScene(scene) || !scene->area()
            || scene->area()->indexOfScene(scene) < 0)
            m_scenes.removeAt(i);
    }
}

// Finds a name no scene in the first selected scene's zone bears. An empty text comes back
// unchanged, which the caller takes as no rename.
QString QWidgetPropertiesScene::uniqueSceneName(const QString &text) const
{
    CSceneArchi *first = firstScene();
    if (text.isEmpty() || !first || !first->area())
        return text;
    QString base = text;
    // Strips a closing bracketed part so that numbers do not pile up: "Intro(2)" is cut to
    // "Intro", and the search starts again from there.
    if (base.endsWith(QLatin1Char(')')) && base.contains(QLatin1Char('('))) {
        base.chop(1);
        base = base.left(base.lastIndexOf(QLatin1Char('(')));
    }
    CArea *zone = first->area();
    // Exact, case-sensitive comparison over the whole zone; the selected scenes' own current names
    // count as taken too.
    auto taken = [zone](const QString &name) {
        for (int i = 0; i < zone->getNumberOfScenes(); ++i) {
            CScene *scene = zone->getScene(i);
            if (scene && scene->getName() == name)
                return true;
        }
        return false;
    };
    if (!taken(base))
        return base;
    // With "Intro" and "Intro(2)" taken, this yields "Intro(3)". The loop ends because the zone
    // holds a finite number of scenes.
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1(%2)").arg(base).arg(n);
        if (!taken(candidate))
            return candidate;
    }
}

void QWidgetPropertiesScene::updateProperties()
{
    if (!m_name)
        return;
    dropStaleScenes();
    if (m_scenes.isEmpty())
        return;
    CSceneArchi *first = m_scenes.first();
    QString name = first->getName();
    KVLTime duration = first->getDuration();
    // Any difference from the first scene resets the shown value: durations of 10 s and 12 s
    // display as zero, and two different names as an empty field.
    for (int i = 1; i < m_scenes.size(); ++i) {
        if (m_scenes.at(i)->getName() != first->getName())
            name.clear();
        if (m_scenes.at(i)->getDuration() != first->getDuration())
            duration = KVLTime(0);
    }
    disconnectEditors();
    m_name->setText(name);
    // Shows a long name from its beginning rather than its end.
    m_name->setCursorPosition(0);
    m_zone->setText(first->area() ? first->area()->getName() : QString());
    m_durationRow->setVisible(m_durationShown);
    if (m_durationShown)
        m_duration->setTime(duration.toQTime());
    if (m_hasTimeLineScene)
        m_duration->setEnabled(true);
    connectEditors();
}

void QWidgetPropertiesScene::onNameEdited()
{
    dropStaleScenes();
    if (m_scenes.isEmpty())
        return;
    QSignalBlocker blocker(m_name);
    const QString text = simplifiedName(m_name->text());
    // Parallel lists: the record at an index belongs to the scene at the same index, so both are
    // appended together.
    QList<CScene *> changed;
    QList<CScene::Params> records;
    for (CSceneArchi *scene : qAsConst(m_scenes)) {
        if (scene->getName() == text)
            continue;
        const QString unique = uniqueSceneName(text);
        // An empty field renames nothing. This matters for a mixed selection, whose name field
        // starts out blank and may be left that way.
        if (unique.isEmpty() || unique == scene->getName())
            continue;
        CScene::Params params = scene->getParams();
        params.name = unique;
        changed.append(scene);
        records.append(params);
    }
    if (!changed.isEmpty()) {
        QTrovaPro2MainWindow *window = m_dock->mainWindow();
        auto *command = new ChangeSceneCommand(changed, records);
        // The dock only after the push: its refresh would rebuild this panel
        // while it still edits.
        for (QWidget *view : window ? window->sceneNameViews() : QList<QWidget *>()) {
            if (view != m_dock)
                connectUpdateView(command, view);
        }
        pushUndoCommand(command);
        connectUpdateView(command, m_dock);
    }
    // Losing focus makes a line edit emit editingFinished; the blocker above is still active, so
    // this slot is not entered again.
    if (m_name->hasFocus())
        m_name->clearFocus();
    updateProperties();
}

void QWidgetPropertiesScene::onDurationEdited(QTime time)
{
    dropStaleScenes();
    if (m_scenes.isEmpty())
        return;
    QSignalBlocker blocker(m_duration);
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    QList<QPair<CSceneArchi *, KVLTime>> changes;
    for (CSceneArchi *scene : qAsConst(m_scenes)) {
        // Scenes of other kinds in a mixed selection keep their duration.
        if (scene->kind() != 0)
            continue;
        const KVLTime end = scene->endTime();
        // A scene cannot become shorter than its end time, or than 250 ticks when that time is
        // zero. With an end at 4000 ticks, typing 3000 gives 4000; with no end time, typing 100
        // gives 250.
        const int minimumTicks = end.totalMsecs() > 0 ? end.toTicks() : 250;
        const KVLTime duration(qMax(KVLTime(time).toTicks(), minimumTicks));
        if (duration != scene->getDuration())
            changes.append({scene, duration});
    }
    // Nothing to change makes no (empty) undo step.
    if (!changes.isEmpty()) {
        // The macro turns the per-scene commands into one undo step, and must be closed by
        // endUndoMacro after the loop.
        beginUndoMacro(QtKvlWord::tr(QStringLiteral("Change scene duration")));
        // Iterates over the local list, so a refresh that trims m_scenes during a push cannot
        // disturb the loop.
        for (const auto &change : qAsConst(changes)) {
            auto *command = new ChangeSceneDurationCommand(change.first, change.second, nullptr,
                                                           window ? window->timeLineWidget() : nullptr);
            connectUpdateView(command, m_dock);
            if (window) {
                for (QWidget *view :
                     {window->sceneView(), window->standAloneSceneView(), window->standAlonePageView()}) {
                    if (view)
                        connectUpdateView(command, view);
                }
            }
            pushUndoCommand(command);
        }
        endUndoMacro();
    }
    // Shows the duration actually stored, which may be longer than the one typed because of the
    // minimum.
    updateProperties();
}
