/*
 * Looks up rows by their colour mode, either to change a row's support flag or to report its
 * position. The rows themselves notify views of a changed flag.
 */
#include "ColorModesListModel.h"

#include "ColorModeItem.h"

ColorModesListModel::ColorModesListModel(QObject *parent)
    : Vantor::Datamodels::ListModel(new ColorModeItem(DaliColor::CM_UNKNOWN, true), parent)
{
}

void ColorModesListModel::updateColorModeSupport(DaliColor::DaliColorModes aColorMode, bool aSupport)
{
    // A mode without a row gives a null item, and the call then changes nothing.
    auto *item = qobject_cast<ColorModeItem *>(
        findItemByRoleValue(QVariant::fromValue(aColorMode), ColorModeItem::ModeRole));
    if (item)
        item->setSupported(aSupport);
}

int ColorModesListModel::colorModeIndex(DaliColor::DaliColorModes aColorMode) const
{
    // A mode without a row answers -1 without a warning: asking is normal.
    const QList<Vantor::Datamodels::AbstractListItem *> &rows = items();
    // The first match wins if a mode occurs twice.
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row)->data(ColorModeItem::ModeRole) == QVariant::fromValue(aColorMode))
            return row;
    }
    return -1;
}
