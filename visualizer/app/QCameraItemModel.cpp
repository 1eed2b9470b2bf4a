/*
 * Sets up an empty table of three columns, with header titles passed through the program's word
 * lookup at construction.
 */
#include "QCameraItemModel.h"

#include "QtKvlWord.h"

QCameraItemModel::QCameraItemModel(QObject *parent)
    : QStandardItemModel(0, 3, parent)
{
    const char *titles[] = {"#", "Fade time", "Hold time"};
    for (int column = 0; column < 3; ++column)
        setHeaderData(column, Qt::Horizontal, QtKvlWord::tr(QString::fromLatin1(titles[column]), 0, -1, false));
}
