#include "QtKvlStandAloneManager.h"

#include "CSAConfig.h"
#include "CSAModelLimits.h"
#include "CSAVariable.h"
#include "CSAXml.h"
#include "CSceneArchi.h"

#include <QColor>
#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <atomic>
#include <exception>

namespace {
std::atomic<QtKvlStandAloneManager *> g_standAloneManagerInstance{nullptr};
} // namespace

QtKvlStandAloneManager::QtKvlStandAloneManager()
    : QObject(nullptr)
{
    setObjectName(QStringLiteral("QtKvlStandAloneManager"));
    g_standAloneManagerInstance.store(this);
    ISAVariableList::setCurrent(this);
}

QtKvlStandAloneManager::~QtKvlStandAloneManager()
{
    QtKvlStandAloneManager *self = this;
    g_standAloneManagerInstance.compare_exchange_strong(self, nullptr);
    ISAVariableList::clearCurrent(this);
    clearConfigurations();
    clearVariables();
}

QtKvlStandAloneManager *QtKvlStandAloneManager::instance()
{
    return g_standAloneManagerInstance.load();
}

CSAConfig *QtKvlStandAloneManager::configAt(int index) const
{
    return index >= 0 && index < m_configs.size() ? m_configs.at(index) : nullptr;
}

void QtKvlStandAloneManager::insertConfig(CSAConfig *config, int index)
{
    if (!config || m_configs.contains(config))
        return;
    if (index < 0 || index > m_configs.size())
        index = m_configs.size();
    config->setManager(this);
    m_configs.insert(index, config);
}

void QtKvlStandAloneManager::setCurrentConfig(CSAConfig *config)
{
    m_currentConfig = m_configs.contains(config) ? config : nullptr;
}

void QtKvlStandAloneManager::clearConfigurations()
{
    m_currentConfig = nullptr;
    const QList<CSAConfig *> configs = m_configs;
    m_configs.clear();
    qDeleteAll(configs);
}

CSAVariable *QtKvlStandAloneManager::variableAt(int index) const
{
    return index >= 0 && index < m_variables.size() ? m_variables.at(index) : nullptr;
}

void QtKvlStandAloneManager::insertVariable(CSAVariable *variable, int index)
{
    if (!variable || m_variables.contains(variable))
        return;
    if (index < 0 || index > m_variables.size())
        index = m_variables.size();
    m_variables.insert(index, variable);
}

int QtKvlStandAloneManager::indexOfVariable(const CSAVariable *variable) const
{
    for (int i = 0; i < m_variables.size(); ++i) {
        if (m_variables.at(i) == variable)
            return i;
    }
    return -1;
}

bool QtKvlStandAloneManager::takeVariable(CSAVariable *variable)
{
    return m_variables.removeAll(variable) > 0;
}

void QtKvlStandAloneManager::clearVariables()
{
    const QList<CSAVariable *> variables = m_variables;
    m_variables.clear();
    qDeleteAll(variables);
}

void QtKvlStandAloneManager::releaseProject(const void *owner)
{
    if (!owner || owner != m_project)
        return;
    m_project = nullptr;
    clearConfigurations();
    clearVariables();
}

bool QtKvlStandAloneManager::saveVariables(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLVARIABLES"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_variables.size()));
    for (CSAVariable *v : qAsConst(m_variables)) {
        if (!v->save(writer))
            return false;
    }
    writer.writeEndElement();
    return true;
}

bool QtKvlStandAloneManager::saveConfigs(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLCONFIGS"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_configs.size()));
    for (CSAConfig *c : qAsConst(m_configs)) {
        if (!c->save(writer))
            return false;
    }
    writer.writeEndElement();
    return true;
}

bool QtKvlStandAloneManager::loadVariables(QXmlStreamReader &reader)
{
    try {
        const int expected = CSAXml::number(reader.attributes(), "KVLTLNB");
        int read = 0;
        if (expected != 0) {
            while (CSAXml::next(reader) && !CSAXml::isEnd(reader, "KVLVARIABLES")) {
                if (!reader.isStartElement())
                    continue;
                if (reader.name() == QLatin1String("KVLVARIABLE")) {
                    ++read;
                    if (m_variables.size() < CSAModelLimits::MaxVariables) {
                        auto *v = new CSAVariable(QString(), 0);
                        v->load(reader);
                        m_variables.append(v);
                    } else {
                        qWarning() << "QtKvlStandAloneManager::loadVariables: more than"
                                   << CSAModelLimits::MaxVariables << "variables, the rest is left out";
                    }
                }
                reader.skipCurrentElement();
            }
        } else {
            reader.skipCurrentElement();
        }
        if (expected != read) {
            qDebug() << "Wrong number of variables";
            return false;
        }
        return true;
    } catch (const std::exception &) {
        qWarning() << "QtKvlStandAloneManager::loadVariables";
        return false;
    }
}

bool QtKvlStandAloneManager::loadConfigs(QXmlStreamReader &reader, const QList<CScene *> &scenes)
{
    m_loadContext.clear();
    for (CScene *s : scenes) {
        if (s)
            m_loadContext.insert(s->getUuid(), s);
    }
    bool result = true;
    try {
        qDebug() << "----------------";
        const int expected = CSAXml::number(reader.attributes(), "KVLTLNB");
        int read = 0;
        if (expected != 0) {
            while (CSAXml::next(reader) && !CSAXml::isEnd(reader, "KVLTLCONFIGS")) {
                if (!reader.isStartElement())
                    continue;
                if (reader.name() != QLatin1String("KVLTLCONFIG") || m_configs.size() >= CSAModelLimits::MaxConfigs) {
                    if (reader.name() == QLatin1String("KVLTLCONFIG")) {
                        ++read;
                        qWarning() << "QtKvlStandAloneManager::loadConfigs: more than" << CSAModelLimits::MaxConfigs
                                   << "configurations, the rest is left out";
                    }
                    reader.skipCurrentElement();
                    continue;
                }
                ++read;
                auto *config = new CSAConfig(QString(), QColor(Qt::white), QString());
                config->setManager(this);
                config->load(reader);
                m_configs.append(config);
            }
        } else {
            reader.skipCurrentElement();
        }
        if (expected != read) {
            qDebug() << "Wrong number of configs";
            result = false;
        }
    } catch (const std::exception &) {
        qWarning() << "QtKvlStandAloneManager::loadConfigs";
        result = false;
    }
    m_loadContext.clear();
    if (!m_currentConfig && !m_configs.isEmpty())
        m_currentConfig = m_configs.first();
    return result;
}

CScene *QtKvlStandAloneManager::loadScene(const QString &uuid) const
{
    return m_loadContext.value(uuid, nullptr);
}

CArea *QtKvlStandAloneManager::zoneOfScene(const CScene *scene) const
{
    auto *archi = dynamic_cast<const CSceneArchi *>(scene);
    return archi ? archi->area() : nullptr;
}

int QtKvlStandAloneManager::kindOfScene(const CScene *scene) const
{
    auto *archi = dynamic_cast<const CSceneArchi *>(scene);
    return archi ? int(archi->kind()) : 0;
}
