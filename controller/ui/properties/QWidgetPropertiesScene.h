#pragma once

#include "QWidgetProperties.h"

#include <QList>
#include <QTime>

class CSceneArchi;
class QKvlTimeEdit;
class QLineEdit;
class QWidgetPropertiesListItem;
class QWidgetPropertiesView;

// The scene panel: the common name (renamed uniquely within the zone, one
// step for all scenes), the first scene's zone and the common duration of
// timeline scenes (one step holding a command per scene).
class QWidgetPropertiesScene : public QWidgetProperties
{
    Q_OBJECT
public:
    QWidgetPropertiesScene(const QList<CSceneArchi *> &scenes, QWidgetPropertiesView *dock);

    const QList<CSceneArchi *> &shownObject() const { return m_scenes; }
    CSceneArchi *firstScene() const { return m_scenes.value(0, nullptr); }
    // The name a scene renamed to the text gets: the text, or the text with
    // "(n)" for the smallest n from 2 that no scene of the zone bears.
    QString uniqueSceneName(const QString &text) const;

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *zoneEdit() const { return m_zone; }
    QKvlTimeEdit *durationEdit() const { return m_duration; }
    QWidgetPropertiesListItem *durationRow() const { return m_durationRow; }

    QString title() const override { return QStringLiteral("Scene"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override { return m_scenes.isEmpty(); }

public slots:
    void onNameEdited();
    void onDurationEdited(QTime time);

private:
    void connectEditors();
    void dropStaleScenes();

    QWidgetPropertiesView *m_dock;
    QList<CSceneArchi *> m_scenes;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_zone = nullptr;
    QWidgetPropertiesListItem *m_durationRow = nullptr;
    QKvlTimeEdit *m_duration = nullptr;
    bool m_hasTimeLineScene = false;
    bool m_durationShown = false;
};
