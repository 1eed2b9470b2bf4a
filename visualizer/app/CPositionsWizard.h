#pragma once

#include "INodeObserver.h"
#include "IProjectObserver.h"
#include "ITranslatable.h"

#include <QVector>
#include <QWidget>

class CPositionsWizardControlPanel;
class CRadioButton;
class CVscaObject;
class QButtonGroup;

// The layouts of the positions wizard; the number is the index of the
// layout's button and panel.
enum PositionsLayoutKind {
    PositionsCircle = 0,
    PositionsStar = 1,
    PositionsFree = 2,
    PositionsImport = 3,
    PositionsLine = 4,
    PositionsMatrix = 5,
    PositionsRectangle = 6,
    PositionsKindCount = 7
};

// The "Positions wizard" dock: a column of layout buttons and the control
// panel of the chosen layout, which lays the selected fixtures and 3D
// objects out live (each layout's run of changes one undo step). A layout
// the selection does not allow has its button hidden; the wizard then
// falls back to "Free". GUI thread only.
class CPositionsWizard : public QWidget, public IProjectObserver, public INodeObserver, public ITranslatable
{
    Q_OBJECT

public:
    explicit CPositionsWizard(QWidget *parent = nullptr);
    ~CPositionsWizard() override;

    void setCurrentLayout(int kind);
    int currentLayout() const { return m_current; }
    // The selected objects that still live, in the order they were chosen.
    const QVector<CVscaObject *> &selection();
    CPositionsWizardControlPanel *panel(int kind) const { return m_panels.value(kind); }
    CRadioButton *button(int kind) const { return m_buttons.value(kind); }

    void onNodeEvent(CVscaObject *node, int event) override;
    void onProjectEvent(CVscaProject *project, int event) override;
    void retranslate() override {}

public slots:
    void onPositionsWizardControlPanelSelected();

private:
    void reselect();
    void selectObject(CVscaObject *object);
    void unselectObject(CVscaObject *object);

    QVector<CVscaObject *> m_selection;
    QVector<quint64> m_selectionIds;
    int m_current = PositionsFree;
    QVector<CPositionsWizardControlPanel *> m_panels;
    QVector<CRadioButton *> m_buttons;
    QButtonGroup *m_group = nullptr;
    int m_refreshing = 0;
};
