/*
 * Declares a read-only list row that offers the same texts as Qt properties and as model roles.
 */
#pragma once

#include "AbstractListItem.h"
#include "Frlk_ThirdPart.h"

#include <QObject>
#include <QString>

// One component the tool is built from, with its version and licence.
class GW_ThirdPartItem : public Vantor::Datamodels::AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString licenseName READ licenseName CONSTANT)
    Q_PROPERTY(QString licenseText READ licenseText CONSTANT)
    Q_PROPERTY(QString projectUrl READ projectUrl CONSTANT)
    Q_PROPERTY(QString curstomProjectSrcUrl READ curstomProjectSrcUrl CONSTANT)

public:
    // Counts up from Qt::UserRole + 1, clear of Qt's own roles: NameRole is 257 and
    // CustomProjectSrcUrlRole 262.
    enum Roles {
        NameRole = 257,
        VersionRole,
        LicenseNameRole,
        LicenseTextRole,
        ProjectUrlRole,
        CustomProjectSrcUrlRole
    };

    // The default argument allows a row without a given part, as GW_ThirdPartListModel creates for
    // its base class.
    explicit GW_ThirdPartItem(const Frlk_ThirdPart &part = Frlk_ThirdPart(), QObject *parent = nullptr);

    QString name() const;
    QString version() const;
    QString licenseName() const;
    QString licenseText() const;
    QString projectUrl() const;
    QString curstomProjectSrcUrl() const;

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Held by value and not changed after construction, which is what lets the properties be
    // CONSTANT.
    Frlk_ThirdPart m_part;
};
