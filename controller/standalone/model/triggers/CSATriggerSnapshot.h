#pragma once

#include "CSAPortTrigger.h"
#include "CTimeTrigger.h"
#include "sDaliCommand.h"
#include "sVariableDefinition.h"

#include <QColor>
#include <QList>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

class CSAControllerDevice;
class CSATrigger;
class CSATriggerAction;
class CSATriggerCondition;

// Rules as the show writer's worker reads them: plain values, with every
// page, scene entry and variable resolved to the indexes, numbers and names
// the device knows, and the device variables the rules need. Taken on the
// GUI thread (under QTimerLocker when edits may run); afterwards it shares
// nothing with the model, so the worker never touches live rules.
class CSATriggerSnapshot
{
public:
    struct DmxIn
    {
        bool valid = false;
        QString variableName;
        QString expression;
        // The universe (1-100) when it is a fixed number, else -1.
        int universe = -1;
    };

    struct Condition
    {
        int type = -1;
        bool negated = false;
        QString timeText;
        CTimeTrigger time;
        CSAPortTrigger port;
        // Page index on the device, -1 when none.
        int zoneIndex = -1;
        int sceneReference = 0;
        // The device's number of the target entry and its position in its
        // zone; -1 when there is none.
        int sceneNumber = -1;
        int sceneIndexInZone = -1;
        QString variableName;
        int buttonIndex = -1;
        QString valueText;
        DmxIn dmxIn;
    };

    struct Action
    {
        int type = -1;
        uint8_t priority = 100;
        int zoneIndex = -1;
        int sceneReference = 0;
        int sceneNumber = -1;
        int sceneIndexInZone = -1;
        QString sceneVariableName;
        QColor colour;
        int value = 0;
        int extraColour = 31;
        int valueSource = 0;
        QString valueVariableName;
        QString text;
        QString address;
        QVector<sDaliCommand> daliCommands;
        // Per DALI command, the name of the variable that gives its value
        // (empty for a fixed value or a variable that is gone).
        QStringList daliVariableNames;
        // The device's own DALI bus ports (their port indexes, in order)
        // on the line of the first command's first target.
        QVector<int> daliPorts;
        DmxIn dmxIn;
        // Kinds 43 and 44: the suffix of the twenty variables and
        // functions that dim by a held port, and the position of the first
        // of them in variables (-1 for an inactive rule); the automatic
        // rules call them by their position from there.
        QString dimmerSuffix;
        int dimmerVariables = -1;
    };

    struct Rule
    {
        QString name;
        QString uid;
        int origin = 0;
        bool active = true;
        bool superseded = false;
        // Position in the device's list; -1 for a derived rule.
        int position = -1;
        Condition event;
        QVector<Condition> conditions;
        QVector<Action> actions;

        // Active and not superseded: the writer writes it.
        bool isWritten() const { return active && !superseded; }
    };

    QString deviceName;
    int portCount = 8;
    int portRefresh = 100;
    QVector<Rule> rules;
    // The automatic device variables of the written rules, each name once in
    // the order met: DMX inputs (unless a user variable has the name) and
    // dimmer variations.
    QList<sVariableDefinition> variables;

    // The device's rule list, then the further rules (derived ones).
    static CSATriggerSnapshot take(const CSAControllerDevice *device,
                                   const QList<const CSATrigger *> &furtherRules = {});

private:
    void addRule(const CSATrigger *rule, int position);
    Condition conditionOf(const CSATriggerCondition *condition, bool written);
    Action actionOf(const CSATriggerAction *action, bool written, bool active);
    DmxIn dmxInOf(const class CSADmxInTrigger &reference, bool declare);
    // The position of the variable of that name in variables, added when new.
    int declare(const sVariableDefinition &variable);
    // The name of the variable of that UUID, empty when it is not one of
    // the project's variables or of the controllers' automatic ones.
    QString nameOfVariable(const QString &uuid) const;

    const CSAControllerDevice *m_device = nullptr;
    // The controller of the rule being taken.
    const CSAControllerDevice *m_ruleDevice = nullptr;
    QHash<QString, int> m_declared;
};
