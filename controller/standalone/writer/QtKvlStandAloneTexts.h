#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <functional>

class CSATrigger;
class CTimeTrigger;

// The texts the stand-alone manager gives in words: the report of errors
// and warnings of a list of trigger rules, the display text of a time
// trigger and the names of the sources of a variable. A base of the
// stand-alone manager; GUI thread.
class QtKvlStandAloneTexts
{
public:
    // Sunrise (sunset: true) on a date at the site; an invalid time when
    // the site has none that day.
    using SunTimeSource = std::function<QTime(const QDate &date, bool sunset)>;

    QtKvlStandAloneTexts() = default;
    virtual ~QtKvlStandAloneTexts();

    // The errors and warnings of the active rules, at most three blocks
    // (errors first), then the count of blocks left out; empty when there
    // is nothing to say. allValid is false when a rule has an error.
    QString triggerReport(const QList<CSATrigger *> &triggers, bool &allValid) const;
    // Appends the time of day and day rule to main and the period and
    // repetition to range. With a valid date a sun-based time also shows
    // its clock time on that date at the site.
    void timeTriggerText(const CTimeTrigger &trigger, QString &main, QString &range, const QDate &date) const;
    // The translated name of a variable source (0-9); empty otherwise.
    static QString variableSourceName(int source);

    // Where sun times come from (the site of the installation); without one
    // a sun-based time shows no clock time.
    void setSunTimeSource(const SunTimeSource &source) { m_sunTimes = source; }

    // Report blocks shown at most.
    static constexpr int ReportBlockLimit = 3;

private:
    SunTimeSource m_sunTimes;
};
