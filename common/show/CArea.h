#pragma once

#include "CFixtures.h"
#include "QKvlUuidManager.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class CFixture;
class CFixtureBeam;
class CScene;
class CScenes;
class CShowArchi;
class QXmlStreamReader;
class QXmlStreamWriter;

// A named, coloured part of a show: a group of patched fixtures with the
// scenes that belong to it. Lists fixtures, their beams and scenes without
// owning them (the show owns the scenes). The project's area class reads
// and writes the scenes through the scene hooks.
class CArea : public QKvlUuidManager
{
public:
    explicit CArea(CShowArchi *show, const QString &name = QStringLiteral("Global"),
                   const QColor &color = QColor(Qt::cyan));
    ~CArea() override;

    // Appends the scene unless listed already.
    virtual void addScene(CScene *scene);
    // Inserts before the position (past the end appends) unless listed.
    virtual void insertScene(int index, CScene *scene);
    // "KVLTLSCENES": nothing here.
    virtual bool readScenes(QXmlStreamReader &reader);
    // "FIXTURES": lists each fixture named by identity and makes this its area.
    virtual bool readFixtures(QXmlStreamReader &reader);
    virtual bool writeScenes(QXmlStreamWriter &writer);
    virtual bool writeFixtures(QXmlStreamWriter &writer);

    void removeScene(CScene *scene);
    int getNumberOfScenes() const;
    CScene *getScene(int index) const;
    int indexOfScene(CScene *scene) const;
    const QList<CScene *> &getScenes() const;

    // Lists the fixture and its beams (nothing when listed already).
    void addFixture(CFixture *fixture);
    // Takes the fixture and every occurrence of its beams out.
    void removeFixture(CFixture *fixture);
    // The same for every fixture of the set, in one pass over each list.
    void removeFixtures(const QSet<CFixture *> &doomed);
    const CFixtures &getFixtures() const { return fixtures; }
    // Puts back lists taken before an edit (an undo gives the zone its
    // fixtures and beams in their former order).
    void restoreLists(const QList<CFixture *> &fixtureList, const QList<CFixtureBeam *> &beamList);
    bool containsFixture(CFixture *fixture) const { return fixtures.contains(fixture); }
    const QList<CFixtureBeam *> &getBeams() const { return beams; }

    CShowArchi *getShow() const { return show; }
    const QString &getName() const { return name; }
    void setName(const QString &value) { name = value; }
    const QColor &getColor() const { return color; }
    void setColor(const QColor &value) { color = value; }

    // "KVLTLAREA".
    bool read(QXmlStreamReader &reader);
    bool write(QXmlStreamWriter &writer);

    // The scenes that the last read kept with only part of what the file
    // held for them, by name ("#N", their place in the zone, when they have
    // none). The show lists them with what else its read left out.
    const QStringList &partlyReadScenes() const { return partlyRead; }

protected:
    // Notes that the scene just read was kept with only part of its file.
    void notePartlyRead(const CScene *scene);

private:
    QStringList partlyRead;
    CScenes *scenes;
    QString name;
    QColor color;
    CShowArchi *show;
    CFixtures fixtures;
    QList<CFixtureBeam *> beams;
};
