/*
 * Lets the user compose a calendar trigger from one day time option, one date option and the
 * extras range, repeat and offset. updateFromTrigger() decodes a stored trigger into the fields,
 * and trigger() encodes the fields back into the same numbers, so a change to either coding needs
 * the matching change in the other. Clicks and decoding both pass through selectDayTimeOption()
 * and selectDateOption(), which enable the fields that belong to the choice. accept() applies the
 * values to a new trigger, or hands them to the shared undo handler when an existing trigger would
 * differ.
 */
#include "QtKvlTimeTriggerDialog.h"

#include "CTimeTrigger.h"
#include "KVLTime.h"
#include "QButtonCheckBox.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QTimeEditingWidget.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

// Shared by all dialogs of this class. While it is empty, accept() makes no undo call.
QtKvlTimeTriggerDialog::UndoHandler QtKvlTimeTriggerDialog::s_undoHandler;

namespace
{
// The cast drops the fraction, so a scaled 7.9 becomes 7 pixels.
int triggerDialogScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

// The fallback is used when there is no QKvlStyle instance, so the indicator icon can be drawn
// without the style.
QColor styleColor(int index, const QColor &fallback)
{
    if (QKvlStyle *style = QKvlStyle::instance())
        return style->color(index);
    return fallback;
}

// Noon in minutes, 720. It serves both as the zero point of a stored sunrise or sunset offset and
// as the largest offset the field takes.
const int kNoon = 12 * 60;

// Counterpart of minutesOf(): the dialog does its time arithmetic in minutes since midnight and
// converts only at the fields.
void setMinutes(QTimeEditingWidget *field, int minutes)
{
    field->setTime(KVLTime(minutes, 0, 0));
}

// Seconds are left out; 13:30 gives 13 * 60 + 30 = 810.
int minutesOf(const QTimeEditingWidget *field)
{
    const KVLTime t = field->time();
    return t.hour() * 60 + t.minute();
}
} // namespace

QtKvlTimeTriggerDialog::QtKvlTimeTriggerDialog(CSAConfigScene *sceneEntry, QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel), m_sceneEntry(sceneEntry)
{
    setTitle(QStringLiteral("Calendar trigger"));
    setObjectName(QStringLiteral("QtKvlTimeTriggerDialog"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    // arg() replaces both %1 marks with the one scaled padding, so the left and right sides stay
    // equal.
    const QString buttonSheet =
        QStringLiteral("QPushButton { text-align: center; padding-left: %1; padding-right: %1; }").arg(triggerDialogScaled(8));
    for (QAbstractButton *button : buttonBox()->buttons())
        button->setStyleSheet(buttonSheet);
    // Must come before the select and set calls below, which dereference the widgets and button
    // groups created here.
    buildLayout();
    // The content layout fixes the size; these dialogs can grow.
    setResizable(true);
    setMinimumSize(750, 500);

    // Puts the dialog in a consistent starting state: Time, Every day, no extras. The day time is
    // chosen before the repeat, range and offset states because choosing it also resets those that
    // do not fit.
    selectDayTimeOption(TimeOption);
    selectDateOption(EveryDayOption);
    setRepeatChecked(false);
    setRangeChecked(false, true, true);
    setOffsetChecked(false);
    setMinutes(m_time, 0);
    setMinutes(m_every, 0);
    setMinutes(m_stop, 0);
    // Applies the visibility flags. The defaults above stay in place as long as no trigger is set,
    // because the decoding part is then skipped.
    updateFromTrigger();
}

QtKvlTimeTriggerDialog::~QtKvlTimeTriggerDialog()
{
    // Holds only a trigger made by accept() that no undo command took over; otherwise it is null
    // and the delete does nothing. A trigger passed to setTrigger() is not deleted here.
    delete m_ownedTrigger;
}

void QtKvlTimeTriggerDialog::setUndoHandler(const UndoHandler &handler)
{
    // Replaces the handler for dialogs that are already open too, since accept() looks it up at
    // the moment of closing.
    s_undoHandler = handler;
}

// --- layout ------------------------------------------------------------------

QVBoxLayout *QtKvlTimeTriggerDialog::addColumn(QBoxLayout *row, const QString &title, int stretch)
{
    // Created without a parent; adding it to the row gives it one once the row is installed as the
    // content layout. The returned layout's parentWidget() is this column, which buildLayout()
    // uses to fix the width of the first one.
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("QTriggerDialogWidget"));
    auto *layout = new QVBoxLayout(column);
    layout->setSpacing(0);
    auto *label = new QLabel(title, column);
    label->setObjectName(QStringLiteral("QTriggerDialogTitleLabel"));
    label->setFixedHeight(triggerDialogScaled(20));
    layout->addWidget(label);
    row->addWidget(column, stretch);
    // Each column brings its own separator, so there is also a line to the right of the last
    // column.
    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("VLine"));
    line->setFrameShape(QFrame::VLine);
    row->addWidget(line);
    return layout;
}

