#include "GW_DaliTarget.h"

#include "GW_DaliUniverse.h"

#include <QCoreApplication>

GW_DaliTarget::GW_DaliTarget(GW_ApplicationManager *manager, QObject *parent) : QObject(parent), m_manager(manager)
{
}

GW_DaliTarget::~GW_DaliTarget() = default;

void GW_DaliTarget::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

GW_DaliUniverse *GW_DaliTarget::parentUniverse() const
{
    return m_universe.toStrongRef().data();
}

void GW_DaliTarget::setParentUniverse(const QWeakPointer<GW_DaliUniverse> &universe)
{
    if (m_universe == universe)
        return;
    m_universe = universe;
    emit parentUniverseChanged();
}

void GW_DaliTarget::deleteTarget(GW_DaliTarget *target)
{
    if (!target)
        return;
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        delete target;
    else
        target->deleteLater();
}
