/*
 * Maps one fade combo to two parameters through the base class's fadeIndexFromParams() and
 * fadeIndexToParams(), so this form has no index arithmetic of its own.
 */
#include "QDaliPresetWidget_OnOff.h"

#include "CDaliAction.h"
#include "QKvlComboBox.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

QDaliPresetWidget_OnOff::QDaliPresetWidget_OnOff(QWidget *parent)
    : QDaliPresetWidget(parent)
    , m_fade(new QKvlComboBox(this))
{
    m_fade->addItems(fadeItems(true));
    addSettingRow(QtKvlWord::tr(QStringLiteral("Fade")), m_fade);
    finishRows();
    connect(m_fade, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDaliPresetWidget_OnOff::onFadeIndexChanged);
}

void QDaliPresetWidget_OnOff::updateControls()
{
    if (!m_action)
        return;
    QTimerLocker lock(QStringLiteral("QDaliPresetWidget_OnOff::updateControls"));
    setComboIndex(m_fade, fadeIndexFromParams(m_action->params()));
}

void QDaliPresetWidget_OnOff::onFadeIndexChanged(int index)
{
    QVector<qint32> params;
    if (!startEdit(params))
        return;
    // The helper lengthens a short vector itself, so no size check is needed here. It also accepts
    // -1 and stores it as "Ignored".
    fadeIndexToParams(index, params);
    pushParams(params);
}