QWidget *QtKvlTimeTriggerDialog::addItem(QVBoxLayout *column, int height)
{
    auto *item = new QWidget;
    item->setObjectName(QStringLiteral("QTriggerDialogItem"));
    // addInputRow() casts an item's layout to QVBoxLayout without a check, so the layout type set
    // here must stay a QVBoxLayout.
    auto *layout = new QVBoxLayout(item);
    layout->setContentsMargins(triggerDialogScaled(4), triggerDialogScaled(2), triggerDialogScaled(4), triggerDialogScaled(2));
    layout->setSpacing(triggerDialogScaled(2));
    // A height of zero or less leaves the item to size itself from its contents.
    if (height > 0)
        item->setFixedHeight(triggerDialogScaled(height));
    column->addWidget(item);
    return item;
}

QPushButton *QtKvlTimeTriggerDialog::addOption(QWidget *item, QButtonGroup *group, const QString &text)
{
    auto *button = new QPushButton(text, item);
    button->setObjectName(QStringLiteral("QRoundedDialogCheckBox"));
    button->setFlat(true);
    button->setCheckable(true);
    button->setIcon(indicatorIcon());
    button->setIconSize(QSize(12, 12));
    button->setStyleSheet(QStringLiteral("text-align: left;"));
    item->layout()->addWidget(button);
    // The id is the number of buttons already in the group, so ids run 0, 1, 2 in the order of the
    // addOption() calls. The option constants are used as these ids, so reordering the calls would
    // make a constant select another button.
    group->addButton(button, group->buttons().size());
    return button;
}

QBoxLayout *QtKvlTimeTriggerDialog::addInputRow(QWidget *item)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(triggerDialogScaled(24), 0, 0, 0);
    row->setSpacing(triggerDialogScaled(4));
    // Valid only for items whose layout is a QVBoxLayout, as addItem() and the hand-built Sunset
    // item provide.
    static_cast<QVBoxLayout *>(item->layout())->addLayout(row);
    return row;
}

QComboBox *QtKvlTimeTriggerDialog::newList(const QStringList &entries, QWidget *parent)
{
    auto *list = new QKvlComboBox(parent);
    list->addItems(entries);
    return list;
}

QTimeEditingWidget *QtKvlTimeTriggerDialog::newTimeField(QWidget *parent)
{
    auto *field = new QTimeEditingWidget(parent);
    field->setLongFormat(false);
    return field;
}

// Draws the round indicator in code, so that it follows the style colours and the pixel ratio. At
// a ratio of 2 the pixmap has 24 x 24 pixels but still counts as 12 x 12 in the painter's
// coordinates.
QIcon QtKvlTimeTriggerDialog::indicatorIcon() const
{
    const qreal ratio = devicePixelRatioF();
    auto make = [ratio](const QColor &outline, const QColor *fill) {
        QPixmap pixmap(QSize(12, 12) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(outline, triggerDialogScaled(1)));
        painter.setBrush(Qt::NoBrush);
        // The half-unit inset keeps a one-unit outline inside the 12 x 12 area instead of cutting
        // it at the edges.
        painter.drawEllipse(QRectF(0.5, 0.5, 11, 11));
        if (fill) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(*fill);
            // The dot is the ring's rectangle drawn in by 2 on each side, so 7 wide inside a ring
            // of 11.
            painter.drawEllipse(QRectF(0.5, 0.5, 11, 11).adjusted(2, 2, -2, -2));
        }
        return pixmap;
    };
    const QColor outline = styleColor(16, QColor(180, 180, 180));
    const QColor disabled = styleColor(19, QColor(90, 90, 90));
    const QColor fill = styleColor(3, QColor(0, 160, 230));
    const QPixmap on = make(outline, &fill);
    QIcon icon;
    icon.addPixmap(make(outline, nullptr), QIcon::Normal, QIcon::Off);
    icon.addPixmap(make(disabled, nullptr), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(on, QIcon::Normal, QIcon::On);
    // The Active and Selected modes show the filled dot even for an unchecked button; only Normal
    // and Disabled show the empty ring.
    icon.addPixmap(on, QIcon::Active, QIcon::Off);
    icon.addPixmap(on, QIcon::Selected, QIcon::Off);
    return icon;
}

