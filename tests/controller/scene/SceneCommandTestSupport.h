#pragma once

// What the block, timeline and scene command tests share: a timeline scene
// in a show, model objects that count how many of them are alive, the saved
// form of a scene, a planted step file and a properties dock stand-in.

#include "StageTestSupport.h"

#include "CSceneArchi.h"
#include "CSceneOutputFile.h"
#include "CSceneRackWithTimelineArchi.h"
#include "CTLScenario.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineCue.h"
#include "ScenePropertiesDock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoCommand>
#include <QXmlStreamWriter>

class SceneCommandBlock : public CTimeLineBlockArchi
{
public:
    SceneCommandBlock(CTimeLine *timeLine, int startTicks, int durationTicks)
        : CTimeLineBlockArchi(timeLine, 1)
    {
        ++alive;
        setStartTime(KVLTime(startTicks));
        setDuration(KVLTime(durationTicks));
    }
    ~SceneCommandBlock() override { --alive; }
    static inline int alive = 0;
};

class SceneCommandLine : public CTimeLineArchi
{
public:
    explicit SceneCommandLine(const QString &name)
        : CTimeLineArchi(nullptr, name)
    {
        ++alive;
    }
    ~SceneCommandLine() override { --alive; }
    static inline int alive = 0;
};

class SceneCommandCue : public CTimeLineCue
{
public:
    SceneCommandCue(int msecs, const QString &name)
        : CTimeLineCue(KVLTime(0, 0, msecs), name)
    {
        ++alive;
    }
    ~SceneCommandCue() override { --alive; }
    static inline int alive = 0;
};

// Stands in for the main window's properties dock.
class SceneCommandDock : public ScenePropertiesDock
{
public:
    SceneCommandDock(int type, QKvlUuidManager *shown)
        : type(type)
        , shown(shown)
    {
        install(this);
    }
    ~SceneCommandDock() override { install(nullptr); }
    int selectionType() const override { return type; }
    QKvlUuidManager *shownObject() const override { return shown; }
    void clearProperties(bool rebuild) override
    {
        ++clears;
        rebuilt = rebuild;
        shown = nullptr;
    }
    int type;
    QKvlUuidManager *shown;
    int clears = 0;
    bool rebuilt = false;
};

// Redo and undo by turns, starting with redo, `rounds` times in all.
inline void sceneCommandRounds(QUndoCommand &command, int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        if (i % 2 == 0)
            command.redo();
        else
            command.undo();
    }
}

// A timeline scene of the stage's area with `lines` timelines named L0,
// L1, ...; blocks are added by the tests.
struct SceneCommandStage
{
    Stage stage;
    CTLScenario *scene;

    explicit SceneCommandStage(int lines = 2)
    {
        scene = new CTLScenario(stage.show, stage.area, false);
        stage.area->addScene(scene);
        stage.show->InsertScene(scene, -1);
        for (int i = 0; i < lines; ++i)
            scene->insertTimeLine(new SceneCommandLine(QStringLiteral("L%1").arg(i)), -1);
    }
    CTimeLineArchi *line(int index) const { return scene->timeLine(index); }
    CRackForSceneWithTimeline *rack() const { return scene->timeLineRack(); }
    // A block put straight into the scene (no command).
    SceneCommandBlock *block(int line, int startTicks, int durationTicks)
    {
        auto *b = new SceneCommandBlock(scene->timeLine(line), startTicks, durationTicks);
        // Slots a block edit keeps as they are (a block's end slot of -1
        // reads back as the slot after its start once set).
        b->setSlots(0, 1);
        scene->addBlock(scene->timeLine(line), b);
        // The stored loop count of a block whose loop follows its content
        // becomes the answered one on the first edit: settle it here so that
        // the saved scene compares before and after an edit.
        CTimeLineBlockParams params;
        b->readParams(params);
        b->applyParams(params);
        return b;
    }
    QStringList lineNames() const
    {
        QStringList names;
        for (int i = 0; i < scene->timeLineCount(); ++i)
            names << scene->timeLine(i)->getName();
        return names;
    }
    // The saved scene, line by line (a failed comparison names the line).
    QStringList xml() const
    {
        QByteArray bytes;
        QXmlStreamWriter writer(&bytes);
        writer.setAutoFormatting(true);
        scene->save(writer);
        return QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    }
    // Writes a stand-in step file where the scene keeps its own.
    QString plantStepFile() const
    {
        const QString path = CSceneOutputFile(scene).filePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("steps");
        return path;
    }
    bool hasStepFile() const { return QFile::exists(CSceneOutputFile(scene).filePath()); }
};
