/*
 * Judges a set of action values in two steps, first what the kind needs and then what the value
 * source needs. Both steps report through the same flag and message, and the second can clear the
 * flag but not set it again, so a failure of the first stands. Variables are looked up by uuid at
 * the time of the call, so one deleted since the values were copied counts as missing.
 */
#include "sTriggerActionData.h"

#include "CSATriggerAction.h"
#include "CSATriggerLookup.h"
#include "ISAVariableList.h"
#include "QtKvlWord.h"

QString sTriggerActionData::validate(bool &ok, bool checkKind) const
{
    // Whatever the caller had in the flag is lost; results of several checks must be combined
    // outside.
    ok = true;
    QString message;
    const auto fail = [&](const char *text) {
        ok = false;
        message = QtKvlWord::tr(QString::fromLatin1(text));
    };
    if (checkKind) {
        switch (type) {
        case CSATriggerAction::StartNextScene:
        case CSATriggerAction::StartPreviousScene:
        case CSATriggerAction::StartFirstScene:
        case CSATriggerAction::StartLastScene:
        case CSATriggerAction::StartRandomScene:
        case CSATriggerAction::StopZone:
            if (!zone)
                fail("Missing zone data");
            break;
        case CSATriggerAction::StartScene:
        case CSATriggerAction::ResumeScene:
        case CSATriggerAction::PauseScene:
        case CSATriggerAction::StopScene:
        case CSATriggerAction::NextStep:
        case CSATriggerAction::RestartScene:
            if (!scene)
                fail("Missing scene data");
            break;
        case CSATriggerAction::Syslog:
            if (text.isEmpty())
                fail("Missing syslog message");
            break;
        case CSATriggerAction::DaliCommand:
        case CSATriggerAction::DaliDimmerVariations:
            if (daliCommand.id == 0)
                fail("Dali data is invalid");
            break;
        case CSATriggerAction::EvaluateExpression:
            // Being found by uuid is not enough here: the variable must also be in the installed
            // list, so without a list this kind fails.
            if (!ISAVariableList::contains(CSATriggerLookup::variable(valueVariableUuid)))
                fail("Missing value variable data");
            break;
        case CSATriggerAction::SendUdp:
        case CSATriggerAction::SendUdpHex:
        case CSATriggerAction::SendRs232:
        case CSATriggerAction::SendRs232Hex:
            if (text.isEmpty())
                fail("Missing packet data");
            break;
        default:
            break;
        }
    }
    bool badSource = false;
    if (valueSource == CSATriggerAction::Variable)
        badSource = CSATriggerLookup::variable(valueVariableUuid) == nullptr;
    else if (valueSource == CSATriggerAction::DmxIn)
        badSource = !dmxIn.isValid();
    // With checkKind false a bad source clears the flag but leaves the message empty, so callers
    // must go by the flag.
    if (badSource) {
        ok = false;
        if (checkKind)
            message = QtKvlWord::tr(QStringLiteral("Missing value variable data"));
    }
    return message;
}
