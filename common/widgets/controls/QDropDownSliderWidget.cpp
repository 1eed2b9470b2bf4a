/*
 * Shows a time value in a header row, with a slider below it that the expand button reveals. The
 * slider and the time field both lead to setValue, which brings the two into step with their
 * signals blocked, stores the value in ticks and emits valueChanged. editingFinished follows only
 * when the slider is released or the time field reports a change.
 */
#include "QDropDownSliderWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "QColorSlider.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QTimeEditingWidget.h"

QDropDownSliderWidget::QDropDownSliderWidget(QWidget *parent)
    : QWidget(parent)
{
    auto s = [](float v) { return int(QKvlStyle::scaledValue(v)); };
    setObjectName(QStringLiteral("QDropDownSliderWidget"));
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, s(1));

    auto *header = new QWidget(this);
    header->setFixedHeight(s(20));
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(s(2), 0, 0, 0);
    headerLayout->setSpacing(0);

    m_expandButton = new QImageButton(1, 0, header, false);
    m_expandButton->setIconSize(QSize(s(12), s(12)));
    m_expandButton->setFixedSize(s(12), s(12));
    m_expandButton->setFlat(true);

    m_caption = new QLabel(header);
    m_caption->setContentsMargins(s(2), 0, 0, 0);
    m_caption->setObjectName(QStringLiteral("QLabelWidgetEffect"));

    m_slider = new QColorSlider(1, this);
    m_slider->setRange(0, 10000);
    m_slider->setSuffix(QString());
    m_slider->setLabelsVisible(false);

    m_timeField = new QTimeEditingWidget(header);
    m_timeField->setAttribute(Qt::WA_MacShowFocusRect, false);

    headerLayout->addWidget(m_expandButton);
    headerLayout->addWidget(m_caption);
    headerLayout->addStretch();
    headerLayout->addWidget(m_timeField);
    m_mainLayout->addWidget(header);

    // Needs both the slider and the time field to exist already.
    setValue(0);

    m_dropDown = new QWidget(this);
    m_dropDownLayout = new QHBoxLayout(m_dropDown);
    m_dropDownLayout->setContentsMargins(0, 0, 0, 0);
    m_dropDownLayout->addItem(new QSpacerItem(s(16), s(20), QSizePolicy::Minimum, QSizePolicy::Minimum));
    // The layout makes m_dropDown the slider's parent, so hiding m_dropDown hides the slider too.
    m_dropDownLayout->addWidget(m_slider);
    m_mainLayout->addWidget(m_dropDown);
    m_dropDown->hide();

    connect(m_expandButton, &QAbstractButton::clicked, this, &QDropDownSliderWidget::expandClicked);
    connect(m_slider, &QColorSlider::valueChanged, this, &QDropDownSliderWidget::onValueChanged);
    connect(m_slider, &QColorSlider::sliderReleased, this, &QDropDownSliderWidget::onSliderReleased);
    connect(m_timeField, &QTimeEditingWidget::timeChanged, this, &QDropDownSliderWidget::onTimeEdited);
}

void QDropDownSliderWidget::setValue(int ticks)
{
    // Negative input becomes 0.
    const int v = qMax(0, ticks);
    {
        // Unblocked, the slider's valueChanged would lead back into setValue through
        // onValueChanged.
        const bool blocked = m_slider->blockSignals(true);
        m_slider->setValue(float(v));
        m_slider->blockSignals(blocked);
    }
    {
        const bool blocked = m_timeField->blockSignals(true);
        m_timeField->setTime(KVLTime(v));
        // Kept inside the blocked part, so that a timeChanged set off by losing the focus is not
        // taken for a user edit.
        m_timeField->clearFocus();
        m_timeField->blockSignals(blocked);
    }
    m_value = v;
    // Sent on each call, even for an unchanged value. A listener that always calls setValue in
    // return would recurse without end.
    emit valueChanged(v);
}

void QDropDownSliderWidget::setText(const QString &text)
{
    m_caption->setText(text);
}

void QDropDownSliderWidget::expandClicked()
{
    if (m_expanded) {
        m_dropDown->hide();
        m_expanded = false;
    } else {
        m_dropDown->show();
        m_expanded = true;
    }
}

void QDropDownSliderWidget::onValueChanged(float value)
{
    // Fractions are cut off, so 12.9 becomes 12, and setValue puts the whole number back on the
    // slider.
    setValue(int(value));
}

void QDropDownSliderWidget::onSliderReleased()
{
    // Takes over the final slider position first, so listeners of editingFinished find the value
    // already stored.
    setValue(int(m_slider->value()));
    emit editingFinished();
}

void QDropDownSliderWidget::onTimeEdited(KVLTime time)
{
    setValue(int(time.toTicks()));
    emit editingFinished();
}
