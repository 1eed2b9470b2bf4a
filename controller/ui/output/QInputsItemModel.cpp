/*
 * Passes the inputs table's two translated column headings to the base model.
 */
#include "QInputsItemModel.h"

#include "QtKvlWord.h"

QInputsItemModel::QInputsItemModel(QObject *parent)
    : QRoutingItemModel({QtKvlWord::tr(QStringLiteral("Project")), QtKvlWord::tr(QStringLiteral("Input"))}, parent)
{
}
