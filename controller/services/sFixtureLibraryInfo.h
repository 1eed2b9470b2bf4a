#pragma once

#include <QMetaType>
#include <QString>

// One profile of the cloud profile library as the service lists it. List items
// of the profile finder carry it in their data, hence the meta-type.
struct sFixtureLibraryInfo
{
    QString sName;      // profile name
    QString sBrand;     // manufacturer; the key of the lists
    QString sCategory;  // may be empty
    QString sUid;       // identifier of the profile in the service
    bool bUser = false; // true for an entry of the signed-in user's own list
};

Q_DECLARE_METATYPE(sFixtureLibraryInfo)
