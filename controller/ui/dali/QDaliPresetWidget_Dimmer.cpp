/*
 * Edits the fade, level and power-on flag of a dimmer action. Each handler copies the parameters,
 * lengthens the copy where its entry might be missing, and pushes it. The level slider reports
 * through two signals, and together they make one drag a single edit.
 */
#include "QDaliPresetWidget_Dimmer.h"

#include "CDaliAction.h"
#include "QButtonCheckBox.h"
#include "QKvlComboBox.h"
#include "QTimerLocker.h"
#include "QSliderCustom.h"
#include "QValueSliderPercent.h"
#include "QtKvlWord.h"

#include <QHBoxLayout>

QDaliPresetWidget_Dimmer::QDaliPresetWidget_Dimmer(QWidget *parent)
    : QDaliPresetWidget(parent)
    , m_fade(new QKvlComboBox(this))
{
    m_fade->addItems(fadeItems(true));
    addSettingRow(QtKvlWord::tr(QStringLiteral("Fade")), m_fade);
    QHBoxLayout *valueLayout = nullptr;
    QWidget *value = holder(&valueLayout, 10);
    m_level = new QValueSliderPercent(value);
    // The slider keeps DALI levels 0 to 254; its editor shows 0 to 100 %.
    m_level->setRange(0, 100);
    valueLayout->addWidget(m_level, 1);
    addSettingRow(QtKvlWord::tr(QStringLiteral("Value")), value);
    m_store = new QButtonCheckBox(this, QString());
    m_store->setToolTip(QtKvlWord::tr(QStringLiteral("Save as power on state")));
    addSettingRow(QtKvlWord::tr(QStringLiteral("Startup state")), m_store, true);
    finishRows();
    connect(m_fade, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDaliPresetWidget_Dimmer::onFadeIndexChanged);
    // Also fires for moves during a drag, which onSpinValueChanged() drops; the release connection
    // below then delivers the final value.
    connect(m_level, &QValueSlider::valueChanged, this, &QDaliPresetWidget_Dimmer::onSpinValueChanged);
    // A drag of the slider is one edit: stored when the slider is let go.
    connect(m_level, &QValueSlider::sliderReleased, this,
            [this] { onSpinValueChanged(int(m_level->value())); });
    connect(m_store, &QButtonCheckBox::toggled, this, &QDaliPresetWidget_Dimmer::onStoreButtonClicked);
}

void QDaliPresetWidget_Dimmer::updateControls()
{
    if (!m_action)
        return;
    QVector<qint32> params;
    {
        QTimerLocker lock(QStringLiteral("QDaliPresetWidget_Dimmer::updateControls"));
        params = m_action->params();
    }
    setComboIndex(m_fade, fadeIndexFromParams(params));
    {
        // Without the blocker, showing the stored level would come back through
        // onSpinValueChanged() as a new edit. The power-on box is blocked for the same reason.
        const QSignalBlocker blocker(m_level);
        m_level->setValue(float(params.value(3)));
    }
    const QSignalBlocker blocker(m_store);
    m_store->setChecked(params.value(4) > 0);
}

void QDaliPresetWidget_Dimmer::onFadeIndexChanged(int index)
{
    QVector<qint32> params;
    if (!startEdit(params))
        return;
    fadeIndexToParams(index, params);
    pushParams(params);
}

void QDaliPresetWidget_Dimmer::onSpinValueChanged(int value)
{
    // Intermediate positions of a drag stop here. The call made on release gets through only if
    // the slider is no longer down by then; Qt's own slider clears that state before it signals
    // the release.
    if (m_level->slider()->isSliderDown())
        return;
    QVector<qint32> params;
    if (!startEdit(params))
        return;
    // Entries 3 and 4 must exist before they are written. Entries added by the resize start at 0,
    // so a short vector gains no fade and no power-on flag.
    if (params.size() < 5)
        params.resize(5);
    // The upper bound is 254 because DALI reserves 255 as MASK, which is not a level.
    params[3] = qBound(0, value, 254);
    pushParams(params);
}

void QDaliPresetWidget_Dimmer::onStoreButtonClicked(bool checked)
{
    QVector<qint32> params;
    if (!startEdit(params))
        return;
    if (params.size() < 5)
        params.resize(5);
    // Stored as 0 or 1, though updateControls() takes any positive value as checked.
    params[4] = checked ? 1 : 0;
    pushParams(params);
}
