/*
 * Finds a scene name not yet used in a zone by stripping a trailing number and counting upwards
 * from the bare name.
 */
#include "SceneZoneNames.h"

#include "CArea.h"
#include "CScene.h"

#include <QSet>

QString SceneZoneNames::uniqueName(const QString &text, const CArea *zone)
{
    if (text.isEmpty() || !zone)
        return text;
    QString base = text;
    // Without an opening parenthesis the name stays whole, as in "Intro)". With "Look" and
    // "Look(2)" taken, "Look(7)" becomes "Look(3)".
    if (base.endsWith(QLatin1Char(')')) && base.contains(QLatin1Char('('))) {
        base.chop(1);
        base.truncate(base.lastIndexOf(QLatin1Char('(')));
    }
    QSet<QString> taken;
    for (CScene *scene : zone->getScenes()) {
        if (scene)
            taken.insert(scene->getName());
    }
    // The zone holds finitely many names: a free one is always found.
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? base : base + QStringLiteral("(%1)").arg(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}
