/*
 * Serves the fields of one Frlk_ThirdPart as QStrings. Each getter converts the library's string
 * on every call, and data() picks the getter by role, so list views and property bindings read the
 * same text. Nothing can be written.
 */
#include "GW_ThirdPartItem.h"

GW_ThirdPartItem::GW_ThirdPartItem(const Frlk_ThirdPart &part, QObject *parent) : AbstractListItem(parent), m_part(part)
{
}

QString GW_ThirdPartItem::name() const
{
    // QString::fromStdWString() reads UTF-16 or UCS-4 by the size of wchar_t, so the same line
    // serves platforms of either width.
    return QString::fromStdWString(m_part.getName().toStdWString());
}

QString GW_ThirdPartItem::version() const
{
    return QString::fromStdWString(m_part.getVersion().toStdWString());
}

QString GW_ThirdPartItem::licenseName() const
{
    return QString::fromStdWString(Frlk_ThirdPart::licenseToString(m_part.getLicenseType()).toStdWString());
}

QString GW_ThirdPartItem::licenseText() const
{
    return QString::fromStdWString(m_part.getLicenseText().toStdWString());
}

QString GW_ThirdPartItem::projectUrl() const
{
    return QString::fromStdWString(m_part.getProjectUrl().toStdWString());
}

QString GW_ThirdPartItem::curstomProjectSrcUrl() const
{
    return QString::fromStdWString(m_part.getCustomProjectSrcUrl().toStdWString());
}

QVariant GW_ThirdPartItem::data(int role) const
{
    switch (role) {
    case NameRole:
        return name();
    case VersionRole:
        return version();
    case LicenseNameRole:
        return licenseName();
    case LicenseTextRole:
        return licenseText();
    case ProjectUrlRole:
        return projectUrl();
    case CustomProjectSrcUrlRole:
        return curstomProjectSrcUrl();
    // Standard roles such as Qt::DisplayRole end here too, so a view has to ask for the roles
    // above.
    default:
        return QVariant();
    }
}

// Refuses every role, which makes fromVariantMap() return false for any map that is not empty.
bool GW_ThirdPartItem::setData(const QVariant &, int)
{
    return false;
}

QHash<int, QByteArray> GW_ThirdPartItem::roleNames() const
{
    // Delegates bind to these names and toVariantMap() uses them as keys; the spelling of the last
    // one matches the property in the header, so change both together.
    return {{NameRole, "name"},
            {VersionRole, "version"},
            {LicenseNameRole, "licenseName"},
            {LicenseTextRole, "licenseText"},
            {ProjectUrlRole, "projectUrl"},
            {CustomProjectSrcUrlRole, "curstomProjectSrcUrl"}};
}
