/*
 * Declares a panel that edits the name of a single beam selection, which it refers to by plain
 * pointer and rechecks against the show before use.
 */
#pragma once

#include "QWidgetProperties.h"

class CFixtureBeamSelectionsShowArchi;
class QLineEdit;
class QWidgetPropertiesView;

// The named beam selection panel: its name, each rename one step.
class QWidgetPropertiesGroup : public QWidgetProperties
{
    Q_OBJECT
public:
    QWidgetPropertiesGroup(CFixtureBeamSelectionsShowArchi *group, QWidgetPropertiesView *dock);

    // Null once checkGroup has found the selection gone, so callers must test it.
    CFixtureBeamSelectionsShowArchi *shownObject() const { return m_group; }
    QLineEdit *nameEdit() const { return m_name; }

    QString title() const override { return QStringLiteral("Selection"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override { return !m_group; }

public slots:
    void onNameEdited();

private:
    void connectEditors();
    bool checkGroup();

    QWidgetPropertiesView *m_dock;
    CFixtureBeamSelectionsShowArchi *m_group;
    // Stays null when the panel is built without a group.
    QLineEdit *m_name = nullptr;
};
