/*
 * Passes the outputs table's three translated column headings to the base model, in column order.
 */
#include "QOutputsItemModel.h"

#include "QtKvlWord.h"

QOutputsItemModel::QOutputsItemModel(QObject *parent)
    : QRoutingItemModel({QtKvlWord::tr(QStringLiteral("Name")), QtKvlWord::tr(QStringLiteral("Index")),
                         QtKvlWord::tr(QStringLiteral("Target"))},
                        parent)
{
}