// Creates all widgets and connects them. The order of the list entries is part of the stored
// format, because trigger() computes its codes from the current index: months and days are index +
// 1, weekdays count from Sunday as 0, occurrences from First as 0 to Last as 4.
void QtKvlTimeTriggerDialog::buildLayout()
{
    const QStringList months = {tr("January"), tr("February"), tr("March"),     tr("April"),
                                tr("May"),     tr("June"),     tr("July"),      tr("August"),
                                tr("September"), tr("October"), tr("November"), tr("December")};
    QStringList days;
    // Zero-padded to two digits, 01 to 31. All months offer 31 days.
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    const QStringList weekdays = {tr("Sunday"),   tr("Monday"), tr("Tuesday"), tr("Wednesday"),
                                  tr("Thursday"), tr("Friday"), tr("Saturday")};
    const QStringList occurrences = {tr("First"), tr("Second"), tr("Third"), tr("Fourth"), tr("Last")};
    const QString hhmm = QStringLiteral(" (hh:mm)");

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);

    m_dayTimeGroup = new QButtonGroup(this);
    m_dateGroup = new QButtonGroup(this);

    // 1. Day time. Insertion order Time, Sunrise, Sunset, All day; on screen
    // Sunset comes before Sunrise.
    QVBoxLayout *first = addColumn(row, QStringLiteral("1. ") + tr("Day time"), 0);
    first->parentWidget()->setFixedWidth(triggerDialogScaled(150));
    QWidget *timeItem = addItem(first, 55);
    addOption(timeItem, m_dayTimeGroup, tr("Time") + hhmm);
    m_time = newTimeField(timeItem);
    addInputRow(timeItem)->addWidget(m_time);
    // Built by hand rather than with addItem(), which would append it. Inserting it at the index
    // of the Sunrise item pushes Sunrise down one place.
    QWidget *sunsetItem = new QWidget;
    QWidget *sunriseItem = addItem(first);
    first->insertWidget(first->indexOf(sunriseItem), sunsetItem);
    sunsetItem->setObjectName(QStringLiteral("QTriggerDialogItem"));
    auto *sunsetLayout = new QVBoxLayout(sunsetItem);
    sunsetLayout->setContentsMargins(triggerDialogScaled(4), triggerDialogScaled(2), triggerDialogScaled(4), triggerDialogScaled(2));
    // Sunrise has to be added to the group before Sunset, whatever their places on screen: the
    // call order gives Sunrise id 1 and Sunset id 2.
    addOption(sunriseItem, m_dayTimeGroup, tr("Sunrise"));
    addOption(sunsetItem, m_dayTimeGroup, tr("Sunset"));
    m_allDayItem = addItem(first);
    addOption(m_allDayItem, m_dayTimeGroup, tr("All day"));
    first->addStretch(1);

    // 2. Date.
    QVBoxLayout *second = addColumn(row, QStringLiteral("2. ") + tr("Date"), 1);
    addOption(addItem(second), m_dateGroup, tr("Every day"));
    QWidget *specific = addItem(second);
    addOption(specific, m_dateGroup, tr("Specific date"));
    m_month = newList(months, specific);
    m_day = newList(days, specific);
    QBoxLayout *specificRow = addInputRow(specific);
    specificRow->addWidget(m_month);
    specificRow->addWidget(m_day);
    QWidget *week = addItem(second);
    addOption(week, m_dateGroup, tr("Every week"));
    m_weekday = newList(weekdays, week);
    addInputRow(week)->addWidget(m_weekday);
    QWidget *weekBetween = addItem(second);
    addOption(weekBetween, m_dateGroup, tr("Every week between"));
    m_weekdayFrom = newList(weekdays, weekBetween);
    m_weekdayTo = newList(weekdays, weekBetween);
    QBoxLayout *weekRow = addInputRow(weekBetween);
    weekRow->addWidget(m_weekdayFrom);
    weekRow->addWidget(m_weekdayTo);
    m_everyMonthItem = addItem(second);
    addOption(m_everyMonthItem, m_dateGroup, tr("Every month"));
    m_occurrence = newList(occurrences, m_everyMonthItem);
    m_occurrenceWeekday = newList(weekdays, m_everyMonthItem);
    QBoxLayout *monthRow = addInputRow(m_everyMonthItem);
    monthRow->addWidget(m_occurrence);
    monthRow->addWidget(m_occurrenceWeekday);
    m_everyMonthBetweenItem = addItem(second);
    addOption(m_everyMonthBetweenItem, m_dateGroup, tr("Every month between"));
    m_occurrenceFrom = newList(occurrences, m_everyMonthBetweenItem);
    m_occurrenceWeekdayFrom = newList(weekdays, m_everyMonthBetweenItem);
    m_occurrenceTo = newList(occurrences, m_everyMonthBetweenItem);
    m_occurrenceWeekdayTo = newList(weekdays, m_everyMonthBetweenItem);
    QBoxLayout *betweenFrom = addInputRow(m_everyMonthBetweenItem);
    betweenFrom->addWidget(m_occurrenceFrom);
    betweenFrom->addWidget(m_occurrenceWeekdayFrom);
    QBoxLayout *betweenTo = addInputRow(m_everyMonthBetweenItem);
    betweenTo->addWidget(m_occurrenceTo);
    betweenTo->addWidget(m_occurrenceWeekdayTo);
    second->addStretch(1);

    // 3. Options.
    QVBoxLayout *third = addColumn(row, QStringLiteral("3. ") + tr("Options"), 1);
    QWidget *rangeItem = addItem(third, 80);
    m_rangeBox = new QButtonCheckBox(rangeItem, tr("Date range"));
    rangeItem->layout()->addWidget(m_rangeBox);
    m_fromMonth = newList(months, rangeItem);
    m_fromDay = newList(days, rangeItem);
    m_toMonth = newList(months, rangeItem);
    m_toDay = newList(days, rangeItem);
    QBoxLayout *fromRow = addInputRow(rangeItem);
    auto *fromLabel = new QLabel(tr("From"), rangeItem);
    fromLabel->setMinimumWidth(triggerDialogScaled(40));
    fromRow->addWidget(fromLabel);
    fromRow->addWidget(m_fromMonth);
    fromRow->addWidget(m_fromDay);
    QBoxLayout *toRow = addInputRow(rangeItem);
    auto *toLabel = new QLabel(tr("To"), rangeItem);
    toLabel->setMinimumWidth(triggerDialogScaled(40));
    toRow->addWidget(toLabel);
    toRow->addWidget(m_toMonth);
    toRow->addWidget(m_toDay);

    QWidget *repeatItem = addItem(third, 80);
    m_repeatBox = new QButtonCheckBox(repeatItem, tr("Repeat"));
    repeatItem->layout()->addWidget(m_repeatBox);
    m_every = newTimeField(repeatItem);
    m_stop = newTimeField(repeatItem);
    QBoxLayout *everyRow = addInputRow(repeatItem);
    everyRow->addWidget(new QLabel(tr("Every") + hhmm, repeatItem));
    everyRow->addWidget(m_every);
    QBoxLayout *stopRow = addInputRow(repeatItem);
    stopRow->addWidget(new QLabel(tr("Stop") + hhmm, repeatItem));
    stopRow->addWidget(m_stop);

    QWidget *offsetItem = addItem(third);
    m_offsetBox = new QButtonCheckBox(offsetItem, tr("Offset") + hhmm);
    offsetItem->layout()->addWidget(m_offsetBox);
    // The order matters: trigger() takes index 1 as minus, and updateFromTrigger() sets 0 for plus
    // and 1 for minus.
    m_sign = newList({tr("plus"), tr("minus")}, offsetItem);
    m_offset = newTimeField(offsetItem);
    QBoxLayout *offsetRow = addInputRow(offsetItem);
    offsetRow->addWidget(m_sign);
    offsetRow->addWidget(m_offset);
    third->addStretch(2);

    // The offset field takes 00:00 to 12:00: a later typed time is held there.
    connect(m_offset, &QTimeEditingWidget::timeChanged, this, [this](const KVLTime &t) {
        if (t.isValid() && t.hour() * 60 + t.minute() > kNoon)
            setMinutes(m_offset, kNoon);
    });

    // buttonClicked fires on user clicks and not on setChecked(), so choosing an option from code
    // does not come back through these slots.
    connect(m_dayTimeGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &QtKvlTimeTriggerDialog::onDayTimeButtonClicked);
    connect(m_dateGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &QtKvlTimeTriggerDialog::onDateButtonClicked);
    connect(m_offsetBox, &QButtonCheckBox::toggled, this, &QtKvlTimeTriggerDialog::onOffsetOptionToggled);
    connect(m_repeatBox, &QButtonCheckBox::toggled, this, &QtKvlTimeTriggerDialog::onRepeatOptionToggled);
    connect(m_rangeBox, &QButtonCheckBox::toggled, this, &QtKvlTimeTriggerDialog::onRangeOptionToggled);

    setContentLayout(row);
}

