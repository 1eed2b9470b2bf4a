#pragma once

#include "QDialogBorderless.h"
#include "TimeTriggerValues.h"

#include <QIcon>

#include <functional>

class CSAConfigScene;
class CTimeTrigger;
class QAbstractButton;
class QBoxLayout;
class QButtonCheckBox;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QTimeEditingWidget;
class QVBoxLayout;

// The "Calendar trigger" editor of one calendar trigger: when in the day it
// fires (a time, optionally repeated until a stop time; sunrise or sunset
// moved by an offset; all day) and on which days (every day, one date,
// weekdays or spans of them, the n-th weekday of the month or a span of
// those, optionally within a range of dates).
//
// With a scene entry and undo on, OK hands the trigger and the values to the
// undo handler, which pushes the command that adds or edits the trigger.
// Callers that collect edits turn undo off and read trigger(). A new
// trigger no handler took stays the dialog's and goes with it.
class QtKvlTimeTriggerDialog : public QDialogBorderless
{
    Q_OBJECT

public:
    // (scene entry, trigger, is new, values): true when the handler's
    // command took the trigger (a new one is then owned by the command).
    using UndoHandler = std::function<bool(CSAConfigScene *, CTimeTrigger *, bool, const TimeTriggerValues &)>;

    explicit QtKvlTimeTriggerDialog(CSAConfigScene *sceneEntry, QWidget *parent = nullptr);
    ~QtKvlTimeTriggerDialog() override;

    void setTrigger(CTimeTrigger *trigger);
    TimeTriggerValues trigger() const;
    CTimeTrigger *currentTrigger() const { return m_trigger; }
    void setAllDayOptionVisible(bool visible);
    void setMonthOptionsVisible(bool visible);
    void setUndoEnabled(bool enabled) { m_undoEnabled = enabled; }
    bool isUndoEnabled() const { return m_undoEnabled; }

    // Process-wide: how OK with undo on reaches the undo stack.
    static void setUndoHandler(const UndoHandler &handler);

    enum DayTimeOption { TimeOption, SunriseOption, SunsetOption, AllDayOption };
    enum DateOption { EveryDayOption, GivenDateOption, EveryWeekOption, EveryWeekBetweenOption,
                      EveryMonthOption, EveryMonthBetweenOption };
    int dayTimeOption() const;
    int dateOption() const;

    // The controls, for the callers' tests and for automation.
    QAbstractButton *dayTimeButton(int option) const;
    QAbstractButton *dateButton(int option) const;
    QTimeEditingWidget *timeField() const { return m_time; }
    QTimeEditingWidget *everyField() const { return m_every; }
    QTimeEditingWidget *stopField() const { return m_stop; }
    QTimeEditingWidget *offsetField() const { return m_offset; }
    QComboBox *signList() const { return m_sign; }
    QButtonCheckBox *rangeBox() const { return m_rangeBox; }
    QButtonCheckBox *repeatBox() const { return m_repeatBox; }
    QButtonCheckBox *offsetBox() const { return m_offsetBox; }
    QComboBox *specificMonth() const { return m_month; }
    QComboBox *specificDay() const { return m_day; }
    QComboBox *weekday() const { return m_weekday; }
    QComboBox *weekdayFrom() const { return m_weekdayFrom; }
    QComboBox *weekdayTo() const { return m_weekdayTo; }
    QComboBox *occurrence() const { return m_occurrence; }
    QComboBox *occurrenceWeekday() const { return m_occurrenceWeekday; }
    QComboBox *occurrenceFrom() const { return m_occurrenceFrom; }
    QComboBox *occurrenceWeekdayFrom() const { return m_occurrenceWeekdayFrom; }
    QComboBox *occurrenceTo() const { return m_occurrenceTo; }
    QComboBox *occurrenceWeekdayTo() const { return m_occurrenceWeekdayTo; }
    QComboBox *rangeFromMonth() const { return m_fromMonth; }
    QComboBox *rangeFromDay() const { return m_fromDay; }
    QComboBox *rangeToMonth() const { return m_toMonth; }
    QComboBox *rangeToDay() const { return m_toDay; }

public slots:
    void accept() override;
    void reject() override;

private slots:
    void onDayTimeButtonClicked(QAbstractButton *button);
    void onDateButtonClicked(QAbstractButton *button);
    void onOffsetOptionToggled(bool state);
    void onRepeatOptionToggled(bool state);
    void onRangeOptionToggled(bool state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildLayout();
    QVBoxLayout *addColumn(QBoxLayout *row, const QString &title, int stretch);
    QWidget *addItem(QVBoxLayout *column, int height = 0);
    QPushButton *addOption(QWidget *item, QButtonGroup *group, const QString &text);
    QBoxLayout *addInputRow(QWidget *item);
    QComboBox *newList(const QStringList &entries, QWidget *parent);
    QTimeEditingWidget *newTimeField(QWidget *parent);
    QIcon indicatorIcon() const;

    void updateFromTrigger();
    void selectDayTimeOption(int option);
    void selectDateOption(int option);
    void setOffsetChecked(bool checked);
    void setRangeChecked(bool on, bool monthsAllowed, bool daysAllowed);
    void setRepeatChecked(bool checked);

    CSAConfigScene *m_sceneEntry;
    CTimeTrigger *m_trigger = nullptr;
    CTimeTrigger *m_ownedTrigger = nullptr;
    bool m_isNew = true;
    bool m_undoEnabled = true;
    bool m_allDayVisible = false;
    bool m_monthOptionsVisible = false;

    QButtonGroup *m_dayTimeGroup = nullptr;
    QButtonGroup *m_dateGroup = nullptr;
    QWidget *m_allDayItem = nullptr;
    QWidget *m_everyMonthItem = nullptr;
    QWidget *m_everyMonthBetweenItem = nullptr;
    QTimeEditingWidget *m_time = nullptr;
    QTimeEditingWidget *m_every = nullptr;
    QTimeEditingWidget *m_stop = nullptr;
    QTimeEditingWidget *m_offset = nullptr;
    QComboBox *m_sign = nullptr;
    QButtonCheckBox *m_rangeBox = nullptr;
    QButtonCheckBox *m_repeatBox = nullptr;
    QButtonCheckBox *m_offsetBox = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_day = nullptr;
    QComboBox *m_weekday = nullptr;
    QComboBox *m_weekdayFrom = nullptr;
    QComboBox *m_weekdayTo = nullptr;
    QComboBox *m_occurrence = nullptr;
    QComboBox *m_occurrenceWeekday = nullptr;
    QComboBox *m_occurrenceFrom = nullptr;
    QComboBox *m_occurrenceWeekdayFrom = nullptr;
    QComboBox *m_occurrenceTo = nullptr;
    QComboBox *m_occurrenceWeekdayTo = nullptr;
    QComboBox *m_fromMonth = nullptr;
    QComboBox *m_fromDay = nullptr;
    QComboBox *m_toMonth = nullptr;
    QComboBox *m_toDay = nullptr;

    static UndoHandler s_undoHandler;
};
