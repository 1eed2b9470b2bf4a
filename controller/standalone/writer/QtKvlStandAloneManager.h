#pragma once

#include "ISAProjectScenes.h"
#include "ISAVariableList.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class CSAConfig;
class CSAVariable;
class CScene;
class QXmlStreamReader;
class QXmlStreamWriter;

// The process-wide manager of the stand-alone side (devices, zones, scene
// lists, remote messages). The controller creates it once at start-up and
// deletes it at exit, after the hardware output manager; the constructor
// registers the instance, the destructor withdraws it.
//
// It owns the stand-alone configurations and variables of the open project
// and writes and reads them with the project ("KVLVARIABLES" and
// "KVLTLCONFIGS" after the show document). What it holds points at the
// project's scenes: the project tells the manager when it goes
// (releaseProject). Its variables are the list the trigger rules check
// against (ISAVariableList) while it exists. Read and changed under
// QTimerLocker.
class QtKvlStandAloneManager : public QObject, public ISAProjectScenes, public ISAVariableList
{
public:
    QtKvlStandAloneManager();
    ~QtKvlStandAloneManager() override;

    // The manager, or null before it exists and after it is gone.
    static QtKvlStandAloneManager *instance();

    int configCount() const { return m_configs.size(); }
    CSAConfig *configAt(int index) const;
    // The manager owns the configuration; a negative index appends.
    void insertConfig(CSAConfig *config, int index);
    CSAConfig *currentConfig() const { return m_currentConfig; }
    void setCurrentConfig(CSAConfig *config);
    // Every configuration deleted.
    void clearConfigurations();

    int variableCount() const override { return m_variables.size(); }
    CSAVariable *variableAt(int index) const override;
    // The manager owns the variable; a negative index appends.
    void insertVariable(CSAVariable *variable, int index);
    // -1 when the variable is not in the list.
    int indexOfVariable(const CSAVariable *variable) const;
    // Takes the variable out of the list without deleting it; false when
    // it was not there.
    bool takeVariable(CSAVariable *variable);
    void clearVariables();

    // The stand-alone part of the project that owner (the project) reads or
    // writes; releaseProject(owner) clears it when that project goes.
    void setProject(const void *owner) { m_project = owner; }
    void releaseProject(const void *owner);

    bool saveVariables(QXmlStreamWriter &writer);
    bool saveConfigs(QXmlStreamWriter &writer);
    // Reader on the start tag. The scenes are those of the project being
    // read, looked up by the pages' entries.
    bool loadVariables(QXmlStreamReader &reader);
    bool loadConfigs(QXmlStreamReader &reader, const QList<CScene *> &scenes);

    CScene *loadScene(const QString &uuid) const override;
    CArea *zoneOfScene(const CScene *scene) const override;
    int kindOfScene(const CScene *scene) const override;

private:
    QList<CSAConfig *> m_configs;
    CSAConfig *m_currentConfig = nullptr;
    QList<CSAVariable *> m_variables;
    QHash<QString, CScene *> m_loadContext;
    const void *m_project = nullptr;
};