void QtKvlTimeTriggerDialog::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paintEvent() gets its style sheet background only if it
    // draws PE_Widget itself. It is drawn first so that the base class paints over it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QDialogBorderless::paintEvent(event);
}

// --- options -------------------------------------------------------------------

QAbstractButton *QtKvlTimeTriggerDialog::dayTimeButton(int option) const
{
    return m_dayTimeGroup->button(option);
}

QAbstractButton *QtKvlTimeTriggerDialog::dateButton(int option) const
{
    return m_dateGroup->button(option);
}

// Gives -1 when no button is checked, which the switches on this value handle in their default
// branch.
int QtKvlTimeTriggerDialog::dayTimeOption() const
{
    return m_dayTimeGroup->checkedId();
}

int QtKvlTimeTriggerDialog::dateOption() const
{
    return m_dateGroup->checkedId();
}

// Checks the button and brings the dependent fields into line: the time and repeat fields belong
// to Time, the offset to Sunrise and Sunset. The button is checked first because
// onRepeatOptionToggled() at the end asks the group for the current option.
void QtKvlTimeTriggerDialog::selectDayTimeOption(int option)
{
    if (QAbstractButton *button = m_dayTimeGroup->button(option)) {
        const bool blocked = m_dayTimeGroup->blockSignals(true);
        button->setChecked(true);
        m_dayTimeGroup->blockSignals(blocked);
    }
    const bool time = option == TimeOption;
    const bool sun = option == SunriseOption || option == SunsetOption;
    m_time->setEnabled(time);
    m_repeatBox->setEnabled(time);
    // Repeat is unticked on leaving Time and stays unticked on returning. Signals are blocked so
    // that the toggled slot does not run in the middle of the switch.
    if (!time) {
        const bool blocked = m_repeatBox->blockSignals(true);
        m_repeatBox->setChecked(false);
        m_repeatBox->blockSignals(blocked);
    }
    m_offsetBox->setEnabled(sun);
    // Going between Sunrise and Sunset keeps a ticked offset and its time; any other option clears
    // both.
    if (!sun)
        setOffsetChecked(false);
    else
        setOffsetChecked(m_offsetBox->isChecked());
    onRepeatOptionToggled(m_repeatBox->isChecked());
}

