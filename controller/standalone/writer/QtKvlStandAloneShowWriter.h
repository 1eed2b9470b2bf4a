#pragma once

#include "CSATriggerSnapshot.h"
#include "sVariableDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

class CSAVariable;
class Frlk_TsaAction;
class Frlk_TsaCondition;
class Frlk_TsaConditionAction;
class Frlk_TsaScene;
class Frlk_TsaShow;
class Frlk_TsaSpecification;
class Frlk_TsaTriggerConditionAction;
class Frlk_TsaZone;
class QtKvlVariableManager;

// Builds and writes the shows of stand-alone controllers. This part turns a
// controller's trigger rules (taken as a CSATriggerSnapshot on the GUI
// thread) into the condition-actions of the device show and declares the
// show's user variables. It runs on the write's worker and reads only the
// snapshot, the show under construction and the expression catalogue.
//
// Zones: the library zone of a page is the show's zone at the page's index on
// the device; the scenes of a page's zone are in the order of their
// positions in the zone (CSAConfigScene::indexInZone).
class QtKvlStandAloneShowWriter
{
public:
    // tokens: the expression catalogue (its canonical equality operator and
    // its aliases); null leaves expressions as written.
    explicit QtKvlStandAloneShowWriter(const QtKvlVariableManager *tokens = nullptr);

    // The rules are those of a controller with the native trigger engine.
    void setNativeTsa(bool on) { m_nativeTsa = on; }
    bool nativeTsa() const { return m_nativeTsa; }

    // Fills the condition-action from the rule: true when its event, every
    // condition and at least one action were converted. A rule that is not
    // written (inactive, or superseded by automatic rules) gives false and
    // leaves the condition-action untouched. What could not be converted is
    // added to notices().
    bool convertTriggerRule(const CSATriggerSnapshot::Rule &rule, Frlk_TsaTriggerConditionAction *tca,
                            const Frlk_TsaSpecification *specification);
    // The library condition of an event (asEvent) or condition; null when the
    // kind has none or its target is missing. The caller owns it.
    Frlk_TsaCondition *convertTriggerElement(const CSATriggerSnapshot::Condition &element,
                                             Frlk_TsaConditionAction *tca, bool asEvent,
                                             const Frlk_TsaSpecification *specification);
    // The library actions of an action (possibly none). The caller owns them.
    QList<Frlk_TsaAction *> convertTriggerAction(const CSATriggerSnapshot::Action &action,
                                                 Frlk_TsaConditionAction *tca,
                                                 const Frlk_TsaSpecification *specification);

    // Declares a user variable of the show: false when the expression does
    // not parse for the model, the name is not an identifier or the show
    // refuses it (logged at debug level).
    bool addShowVariable(Frlk_TsaShow *show, const QString &name, const QString &expression, bool storage,
                         bool cache, const Frlk_TsaSpecification *specification);
    // The configuration's variables, then the automatic ones of the rules
    // (CSATriggerSnapshot::variables), each name once.
    void addConfigurationVariables(Frlk_TsaShow *show, const QList<const CSAVariable *> &variables,
                                   const QList<sVariableDefinition> &automatic,
                                   const Frlk_TsaSpecification *specification);

    // What the conversions since the last clear could not write, one line each.
    const QStringList &notices() const { return m_notices; }
    void clearNotices() { m_notices.clear(); }

    // Names and expressions of the automatic variables.
    static QString playingSceneVariableName(int zone);
    static QString toPercentName(const QString &dmxInName);
    static QString equalsName(const QString &dmxInName, int value);

private:
    QString normalise(const QString &text) const;
    QString equalityOperator() const;
    // Declares the variable unless the show knows the name.
    void declareOnce(Frlk_TsaShow *show, const QString &name, const QString &expression,
                     const Frlk_TsaSpecification *specification);
    Frlk_TsaCondition *timeElement(const CSATriggerSnapshot::Condition &element, Frlk_TsaConditionAction *tca,
                                   bool asEvent);
    Frlk_TsaCondition *dmxInElement(const CSATriggerSnapshot::Condition &element, Frlk_TsaConditionAction *tca,
                                    bool asEvent, const Frlk_TsaSpecification *specification);
    static Frlk_TsaZone *zoneOf(Frlk_TsaShow *show, int zoneIndex);
    static Frlk_TsaScene *sceneOf(Frlk_TsaShow *show, int zoneIndex, int position);
    void notice(const QString &text);

    const QtKvlVariableManager *m_tokens;
    bool m_nativeTsa = false;
    QStringList m_notices;
    QString m_rule;
};
