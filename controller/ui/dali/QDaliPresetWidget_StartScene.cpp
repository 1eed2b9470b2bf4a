/*
 * Shows a scene number counted from 1 while the parameter counts from 0; the shift by one is
 * applied on display and undone on storing.
 */
#include "QDaliPresetWidget_StartScene.h"

#include "CDaliAction.h"
#include "QKvlIntEdit.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

QDaliPresetWidget_StartScene::QDaliPresetWidget_StartScene(QWidget *parent)
    : QDaliPresetWidget(parent)
    , m_scene(new QKvlIntEdit(this))
{
    m_scene->setRange(1, 16);
    addSettingRow(QtKvlWord::tr(QStringLiteral("Scene Index")), m_scene);
    finishRows();
    connect(m_scene, &QKvlIntEdit::valueChanged, this, &QDaliPresetWidget_StartScene::onSceneIndexChanged);
}

void QDaliPresetWidget_StartScene::updateControls()
{
    if (!m_action)
        return;
    QTimerLocker lock(QStringLiteral("QDaliPresetWidget_StartScene::updateControls"));
    // Keeps the refreshed number from returning through onSceneIndexChanged().
    const QSignalBlocker blocker(m_scene);
    m_scene->setValue(m_action->params().value(0) + 1);
}

void QDaliPresetWidget_StartScene::onSceneIndexChanged(int value)
{
    QVector<qint32> params;
    if (!startEdit(params))
        return;
    if (params.isEmpty())
        params.resize(1);
    // The clamp comes before the shift, so the result stays within 0 to 15: scene 16 is stored as
    // 15, and an input of 0 counts as scene 1.
    params[0] = qBound(1, value, 16) - 1;
    pushParams(params);
}
