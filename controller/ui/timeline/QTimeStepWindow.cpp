/*
 * Collects a fade time, a wait time and the choice of what they apply to, and changes no step
 * itself. setStep() fills the two fields from a step, and the caller reads everything back through
 * the getters. Each time has a toggle that enables its field, while the getters return the time
 * whatever the toggle says, so the two have to be read together.
 */
#include "QTimeStepWindow.h"

#include "CStep.h"
#include "QButtonCheckBox.h"
#include "QKvlStyle.h"
#include "QKvlTimeEdit.h"
#include "QtKvlWord.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {
// The longest fade or wait of a step, as the time fields show it.
QTime timeStepWindowTime(const KVLTime &time)
{
    // QTime covers one day and addMSecs() wraps around at its ends, so -10 ms would come out as
    // 23:59:59.990; the lower bound of 0 prevents that. The upper bound is the length of
    // CStep::MaxTicks ticks in milliseconds.
    const int msecs = qBound(0, time.totalMsecs(), CStep::MaxTicks * KVLTime::TickMsecs);
    return QTime(0, 0).addMSecs(msecs);
}
} // namespace

QTimeStepWindow::QTimeStepWindow(QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    const int spacing = int(QKvlStyle::scaledValue(8));
    grid->setContentsMargins(spacing, spacing, spacing, spacing);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);

    m_fadeEdit = new QKvlTimeEdit(this);
    m_fadeEdit->setHoursVisible(false);
    m_waitEdit = new QKvlTimeEdit(this);
    m_waitEdit->setHoursVisible(false);
    m_applyFade = new QButtonCheckBox(this, QtKvlWord::tr(QStringLiteral("Apply Fade Time")));
    m_applyFade->setChecked(true);
    m_applyWait = new QButtonCheckBox(this, QtKvlWord::tr(QStringLiteral("Apply Wait Time")));
    m_applyWait->setChecked(true);

    grid->addWidget(new QLabel(QtKvlWord::tr(QStringLiteral("Fade Time")), this), 0, 0);
    grid->addWidget(m_fadeEdit, 0, 1);
    grid->addWidget(m_applyFade, 0, 2);
    grid->addWidget(new QLabel(QtKvlWord::tr(QStringLiteral("Wait Time")), this), 1, 0);
    grid->addWidget(m_waitEdit, 1, 1);
    grid->addWidget(m_applyWait, 1, 2);

    m_selected = new QRadioButton(QtKvlWord::tr(QStringLiteral("Selected")), this);
    m_all = new QRadioButton(QtKvlWord::tr(QStringLiteral("All")), this);
    // The group is exclusive by default, so checking one button unchecks the other, and
    // applyToSelected() needs to look at only one of them.
    auto *group = new QButtonGroup(this);
    group->addButton(m_selected);
    group->addButton(m_all);
    m_selected->setChecked(true);
    auto *choice = new QHBoxLayout;
    choice->setContentsMargins(0, 0, 0, 0);
    choice->addWidget(m_selected);
    choice->addWidget(m_all);
    choice->addStretch(1);
    grid->addWidget(new QLabel(QtKvlWord::tr(QStringLiteral("Apply to")), this), 2, 0);
    grid->addLayout(choice, 2, 1, 1, 2);

    // A time without its toggle is greyed out.
    connect(m_applyFade, &QButtonCheckBox::toggled, m_fadeEdit, &QWidget::setEnabled);
    // Both toggles were switched on before these connections were made. That needs no extra call,
    // because the fields are enabled from the start.
    connect(m_applyWait, &QButtonCheckBox::toggled, m_waitEdit, &QWidget::setEnabled);
}

QTimeStepWindow::~QTimeStepWindow() = default;

void QTimeStepWindow::setStep(const CStep *step)
{
    if (!step)
        return;
    // Only the times are taken over. The toggles and the choice between selected and all steps
    // stay as they were set.
    setFadeTime(step->getFadeTime());
    setWaitTime(step->getWaitTime());
}

void QTimeStepWindow::setFadeTime(const KVLTime &time)
{
    m_fadeEdit->setTime(timeStepWindowTime(time));
}

void QTimeStepWindow::setWaitTime(const KVLTime &time)
{
    m_waitEdit->setTime(timeStepWindowTime(time));
}

KVLTime QTimeStepWindow::fadeTime() const
{
    // Returned even while the field is greyed out; applyFadeTime() tells whether it counts.
    return KVLTime(m_fadeEdit->time());
}

KVLTime QTimeStepWindow::waitTime() const
{
    return KVLTime(m_waitEdit->time());
}

bool QTimeStepWindow::applyFadeTime() const
{
    return m_applyFade->isChecked();
}

bool QTimeStepWindow::applyWaitTime() const
{
    return m_applyWait->isChecked();
}

bool QTimeStepWindow::applyToSelected() const
{
    return m_selected->isChecked();
}
