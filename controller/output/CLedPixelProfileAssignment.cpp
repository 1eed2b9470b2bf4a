#include "CLedPixelProfileAssignment.h"

#include <QStringList>

QString CLedPixelProfileAssignment::toString() const
{
    return QString::number(bus) + QLatin1Char('.') + profile.toString();
}

CLedPixelProfileAssignment CLedPixelProfileAssignment::fromString(const QString &text)
{
    CLedPixelProfileAssignment a;
    QStringList parts = text.split(QLatin1Char('.'));
    if (parts.isEmpty())
        return a;
    bool ok = false;
    a.bus = parts.takeFirst().toInt(&ok);
    if (!ok)
        a.bus = 0;
    a.profile = CSpiDriverProfile::fromString(parts.join(QLatin1Char('.')));
    return a;
}
