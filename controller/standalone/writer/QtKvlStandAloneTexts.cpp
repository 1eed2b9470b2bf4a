/*
 * Turns stand-alone rules and time triggers into translated display text. For a report, each
 * active rule's event, conditions and actions are validated, the messages are gathered into one
 * error block and one warning block per rule, and the blocks are joined up to a shared limit. A
 * time trigger is described by CSATimeTriggerText, with a clock time worked out here when it
 * follows the sun and a sun time source has been set. The only state is that source; the rest
 * works on the arguments.
 */
#include "QtKvlStandAloneTexts.h"

#include "CSATimeTriggerText.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CTimeTrigger.h"
#include "QtKvlWord.h"

#include <QStringList>

#include <type_traits>

namespace {

QString textWord(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

// One element's two checks: the error message to errors, the warning to
// warnings, each after the label. Returns the error check's flag.
template <typename Data>
bool reportCheckElement(const Data &data, const QString &label, QStringList &errors, QStringList &warnings)
{
    bool ok = true;
    QString text;
    if constexpr (std::is_same_v<Data, sTriggerConditionData>)
        text = data.validate(ok, true, false);
    else
        text = data.validate(ok, true);
    // The second validation overwrites ok, so the result of the error check is kept here. A
    // warning therefore never makes the element invalid.
    const bool valid = ok;
    if (!ok)
        errors << label + QStringLiteral(": ") + text;
    if constexpr (std::is_same_v<Data, sTriggerConditionData>)
        text = data.validate(ok, false, true);
    else
        text = data.validate(ok, false);
    if (!ok)
        warnings << label + QStringLiteral(": ") + text;
    return valid;
}

// Gives the rule's name in quotes, the heading in capitals on a tabbed line and one tabbed dash
// line per message. The block has no line break at its end; triggerReport() adds it.
QString reportRuleBlock(const CSATrigger *trigger, const char *heading, const QStringList &lines)
{
    QString block = QStringLiteral("- ") + textWord("Trigger") + QLatin1Char(' ') + QLatin1Char('"') + trigger->name()
                    + QLatin1Char('"') + QLatin1Char(':');
    block += QStringLiteral("\n\t") + textWord(heading).toUpper() + QLatin1Char(':');
    for (const QString &line : lines)
        block += QStringLiteral("\n\t- ") + line;
    return block;
}

} // namespace

QtKvlStandAloneTexts::~QtKvlStandAloneTexts() = default;

// Inactive and null rules are left out altogether, so their errors neither show nor affect
// allValid.
QString QtKvlStandAloneTexts::triggerReport(const QList<CSATrigger *> &triggers, bool &allValid) const
{
    allValid = true;
    QStringList errorBlocks;
    QStringList warningBlocks;
    for (const CSATrigger *trigger : triggers) {
        if (!trigger || !trigger->isActive())
            continue;
        QStringList errors;
        QStringList warnings;
        bool valid = true;
        // A rule without an event is not reported for that; only an existing event is validated.
        if (trigger->event())
            valid &= reportCheckElement(trigger->event()->data(), textWord("Trigger event").toUpper(), errors, warnings);
        for (int j = 0; j < trigger->conditionCount(); ++j) {
            // Numbered from 1 for the reader, so the condition at index 0 is "CONDITION 1".
            const QString label = QStringLiteral("%1 %2").arg(textWord("Condition")).arg(j + 1).toUpper();
            valid &= reportCheckElement(trigger->conditionAt(j)->data(), label, errors, warnings);
        }
        if (trigger->actionCount() == 0) {
            errors << textWord("No action to trigger");
        } else {
            for (int j = 0; j < trigger->actionCount(); ++j) {
                const QString label = QStringLiteral("%1 %2").arg(textWord("Action")).arg(j + 1).toUpper();
                valid &= reportCheckElement(trigger->actionAt(j)->data(), label, errors, warnings);
            }
        }
        if (!valid)
            allValid = false;
        if (!errors.isEmpty())
            errorBlocks << reportRuleBlock(trigger, "Errors", errors);
        if (!warnings.isEmpty())
            warningBlocks << reportRuleBlock(trigger, "Warnings", warnings);
    }

    QString result;
    int shown = 0;
    int errorsLeft = 0;
    int warningsLeft = 0;
    // Both calls share the shown count, so errors use up the limit first. With the limit of 3, two
    // error blocks and four warning blocks show both errors and one warning, then "and 3 more
    // warnings".
    const auto append = [&](const QStringList &blocks, int &left) {
        for (const QString &block : blocks) {
            if (shown >= ReportBlockLimit) {
                ++left;
                continue;
            }
            // Each block already ends its own line, so this extra break makes an empty line
            // between blocks.
            if (!result.isEmpty())
                result += QLatin1Char('\n');
            result += block + QLatin1Char('\n');
            ++shown;
        }
    };
    append(errorBlocks, errorsLeft);
    append(warningBlocks, warningsLeft);
    if (errorsLeft > 0)
        result += QLatin1Char(' ') + textWord("and %1 more errors").arg(errorsLeft) + QStringLiteral(".\n");
    if (warningsLeft > 0)
        result += QLatin1Char(' ') + textWord("and %1 more warnings").arg(warningsLeft) + QStringLiteral(".\n");
    return result;
}

void QtKvlStandAloneTexts::timeTriggerText(const CTimeTrigger &trigger, QString &main, QString &range,
                                           const QDate &date) const
{
    QString sunTime;
    const int timeMode = trigger.getFirstMode();
    // Repeat and once are plain clock times; the other modes are tied to the sun. Without a valid
    // date or a source, sunTime stays empty.
    if (timeMode != CTimeTrigger::TimeRepeat && timeMode != CTimeTrigger::TimeOnce && date.isValid() && m_sunTimes) {
        const bool sunset = trigger.getSunFlag() == 1;
        const QTime event = m_sunTimes(date, sunset);
        if (event.isValid()) {
            int hour = 0;
            int minute = 0;
            trigger.getTime(hour, minute);
            // The trigger stores its offset from the sun event around noon, 43200 seconds: 13:30
            // means 5400 seconds after the event, 11:30 means 1800 before, 12:00 the event itself.
            // QTime wraps at midnight.
            sunTime = event.addSecs(hour * 3600 + minute * 60 - 43200).toString();
        }
    }
    CSATimeTriggerText::describe(trigger, main, range, sunTime);
}

QString QtKvlStandAloneTexts::variableSourceName(int source)
{
    // The position in the table is the source number, from 0 for "Variable" to 9 for "Active
    // scene", so entries must not be reordered. The strings are also the keys for the translation.
    static const char *const names[] = {"Variable",        "Hour",   "Minute", "Day of the month", "Day of the year",
                                        "Day of the week", "Circardian", "DMX In", "Port",          "Active scene"};
    if (source < 0 || source >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return textWord(names[source]);
}
