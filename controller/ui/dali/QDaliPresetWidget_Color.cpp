/*
 * Connects the fade, unit, temperature and power-on controls to the colour action's parameters,
 * while the colour type and colour rows are left to the base form. Handlers get their copy from
 * startColourEdit() rather than startEdit() and finish in pushParams(). The temperature is stored
 * in mirek whatever unit is shown, so the conversion happens only on display and on input.
 */
#include "QDaliPresetWidget_Color.h"

#include "CDaliAction.h"
#include "QButtonCheckBox.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

QDaliPresetWidget_Color::QDaliPresetWidget_Color(QWidget *parent)
    : QDaliPresetColourForm(parent, 0)
    , m_fade(new QKvlComboBox(this))
{
    m_fade->addItems(fadeItems(true));
    addSettingRow(QtKvlWord::tr(QStringLiteral("Fade")), m_fade);
    m_unit = new QKvlComboBox(this);
    m_unit->addItems({QtKvlWord::tr(QStringLiteral("Mirek")), QtKvlWord::tr(QStringLiteral("Kelvin"))});
    buildColourRows(m_unit);
    m_store = new QButtonCheckBox(this, QString());
    m_store->setToolTip(QtKvlWord::tr(QStringLiteral("Save as power on state")));
    addSettingRow(QtKvlWord::tr(QStringLiteral("Startup state")), m_store, true);
    finishRows();
    // Connected after the lists are filled, since adding the first entry to an empty combo changes
    // its index and would call the handler. The temperature edit can be connected only once
    // buildColourRows() has run, as its pointer starts out null.
    connect(m_fade, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDaliPresetWidget_Color::onFadeIndexChanged);
    connect(m_store, &QButtonCheckBox::toggled, this, &QDaliPresetWidget_Color::onStoreButtonClicked);
    connect(m_unit, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDaliPresetWidget_Color::onTemperatureTypeIndexChanged);
    connect(m_temperature, &QKvlIntEdit::editingFinished, this,
            qOverload<>(&QDaliPresetWidget_Color::onTemperatureValueChanged));
}

int QDaliPresetWidget_Color::shownTemperature(const QVector<qint32> &params) const
{
    // Entry 5 is the high byte: 114 in entry 4 and 1 in entry 5 make 370 mirek, shown as 2703 when
    // the unit is kelvin.
    const int mirek = params.value(5) * 256 + params.value(4);
    return params.value(6) == 1 ? mirekToKelvin(mirek) : mirek;
}

void QDaliPresetWidget_Color::updateControls()
{
    if (!m_action)
        return;
    QVector<qint32> params;
    {
        QTimerLocker lock(QStringLiteral("QDaliPresetWidget_Color::updateControls"));
        params = m_action->params();
    }
    setComboIndex(m_fade, fadeIndexFromParams(params));
    // Entry 6 is the unit only while the type is 4. Other types may use the same entry for a part
    // of the colour, so the combo is then left alone.
    if (params.value(3) == 4)
        setComboIndex(m_unit, params.value(6));
    updateColourRows(params, true);
    const QSignalBlocker blocker(m_store);
    m_store->setChecked(params.value(10) > 0);
}

void QDaliPresetWidget_Color::onFadeIndexChanged(int index)
{
    QVector<qint32> params;
    if (!startColourEdit(params))
        return;
    fadeIndexToParams(index, params);
    pushParams(params);
}

void QDaliPresetWidget_Color::onStoreButtonClicked(bool checked)
{
    QVector<qint32> params;
    if (!startColourEdit(params))
        return;
    // Written without a size check here, so startColourEdit() has to supply at least 11 entries.
    params[10] = checked ? 1 : 0;
    pushParams(params);
}

// Changes only how the temperature is displayed; the stored mirek bytes stay the same. A cleared
// combo (-1) is not stored.
void QDaliPresetWidget_Color::onTemperatureTypeIndexChanged(int index)
{
    QVector<qint32> params;
    if (!startColourEdit(params) || index < 0)
        return;
    params[6] = index;
    pushParams(params);
}

void QDaliPresetWidget_Color::onTemperatureValueChanged()
{
    QVector<qint32> params;
    if (!startColourEdit(params))
        return;
    int value = m_temperature->value();
    // The unit is taken from the parameters, not from the combo. An entry of 2700 K becomes 370
    // mirek, stored as 1 in entry 5 and 114 in entry 4.
    if (params.value(6) == 1)
        value = kelvinToMirek(value);
    value = qBound(0, value, 65534);
    params[5] = (value >> 8) & 0xFF;
    params[4] = value & 0xFF;
    pushParams(params);
}
