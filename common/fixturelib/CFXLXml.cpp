#include "CFXLXml.h"

#include "QtFXLFunctions.h"

#include <cmath>

float CFXLXml::real(const QXmlStreamReader &xml, const QString &name)
{
    bool ok = false;
    const float v = xml.attributes().value(name).toFloat(&ok);
    // A position that is not a finite number would poison every geometry
    // computed from it.
    return ok && std::isfinite(v) ? v : 0.0f;
}

QColor CFXLXml::bgr(const QXmlStreamReader &xml, const QString &name)
{
    return colorFromBgr(integer(xml, name));
}