// Enables the lists of the chosen date option and disables those of the others, whose selections
// are kept for a later return. The button must be checked before onRangeOptionToggled() runs, as
// that slot decides by dateOption().
void QtKvlTimeTriggerDialog::selectDateOption(int option)
{
    if (QAbstractButton *button = m_dateGroup->button(option)) {
        const bool blocked = m_dateGroup->blockSignals(true);
        button->setChecked(true);
        m_dateGroup->blockSignals(blocked);
    }
    m_month->setEnabled(option == GivenDateOption);
    m_day->setEnabled(option == GivenDateOption);
    m_weekday->setEnabled(option == EveryWeekOption);
    m_weekdayFrom->setEnabled(option == EveryWeekBetweenOption);
    m_weekdayTo->setEnabled(option == EveryWeekBetweenOption);
    m_rangeBox->setEnabled(option == EveryDayOption || option == EveryWeekOption ||
                           option == EveryWeekBetweenOption);
    m_occurrence->setEnabled(option == EveryMonthOption);
    m_occurrenceWeekday->setEnabled(option == EveryMonthOption);
    for (QComboBox *list : {m_occurrenceFrom, m_occurrenceWeekdayFrom, m_occurrenceTo, m_occurrenceWeekdayTo})
        list->setEnabled(option == EveryMonthBetweenOption);
    onRangeOptionToggled(m_rangeBox->isChecked());
}

// Sets the box with its signals blocked, since toggled would call back into this method through
// onOffsetOptionToggled().
void QtKvlTimeTriggerDialog::setOffsetChecked(bool checked)
{
    const bool blocked = m_offsetBox->blockSignals(true);
    m_offsetBox->setChecked(checked);
    m_offsetBox->blockSignals(blocked);
    m_offsetBox->clearFocus();
    m_sign->setEnabled(checked);
    m_offset->setEnabled(checked);
    // trigger() reads the offset time without looking at the box, so an unticked box must mean
    // 00:00; that encodes as exactly noon, the value for no offset.
    if (!checked)
        setMinutes(m_offset, 0);
}

// The day lists need all three flags, the month lists only the first two. The lists keep their
// selection while disabled.
void QtKvlTimeTriggerDialog::setRangeChecked(bool on, bool monthsAllowed, bool daysAllowed)
{
    const bool blocked = m_rangeBox->blockSignals(true);
    m_rangeBox->setChecked(on);
    m_rangeBox->blockSignals(blocked);
    m_rangeBox->clearFocus();
    m_fromMonth->setEnabled(on && monthsAllowed);
    m_toMonth->setEnabled(on && monthsAllowed);
    m_fromDay->setEnabled(on && monthsAllowed && daysAllowed);
    m_toDay->setEnabled(on && monthsAllowed && daysAllowed);
}

// Changes only the tick and the enabled state; the Every and Stop times survive an untick and show
// again on the next tick.
void QtKvlTimeTriggerDialog::setRepeatChecked(bool checked)
{
    const bool blocked = m_repeatBox->blockSignals(true);
    m_repeatBox->setChecked(checked);
    m_repeatBox->blockSignals(blocked);
    m_repeatBox->clearFocus();
    m_every->setEnabled(checked);
    m_stop->setEnabled(checked);
}

// Every day takes a range of months and days; the weekly options take months only, because their
// day values hold weekday codes. For the remaining options the box keeps its tick but all four
// lists are disabled, and trigger() ignores the tick there.
void QtKvlTimeTriggerDialog::onRangeOptionToggled(bool state)
{
    switch (dateOption()) {
    case EveryDayOption:
        setRangeChecked(state, true, true);
        break;
    case EveryWeekOption:
    case EveryWeekBetweenOption:
        setRangeChecked(state, true, false);
        break;
    case GivenDateOption:
    case EveryMonthOption:
    case EveryMonthBetweenOption:
        setRangeChecked(state, false, false);
        break;
    default:
        break;
    }
}

