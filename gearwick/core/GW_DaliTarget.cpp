#include "GW_DaliTarget.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliCommandInfos.h"
#include "GW_DaliUniverse.h"

#include <QCoreApplication>

namespace {
QAbstractItemModel *catalogueOf(GW_ApplicationManager *manager)
{
    return manager ? manager->daliTypesAndConstants()->getDaliCommands() : nullptr;
}
} // namespace

GW_DaliTarget::GW_DaliTarget(GW_ApplicationManager *manager, QObject *parent)
    : QObject(parent), m_manager(manager), m_commandsProxy(catalogueOf(manager), TT_Gear, QVariantList())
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

GW_DaliTarget::GW_DaliCommandsListModelTargetProxyModel::GW_DaliCommandsListModelTargetProxyModel(
    QAbstractItemModel *source, int targetType, const QVariantList &deviceTypes)
    : m_targetType(targetType), m_deviceTypes(deviceTypes)
{
    setSourceModel(source);
}

GW_DaliTarget::GW_DaliCommandsListModelTargetProxyModel::~GW_DaliCommandsListModelTargetProxyModel() = default;

void GW_DaliTarget::GW_DaliCommandsListModelTargetProxyModel::setTargetFilter(int targetType,
                                                                              const QVariantList &deviceTypes)
{
    bool same = targetType == m_targetType && deviceTypes.size() == m_deviceTypes.size();
    for (int i = 0; same && i < deviceTypes.size(); ++i)
        same = deviceTypes.at(i) == m_deviceTypes.at(i);
    m_targetType = targetType;
    m_deviceTypes = deviceTypes;
    if (!same)
        invalidate();
}

bool GW_DaliTarget::GW_DaliCommandsListModelTargetProxyModel::filterAcceptsRow(int sourceRow,
                                                                               const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    const QModelIndex index = source ? source->index(sourceRow, 0, sourceParent) : QModelIndex();
    auto roleValue = [&](int role) { return index.isValid() ? source->data(index, role).toInt() : 0; };
    const int commandType = roleValue(GW_DaliCommandInfos::CommandTypeRole);
    const int frameFormat = roleValue(GW_DaliCommandInfos::FrameFormatRole);
    const int answerType = roleValue(GW_DaliCommandInfos::AnswerTypeRole);
    const int appExt = roleValue(GW_DaliCommandInfos::AppExtCommandTypeRole);
    if (commandType == GW_DaliTypesAndConstants::CT_UNKNOWN)
        return true;
    if (m_targetType == TT_Invalid)
        return false;
    if (frameFormat != GW_DaliTypesAndConstants::FF_CONTROLGEAR)
        return false;
    if (m_targetType == TT_Gear) {
        if (appExt == GW_DaliTypesAndConstants::DT6_COMMAND && !m_deviceTypes.contains(QVariant(6)))
            return false;
        if (appExt == GW_DaliTypesAndConstants::DT8_COMMAND && !m_deviceTypes.contains(QVariant(8)))
            return false;
        return true;
    }
    return answerType == GW_DaliTypesAndConstants::NO_ANSWER
           || answerType == GW_DaliTypesAndConstants::BOOL_ANSWER_WITH_COLLISIONS;
}
