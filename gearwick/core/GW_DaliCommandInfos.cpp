#include "GW_DaliCommandInfos.h"

GW_DaliCommandInfos::GW_DaliCommandInfos(const Frlk_DaliTypeAndConstant::Frlk_DaliCommandInfos &infos,
                                         QObject *parent)
    : AbstractListItem(parent),
      m_commandId(infos.id),
      m_commandCode(infos.code),
      m_commandName(infos.name),
      m_commandType(GW_DaliTypesAndConstants::GW_DaliCommandType(infos.type)),
      m_frameFormat(GW_DaliTypesAndConstants::GW_DaliFrameFormat(infos.frameFormat)),
      m_answerType(GW_DaliTypesAndConstants::GW_DaliAnswerType(infos.answer)),
      m_sendTwice(infos.sendTwice),
      m_appExt(GW_DaliTypesAndConstants::COMMON_COMMAND)
{
}

GW_DaliCommandInfos::GW_DaliCommandInfos(const Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt6Infos &infos,
                                         QObject *parent)
    : AbstractListItem(parent),
      m_commandId(Frlk_DaliTypeAndConstant::getDaliCommandIdFromDt6CommandId(infos.id)),
      m_commandCode(infos.code),
      m_commandName(infos.name),
      m_commandType(GW_DaliTypesAndConstants::CT_STANDARD_APPEXT),
      m_frameFormat(GW_DaliTypesAndConstants::FF_CONTROLGEAR),
      m_answerType(GW_DaliTypesAndConstants::GW_DaliAnswerType(infos.answer)),
      m_sendTwice(infos.sendTwice),
      m_appExt(GW_DaliTypesAndConstants::DT6_COMMAND)
{
}

GW_DaliCommandInfos::GW_DaliCommandInfos(const Frlk_DaliTypeAndConstant::Frlk_DaliCommandDt8Infos &infos,
                                         QObject *parent)
    : AbstractListItem(parent),
      m_commandId(Frlk_DaliTypeAndConstant::getDaliCommandIdFromDt8CommandId(infos.id)),
      m_commandCode(infos.code),
      m_commandName(infos.name),
      m_commandType(GW_DaliTypesAndConstants::CT_STANDARD_APPEXT),
      m_frameFormat(GW_DaliTypesAndConstants::FF_CONTROLGEAR),
      m_answerType(GW_DaliTypesAndConstants::GW_DaliAnswerType(infos.answer)),
      m_sendTwice(infos.sendTwice),
      m_appExt(GW_DaliTypesAndConstants::DT8_COMMAND)
{
}

QString GW_DaliCommandInfos::getCommandName() const
{
    return QString::fromUtf8(m_commandName ? m_commandName : "");
}

QVariant GW_DaliCommandInfos::data(int role) const
{
    switch (role) {
    case CommandCodeRole:
        return m_commandCode;
    case CommandNameRole:
        return getCommandName();
    case CommandTypeRole:
        return QVariant::fromValue(m_commandType);
    case FrameFormatRole:
        return QVariant::fromValue(m_frameFormat);
    case AnswerTypeRole:
        return QVariant::fromValue(m_answerType);
    case SendTwiceRole:
        return m_sendTwice;
    case AppExtCommandTypeRole:
        return QVariant::fromValue(m_appExt);
    default:
        return {};
    }
}

bool GW_DaliCommandInfos::setData(const QVariant &, int)
{
    return false;
}

QHash<int, QByteArray> GW_DaliCommandInfos::roleNames() const
{
    return {{CommandCodeRole, "commandCode"}, {CommandNameRole, "commandName"},
            {CommandTypeRole, "commandType"}, {FrameFormatRole, "frameFormat"},
            {AnswerTypeRole, "answerType"},   {SendTwiceRole, "sendTwice"},
            {AppExtCommandTypeRole, "appExtCommandType"}};
}