void QtKvlTimeTriggerDialog::onRepeatOptionToggled(bool state)
{
    // Repeat can be on only together with Time, so a request under another option turns into off.
    setRepeatChecked(dayTimeOption() == TimeOption ? state : false);
}

void QtKvlTimeTriggerDialog::onOffsetOptionToggled(bool state)
{
    setOffsetChecked(state);
}

void QtKvlTimeTriggerDialog::onDayTimeButtonClicked(QAbstractButton *button)
{
    selectDayTimeOption(m_dayTimeGroup->id(button));
}

void QtKvlTimeTriggerDialog::onDateButtonClicked(QAbstractButton *button)
{
    selectDateOption(m_dateGroup->id(button));
}

// --- values --------------------------------------------------------------------

TimeTriggerValues QtKvlTimeTriggerDialog::trigger() const
{
    TimeTriggerValues v;
    switch (dayTimeOption()) {
    case TimeOption:
        v.hour = m_time->time().hour();
        v.minute = m_time->time().minute();
        if (m_repeatBox->isChecked()) {
            v.dayTimeMode = CTimeTrigger::TimeRepeat;
            v.secondHour = m_stop->time().hour();
            v.secondMinute = m_stop->time().minute();
            v.thirdHour = m_every->time().hour();
            v.thirdMinute = m_every->time().minute();
        } else {
            v.dayTimeMode = CTimeTrigger::TimeOnce;
        }
        break;
    case SunriseOption:
    case SunsetOption: {
        v.dayTimeMode = CTimeTrigger::TimeSun;
        v.sunset = dayTimeOption() == SunsetOption ? 1 : 0;
        // Index 1 is minus; any other index counts as plus.
        const bool plus = m_sign->currentIndex() != 1;
        // Plus stops at 11:59 (23:59 is the last time of day), minus at
        // 12:00 (00:00), so that the stored time reads back as set.
        const int offset = qBound(0, minutesOf(m_offset), plus ? kNoon - 1 : kNoon);
        // The offset is stored as a time of day around noon: plus 01:30 is 720 + 90 = 810, stored
        // as 13:30, and minus 01:30 is 630, stored as 10:30. Plus 12:00 is held at 719 and stored
        // as 23:59.
        const int at = plus ? kNoon + offset : kNoon - offset;
        v.hour = at / 60;
        v.minute = at % 60;
        break;
    }
    case AllDayOption:
        // All day is a repeat that stops at 23:59 with an interval of one minute.
        // updateFromTrigger() recognises it by that stop time and a start of 00:00.
        v.dayTimeMode = CTimeTrigger::TimeRepeat;
        v.secondHour = 23;
        v.secondMinute = 59;
        v.thirdMinute = 1;
        break;
    default:
        break;
    }
    const int date = dateOption();
    // The date is tested as well as the box, because a tick can remain on the disabled box after a
    // change to an option without range.
    if (m_rangeBox->isChecked() &&
        (date == EveryDayOption || date == EveryWeekOption || date == EveryWeekBetweenOption)) {
        v.firstMonth = m_fromMonth->currentIndex() + 1;
        v.firstDay = m_fromDay->currentIndex() + 1;
        v.secondMonth = m_toMonth->currentIndex() + 1;
        v.secondDay = m_toDay->currentIndex() + 1;
    }
    // Runs after the range block on purpose: the weekly cases overwrite the two days with weekday
    // codes but leave the months. Every Monday from March to May thus gives months 3 and 5 and
    // both days 33.
    switch (date) {
    case EveryDayOption:
        v.dateMode = m_rangeBox->isChecked() ? CTimeTrigger::DateRange : CTimeTrigger::DateEveryDay;
        break;
    case GivenDateOption:
        v.dateMode = CTimeTrigger::DateOnce;
        v.firstMonth = m_month->currentIndex() + 1;
        v.firstDay = m_day->currentIndex() + 1;
        break;
    case EveryWeekOption:
        v.dateMode = CTimeTrigger::DateRange;
        // Weekdays are stored as days 32 (Sunday) to 38 (Saturday), just above the real days 1 to
        // 31. Equal first and second days mean a single weekday.
        v.firstDay = v.secondDay = 32 + m_weekday->currentIndex();
        break;
    case EveryWeekBetweenOption:
        v.dateMode = CTimeTrigger::DateRange;
        v.firstDay = 32 + m_weekdayFrom->currentIndex();
        v.secondDay = 32 + m_weekdayTo->currentIndex();
        break;
    case EveryMonthOption:
        v.dateMode = CTimeTrigger::DateRange;
        // Monthly codes are 40 + 10 * occurrence + weekday: the second Tuesday is 40 + 10 + 2 =
        // 52, and the last Saturday 40 + 40 + 6 = 86, the highest code.
        v.firstDay = v.secondDay = 40 + 10 * m_occurrence->currentIndex() + m_occurrenceWeekday->currentIndex();
        break;
    case EveryMonthBetweenOption:
        v.dateMode = CTimeTrigger::DateRange;
        v.firstDay = 40 + 10 * m_occurrenceFrom->currentIndex() + m_occurrenceWeekdayFrom->currentIndex();
        v.secondDay = 40 + 10 * m_occurrenceTo->currentIndex() + m_occurrenceWeekdayTo->currentIndex();
        break;
    default:
        break;
    }
    return v;
}

