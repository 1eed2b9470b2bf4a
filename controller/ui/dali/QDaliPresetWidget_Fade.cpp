/*
 * Offers the DALI fade times without an "Ignored" entry, so that the combo index and the stored
 * code are the same number and need no conversion in either direction.
 */
#include "QDaliPresetWidget_Fade.h"

#include "CDaliAction.h"
#include "QKvlComboBox.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

QDaliPresetWidget_Fade::QDaliPresetWidget_Fade(QWidget *parent)
    : QDaliPresetWidget(parent)
    , m_fade(new QKvlComboBox(this))
{
    m_fade->addItems(fadeItems(false));
    addSettingRow(QtKvlWord::tr(QStringLiteral("Fade")), m_fade);
    finishRows();
    connect(m_fade, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QDaliPresetWidget_Fade::onFadeIndexChanged);
}

void QDaliPresetWidget_Fade::updateControls()
{
    if (!m_action)
        return;
    QTimerLocker lock(QStringLiteral("QDaliPresetWidget_Fade::updateControls"));
    // An empty vector shows code 0, the first entry.
    setComboIndex(m_fade, m_action->params().value(0));
}

void QDaliPresetWidget_Fade::onFadeIndexChanged(int index)
{
    QVector<qint32> params;
    // A cleared combo reports -1, which must not be stored because the index is used directly as
    // the code.
    if (!startEdit(params) || index < 0)
        return;
    if (params.isEmpty())
        params.resize(1);
    params[0] = index;
    pushParams(params);
}
