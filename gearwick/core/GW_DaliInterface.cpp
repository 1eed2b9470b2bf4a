#include "GW_DaliInterface.h"

#include "Frlk_DaliInterface.h"
#include "GW_DaliUniverse.h"

GW_DaliInterface::GW_DaliInterface(GW_ApplicationManager *manager, Frlk_DaliInterface *frlkInterface, QObject *parent)
    : QObject(parent), m_manager(manager), m_universes(manager, nullptr)
{
    connect(&m_universes, &GW_DaliUniverseListModel::rowCountChanged, this, &GW_DaliInterface::busCountChanged,
            Qt::QueuedConnection);
    setFrlkInterface(frlkInterface);
}

GW_DaliInterface::~GW_DaliInterface()
{
    clearUniverses();
}

QString GW_DaliInterface::name() const
{
    return m_interface ? QString::fromStdString(m_interface->getName()) : QString();
}

int GW_DaliInterface::physicalBusCount() const
{
    return m_interface ? m_interface->getPhysicalOutputsCount() : 0;
}

bool GW_DaliInterface::sendDaliAction(const Frlk_DaliAction &action)
{
    return m_interface && m_interface->sendDaliAction(action);
}

bool GW_DaliInterface::isGearTypeSupported(int fixtureType)
{
    return m_interface && m_interface->isFixtureTypeSupported(fixtureType);
}

void GW_DaliInterface::setFrlkInterface(Frlk_DaliInterface *frlkInterface)
{
    if (frlkInterface == m_interface)
        return;
    if (!frlkInterface || m_interface)
        clearUniverses();
    m_interface = frlkInterface;
    if (m_interface) {
        const int count = m_interface->getDaliUniverseCount();
        for (int i = 0; i < count; ++i) {
            const std::shared_ptr<Frlk_DaliUniverse> frlkUniverse = m_interface->getDaliUniverse(i);
            if (!frlkUniverse)
                continue;
            const QSharedPointer<GW_DaliUniverse> universe = GW_DaliUniverse::create(m_manager, frlkUniverse);
            m_universes.append(universe);
            connect(universe.data(), &GW_DaliUniverse::targetListChanged, this,
                    &GW_DaliInterface::targetListChangedOnUniverse, Qt::QueuedConnection);
            connect(universe.data(), &GW_DaliUniverse::groupConfigChanged, this,
                    &GW_DaliInterface::groupConfigChangedOnUniverse, Qt::QueuedConnection);
        }
    }
    emit interfaceChanged();
}

void GW_DaliInterface::clearUniverses()
{
    if (!m_interface)
        return;
    QList<QSharedPointer<GW_DaliUniverse>> gone;
    for (int row = 0; row < m_universes.rowCount(); ++row) {
        if (const QSharedPointer<GW_DaliUniverse> universe = m_universes.universeAt(row)) {
            disconnect(universe.data(), nullptr, this, nullptr);
            gone << universe;
        }
    }
    m_universes.clear();
    m_interface = nullptr;
    // The list lets the buses go later, from the event loop, and the
    // application may be gone by then: each bus lets go of its library bus
    // now (a result its discovery posted finds none and builds no target),
    // and its jobs end now, while the device and the application they
    // report to are certainly still there (a job ends within the library's
    // time-outs).
    for (const QSharedPointer<GW_DaliUniverse> &universe : std::as_const(gone)) {
        universe->detachFrlkUniverse();
        universe->threadPool()->waitForDone();
    }
}
