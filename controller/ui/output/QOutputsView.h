#pragma once

#include "ITriggerOutputsView.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class CSADevice;
class CSADeviceUniverse;
class QAction;
class QActionGroup;
class QDialog;
class QKvlFieldNote;
class QOutputsList;
class QToolBar;
class QTrovaPro2MainWindow;

// The "Outputs" tab of the trigger tab view: the outputs table of the
// selected device, under it the note that says why a typed port was not
// taken as typed, and a tool bar to add a network node to a controller
// ("Add") or to set the number of universes of a node ("Edit").
class QOutputsView : public QWidget, public ITriggerOutputsView
{
    Q_OBJECT
public:
    explicit QOutputsView(QWidget *parent = nullptr);

    // Puts a new outputs view into the window's trigger tab view.
    static QOutputsView *install(QTrovaPro2MainWindow *window);

    QWidget *outputsWidget() override { return this; }
    void setDevice(CSADevice *device) override;
    CSADevice *device() const override { return m_device; }
    void refreshToolBar() override;
    void refresh() override { OnUpdateView(); }

    QOutputsList *list() const { return m_list; }
    QKvlFieldNote *portNote() const { return m_portNote; }
    QToolBar *toolBar() const { return m_toolBar; }
    QAction *addAction() const { return m_addAction; }
    QAction *editAction() const { return m_editAction; }
    // How the tool bar's dialogs run (tests answer them); by default exec().
    void setDialogRunner(std::function<int(QDialog *)> runner) { m_runDialog = std::move(runner); }

public slots:
    void onToolbarTriggered(QAction *pAction);
    void onSelectionChanged(QList<CSADeviceUniverse *> universes);
    void OnUpdateView();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void editUniverseCount();
    QList<QObject *> refreshedViews();

    CSADevice *m_device = nullptr;
    QOutputsList *m_list = nullptr;
    QKvlFieldNote *m_portNote = nullptr;
    QWidget *m_toolStrip = nullptr;
    QToolBar *m_toolBar = nullptr;
    QActionGroup *m_actions = nullptr;
    QAction *m_addAction = nullptr;
    QAction *m_editAction = nullptr;
    std::function<int(QDialog *)> m_runDialog;
    bool m_refreshQueued = false;
    // The target lists' stamp when the rows were made.
    QString m_choicesStamp;
};
