/*
 * Judges the values of an event or condition: first what the kind needs, then, if asked, whether a
 * scene-ending condition can ever come true. Both steps write to one flag and one message, so a
 * scene warning replaces the text of an earlier failure. The DMX-in value text has its own check,
 * which can also be called without a full set of values.
 */
#include "sTriggerConditionData.h"

#include "CSAConfigScene.h"
#include "CSATriggerCondition.h"
#include "CScene.h"
#include "QtKvlWord.h"

QString sTriggerConditionData::dmxInValueRefusal(const QString &valueText)
{
    // Blanks are cut first, so " 255 " passes and a text of blanks counts as empty, while "256",
    // "-1" and "1.5" are refused.
    const QString text = valueText.trimmed();
    if (text.isEmpty())
        return QString();
    bool number = false;
    const int value = text.toInt(&number, 10);
    // The number flag is needed as well as the range: toInt gives 0 for "abc", which would pass as
    // a valid value.
    if (number && value >= 0 && value <= 255)
        return QString();
    return QtKvlWord::tr(QStringLiteral("The DMX In value must be one whole number from 0 to 255"));
}

QString sTriggerConditionData::validate(bool &ok, bool checkKind, bool checkSceneWarnings) const
{
    ok = true;
    QString message;
    const auto fail = [&](const char *text) {
        ok = false;
        message = QtKvlWord::tr(QString::fromLatin1(text));
    };
    if (checkKind) {
        switch (type) {
        case CSATriggerCondition::Time:
            if (timeText.isEmpty())
                fail("Missing time data");
            break;
        case CSATriggerCondition::PortReleased:
        case CSATriggerCondition::PortPressed:
        case CSATriggerCondition::PortHeld:
        case CSATriggerCondition::PortChanged:
            if (!port.hasMask())
                fail("Missing port data");
            break;
        case CSATriggerCondition::ZonePlaying:
        case CSATriggerCondition::ZoneStopped:
            if (!zone)
                fail("Zone is empty");
            break;
        case CSATriggerCondition::ButtonReleased:
        case CSATriggerCondition::ButtonPressed:
        case CSATriggerCondition::ButtonHeld:
            if (buttonIndex < 0)
                fail("Missing button data");
            break;
        case CSATriggerCondition::DmxInValue:
        case CSATriggerCondition::DmxInChanged:
            // A channel or universe variable that was deleted leaves the
            // device nothing to read.
            if (!dmxIn.isValid()) {
                fail("Missing DMX input data");
            } else if (type == CSATriggerCondition::DmxInValue) {
                // Looked at after the input itself, so a missing channel is reported rather than a
                // bad value.
                const QString refusal = dmxInValueRefusal(valueText);
                if (!refusal.isEmpty()) {
                    ok = false;
                    message = refusal;
                }
            }
            break;
        default:
            // Scene kinds are recognised by this test instead of by case labels; the remaining
            // kinds need nothing and pass.
            if (CSATriggerCondition::isSceneType(type) && !scene)
                fail("Missing scene data");
            break;
        }
    }
    if (checkSceneWarnings && type == CSATriggerCondition::SceneEnding && scene) {
        const QString name = scene->scene() ? scene->scene()->getName() : QString();
        // A loop count of 0 or less means endless. The release mode matters just for a scene with
        // a finite count, so one message is given at most.
        if (scene->loopCount() <= 0) {
            ok = false;
            message = QtKvlWord::tr(QStringLiteral("Scene %1 is looping endlessly, it won't stop by itself")).arg(name);
        } else if (!scene->releaseMode()) {
            ok = false;
            message = QtKvlWord::tr(QStringLiteral("Scene %1 will not release at end")).arg(name);
        }
    }
    return message;
}
