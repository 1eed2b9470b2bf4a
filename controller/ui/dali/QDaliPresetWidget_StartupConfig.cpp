/*
 * Edits the start-up mode and, for a custom state, the level and colour that go with it. The mode
 * decides which rows are visible: updateControls() hides the level row itself and passes the same
 * condition to updateColourRows(). Colour edits share the base form's handlers, which reach this
 * layout through the offset of -1.
 */
#include "QDaliPresetWidget_StartupConfig.h"

#include "CDaliAction.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QTimerLocker.h"
#include "QSliderCustom.h"
#include "QValueSliderPercent.h"
#include "QtKvlWord.h"

#include <QHBoxLayout>

QDaliPresetWidget_StartupConfig::QDaliPresetWidget_StartupConfig(QWidget *parent)
    : QDaliPresetColourForm(parent, -1)
    , m_mode(new QKvlComboBox(this))
{
    m_mode->addItems({QtKvlWord::tr(QStringLiteral("Current state")), QtKvlWord::tr(QStringLiteral("Custom state"))});
    addSettingRow(QtKvlWord::tr(QStringLiteral("Startup state")), m_mode);
    QHBoxLayout *valueLayout = nullptr;
    QWidget *value = holder(&valueLayout, 10);
    m_level = new QValueSliderPercent(value);
    // The slider keeps DALI levels 0 to 254; its editor shows 0 to 100 %.
    m_level->setRange(0, 100);
    valueLayout->addWidget(m_level, 1);
    m_levelRow = addSettingRow(QtKvlWord::tr(QStringLiteral("Value")), value);
    // No unit combo is passed, so the temperature is shown and entered in mirek only. The call
    // must come before m_temperature is connected below.
    buildColourRows(nullptr);
    finishRows();
    connect(m_mode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDaliPresetWidget_StartupConfig::onModeIndexChanged);
    connect(m_level, &QValueSlider::valueChanged, this, &QDaliPresetWidget_StartupConfig::onSpinValueChanged);
    // A drag of the slider is one edit: stored when the slider is let go.
    connect(m_level, &QValueSlider::sliderReleased, this,
            [this] { onSpinValueChanged(int(m_level->value())); });
    connect(m_temperature, &QKvlIntEdit::valueChanged, this,
            &QDaliPresetWidget_StartupConfig::onTemperatureValueChanged);
}

int QDaliPresetWidget_StartupConfig::shownTemperature(const QVector<qint32> &params) const
{
    // Low byte first: 114 in entry 3 and 1 in entry 4 give 370 mirek.
    return params.value(4) * 256 + params.value(3);
}

void QDaliPresetWidget_StartupConfig::updateControls()
{
    if (!m_action)
        return;
    QVector<qint32> params;
    {
        QTimerLocker lock(QStringLiteral("QDaliPresetWidget_StartupConfig::updateControls"));
        params = m_action->params();
    }
    setComboIndex(m_mode, params.value(0));
    // A missing entry 0 reads as 0 and so counts as "Current state".
    const bool custom = params.value(0) != 0;
    m_levelRow->setVisible(custom);
    // In the other mode the level row is hidden and the slider keeps its old value; it is filled
    // again when a custom state is shown.
    if (custom) {
        const QSignalBlocker blocker(m_level);
        m_level->setValue(float(params.value(1)));
    }
    updateColourRows(params, custom);
}

void QDaliPresetWidget_StartupConfig::onModeIndexChanged(int index)
{
    QVector<qint32> params;
    if (!startColourEdit(params) || index < 0)
        return;
    // Only the mode is changed, so a level and colour already stored survive a switch to "Current
    // state" and back.
    params[0] = index;
    pushParams(params);
}

void QDaliPresetWidget_StartupConfig::onSpinValueChanged(int value)
{
    // Ignores the moves of a drag; the lambda connected to sliderReleased stores the final
    // position.
    if (m_level->slider()->isSliderDown())
        return;
    QVector<qint32> params;
    if (!startColourEdit(params))
        return;
    params[1] = qBound(0, value, 254);
    pushParams(params);
}

void QDaliPresetWidget_StartupConfig::onTemperatureValueChanged(int value)
{
    QVector<qint32> params;
    if (!startColourEdit(params))
        return;
    // The bound keeps the value within two bytes and below 65535: 370 is split into 114 (low) and
    // 1 (high).
    const int v = qBound(0, value, 65534);
    params[3] = v & 0xFF;
    params[4] = (v >> 8) & 0xFF;
    pushParams(params);
}
