/*
 * Builds an empty three-column step model with translated headings; cell alignment is answered
 * here and everything else by the standard item storage.
 */
#include "QStepItemModel.h"

#include "CStep.h"
#include "KVLTime.h"
#include "QtKvlWord.h"

QStepItemModel::QStepItemModel(QObject *parent)
    : QStandardItemModel(0, 3, parent)
{
    // Both spellings are registered so that either name finds the pointer type at run time.
    qRegisterMetaType<CStep *>("CStep*");
    qRegisterMetaType<CStep *>("CStep");
    qRegisterMetaType<KVLTime>("KVLTime");
    setHeaderData(0, Qt::Horizontal, QtKvlWord::tr(QStringLiteral("Steps #"), 0, -1, false), Qt::EditRole);
    setHeaderData(1, Qt::Horizontal, QtKvlWord::tr(QStringLiteral("Fade time"), 0, -1, false), Qt::EditRole);
    setHeaderData(2, Qt::Horizontal, QtKvlWord::tr(QStringLiteral("Wait time"), 0, -1, false), Qt::EditRole);
}

QVariant QStepItemModel::data(const QModelIndex &index, int role) const
{
    // Answered before the items are asked, so an alignment stored in an item has no effect.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QStandardItemModel::data(index, role);
}
