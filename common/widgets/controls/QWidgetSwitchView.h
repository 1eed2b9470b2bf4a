#pragma once

#include <QWidget>

class QButtonGroup;
class QPushButton;

// Row of view buttons of the main window: editor, stand-alone and the
// simulation view, whose button shows only while a simulation is available.
class QWidgetSwitchView : public QWidget
{
    Q_OBJECT
public:
    explicit QWidgetSwitchView(QWidget *parent = nullptr);

    QPushButton *button(int id) const;
    // Shows or hides the simulation button (hidden at first).
    void setSimulationAvailable(bool available);
    bool isSimulationAvailable() const;
    static QColor activeTint();
    static QColor inactiveTint();

signals:
    void showSimulationView();
    void showEditorView();
    void showStandAloneView();

public slots:
    void switchView(int id);

private:
    void setIcons(bool simulation, bool editor, bool standAlone);

    QButtonGroup *m_group = nullptr;
    QPushButton *m_simulation = nullptr;
    QPushButton *m_editor = nullptr;
    QPushButton *m_standAlone = nullptr;
};
