#pragma once

#include "QDaliPresetWidget.h"

class QKvlIntEdit;

// The form of the start-scene action: the DALI scene 1 to 16, stored as 0
// to 15 in parameter 0.
class QDaliPresetWidget_StartScene : public QDaliPresetWidget
{
    Q_OBJECT
public:
    explicit QDaliPresetWidget_StartScene(QWidget *parent = nullptr);
    int presetType() const override { return 2; }
    void updateControls() override;
    QKvlIntEdit *sceneEdit() const { return m_scene; }

public slots:
    void onSceneIndexChanged(int value);

private:
    QKvlIntEdit *m_scene;
};
