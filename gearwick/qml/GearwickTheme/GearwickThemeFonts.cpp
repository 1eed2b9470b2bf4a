/*
 * Registers one font family substitution with Qt, unless it is already listed, so repeated calls
 * add no duplicate.
 */
#include "GearwickThemeFonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace GearwickThemeFonts {

void installFamilySubstitutions()
{
    const QString asked = QStringLiteral("UbuntuMono");
    const QString declared = QStringLiteral("Ubuntu Mono");
    if (!QFont::substitutes(asked).contains(declared))
        QFont::insertSubstitution(asked, declared);
}

} // namespace GearwickThemeFonts