// Null means that accept() will create a trigger; the fields then keep what they show. A trigger
// passed in is kept by pointer and must stay alive while the dialog uses it.
void QtKvlTimeTriggerDialog::setTrigger(CTimeTrigger *trigger)
{
    m_trigger = trigger;
    m_isNew = trigger == nullptr;
    updateFromTrigger();
}

void QtKvlTimeTriggerDialog::setAllDayOptionVisible(bool visible)
{
    m_allDayVisible = visible;
    // Also decodes the current trigger again, so edits made in the fields before this call are
    // replaced by its stored values. The same holds for setMonthOptionsVisible().
    updateFromTrigger();
}

void QtKvlTimeTriggerDialog::setMonthOptionsVisible(bool visible)
{
    m_monthOptionsVisible = visible;
    updateFromTrigger();
}

// Reverses the coding of trigger(). It first works out the options from the stored numbers and
// fills their lists, then selects the options, and sets the range and offset last because
// selecting an option can reset them.
void QtKvlTimeTriggerDialog::updateFromTrigger()
{
    m_everyMonthItem->setVisible(m_monthOptionsVisible);
    m_everyMonthBetweenItem->setVisible(m_monthOptionsVisible);
    m_allDayItem->setVisible(m_allDayVisible);
    if (!m_trigger)
        return;

    const int timeMode = m_trigger->getFirstMode();
    const int dateMode = m_trigger->getSecondMode();
    int h1, m1, h2, m2, h3, m3, month1, day1, month2, day2;
    m_trigger->getTime(h1, m1);
    m_trigger->getSecondTime(h2, m2);
    m_trigger->getThirdTime(h3, m3);
    m_trigger->getFirstDate(month1, day1);
    m_trigger->getSecondDate(month2, day2);
    const int first = h1 * 60 + m1;

    int dayTime;
    if (timeMode == CTimeTrigger::TimeRepeat || timeMode == CTimeTrigger::TimeOnce)
        dayTime = TimeOption;
    else
        dayTime = m_trigger->getSunFlag() != 0 ? SunsetOption : SunriseOption;
    bool repeat = false;
    // Tested ahead of the Time case, since All day is itself stored as a repeat and would
    // otherwise show as Time with Repeat ticked.
    if (first == 0 && h2 == 23 && m2 == 59) {
        dayTime = AllDayOption;
    } else if (dayTime == TimeOption) {
        setMinutes(m_time, first);
        repeat = timeMode == CTimeTrigger::TimeRepeat;
    }

    // These ranges tell the three kinds of day value apart: 1 to 31 for days of the month, 32 to
    // 38 for weekdays, 40 to 86 for an occurrence with a weekday.
    auto isWeekday = [](int day) { return day >= 32 && day <= 38; };
    auto isMonthly = [](int day) { return day >= 40 && day <= 86; };
    auto isDay = [](int day) { return day >= 1 && day <= 31; };
    int date = EveryDayOption;
    bool range = false;
    // Two different weekday codes make a span, as 33 and 37 give Monday to Friday. Equal codes, or
    // a second value that is no weekday, make a single weekday.
    auto weekly = [&](int d1, int d2) {
        if (isWeekday(d2) && d2 != d1) {
            date = EveryWeekBetweenOption;
            m_weekdayFrom->setCurrentIndex(d1 - 32);
            m_weekdayTo->setCurrentIndex(d2 - 32);
        } else {
            date = EveryWeekOption;
            m_weekday->setCurrentIndex(d1 - 32);
        }
    };
    if (dateMode == CTimeTrigger::DateOnce) {
        // A one-time date with a negative month holds a weekday code in its day value and is shown
        // as Every week.
        if (month1 >= 0) {
            date = GivenDateOption;
            m_month->setCurrentIndex(month1 - 1);
            m_day->setCurrentIndex(day1 - 1);
        } else {
            date = EveryWeekOption;
            m_weekday->setCurrentIndex(day1 - 32);
        }
    } else if (dateMode == CTimeTrigger::DateRange) {
        // Without a first month there is no range of months, so the day value alone tells a weekly
        // rule from a monthly one.
        if (month1 <= 0) {
            if (isWeekday(day1)) {
                weekly(day1, day2);
            } else if (isMonthly(day1)) {
                // Takes the monthly code apart: 52 - 40 = 12 gives occurrence 1 (Second) and
                // weekday 2 (Tuesday).
                const int p1 = (day1 - 40) / 10, w1 = (day1 - 40) % 10;
                if (isMonthly(day2) && day2 != day1) {
                    date = EveryMonthBetweenOption;
                    m_occurrenceFrom->setCurrentIndex(p1);
                    m_occurrenceWeekdayFrom->setCurrentIndex(w1);
                    m_occurrenceTo->setCurrentIndex((day2 - 40) / 10);
                    m_occurrenceWeekdayTo->setCurrentIndex((day2 - 40) % 10);
                } else {
                    date = EveryMonthOption;
                    m_occurrence->setCurrentIndex(p1);
                    m_occurrenceWeekday->setCurrentIndex(w1);
                }
            } else {
                qDebug() << "Month1 : wrong value.";
                return;
            }
        } else if (month2 > 0) {
            if (isDay(day1)) {
                if (!isDay(day2)) {
                    qDebug() << "Day2 : wrong value.";
                    return;
                }
                range = true;
            } else if (isWeekday(day1) && isWeekday(day2)) {
                weekly(day1, day2);
                range = true;
            }
        } else {
            if (!isWeekday(day1)) {
                qDebug() << "Month2 : wrong value.";
                return;
            }
            if (!isWeekday(day2)) {
                qDebug() << "Day2 : wrong value.";
                return;
            }
            weekly(day1, day2);
        }
    }

    // The date option must be selected before onRangeOptionToggled(range) below, which enables the
    // month and day lists according to the option now checked.
    selectDateOption(date);
    selectDayTimeOption(dayTime);
    if (repeat) {
        setMinutes(m_every, h3 * 60 + m3);
        setMinutes(m_stop, h2 * 60 + m2);
    }
    setRepeatChecked(repeat);
    onRangeOptionToggled(range);
    if (range) {
        m_fromMonth->setCurrentIndex(month1 - 1);
        m_toMonth->setCurrentIndex(month2 - 1);
        // A weekly rule keeps weekday codes where the days of the month go:
        // its range takes the months alone, and the disabled day boxes show
        // the first day, as while the rule was made (a code taken for a day
        // would select no day, and an empty box reads back as no day).
        m_fromDay->setCurrentIndex(isDay(day1) ? day1 - 1 : 0);
        m_toDay->setCurrentIndex(isDay(day2) ? day2 - 1 : 0);
    }
    // Comes after selectDayTimeOption(), which enables the offset box for these two options. A
    // stored 10:30 is 630, below noon, and shows as minus 01:30; 13:30 shows as plus 01:30;
    // exactly 12:00 leaves the offset unticked.
    if (dayTime == SunriseOption || dayTime == SunsetOption) {
        if (first == kNoon) {
            setOffsetChecked(false);
        } else if (first < kNoon) {
            m_sign->setCurrentIndex(1);
            setMinutes(m_offset, kNoon - first);
            setOffsetChecked(true);
        } else {
            m_sign->setCurrentIndex(0);
            setMinutes(m_offset, first - kNoon);
            setOffsetChecked(true);
        }
    } else {
        setOffsetChecked(false);
    }
}

