#pragma once

#include <QList>
#include <QString>

#include "QLicenceItem.h"

// A library entry of the legal notices: its name and its notice rows.
struct QLicenceLibrary
{
    QString name;
    QList<QLicenceItem> items;
};
