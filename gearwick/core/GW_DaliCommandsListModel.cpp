#include "GW_DaliCommandsListModel.h"

#include "GW_DaliCommandInfos.h"

namespace {
Frlk_DaliTypeAndConstant::Frlk_DaliCommandInfos emptyCommandRecord()
{
    Frlk_DaliTypeAndConstant::Frlk_DaliCommandInfos infos{};
    infos.name = "";
    return infos;
}
} // namespace

GW_DaliCommandsListModel::GW_DaliCommandsListModel(QObject *parent)
    : ListModel(new GW_DaliCommandInfos(emptyCommandRecord()), parent)
{
}