// --- closing -------------------------------------------------------------------

void QtKvlTimeTriggerDialog::accept()
{
    // Read once, so the trigger object and the undo handler get the same values.
    const TimeTriggerValues values = trigger();
    if (m_isNew) {
        // Drops a trigger left from an earlier accept() that no command took, so the dialog owns
        // at most one.
        delete m_ownedTrigger;
        m_ownedTrigger = new CTimeTrigger;
        m_trigger = m_ownedTrigger;
        values.applyTo(*m_trigger);
        // A true result from the handler means that it has taken ownership. In all other cases the
        // dialog keeps the trigger and deletes it in its destructor, while m_trigger points to it
        // either way.
        if (m_sceneEntry && m_undoEnabled && s_undoHandler && s_undoHandler(m_sceneEntry, m_trigger, true, values))
            m_ownedTrigger = nullptr; // the command owns it now
    } else if (m_trigger && m_sceneEntry && m_undoEnabled && s_undoHandler) {
        // An unchanged trigger pushes nothing.
        CTimeTrigger edited(*m_trigger);
        // Applied to a copy, so the comparison leaves the real trigger untouched; this method
        // passes the new values to the handler and does not write them to an existing trigger
        // itself.
        values.applyTo(edited);
        if (edited != *m_trigger)
            s_undoHandler(m_sceneEntry, m_trigger, false, values);
    }
    QDialogBorderless::accept();
}

void QtKvlTimeTriggerDialog::reject()
{
    QDialogBorderless::reject();
}
