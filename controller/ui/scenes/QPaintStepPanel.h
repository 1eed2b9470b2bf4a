#pragma once

#include "KVLTime.h"
#include "QKvlColor.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class CFixtureBeam;
class CTimeLineBlockArchi;
class QActionGroup;
class QDmxStepsWidget;
class QPaintStepTableView;
class QToolBar;

// The "Steps list" tab of a step block (paint, DMX input, recorded DMX):
// the step table with Add, Edit, Copy, Paste and Delete, and the painting
// of colours onto beams of the selected steps.
class QPaintStepPanel : public QWidget
{
    Q_OBJECT
public:
    explicit QPaintStepPanel(QWidget *parent = nullptr);
    ~QPaintStepPanel() override;

    // Null clears the table; a block of another content changes nothing.
    void setBlock(CTimeLineBlockArchi *block);
    CTimeLineBlockArchi *block() const;
    QPaintStepTableView *table() const { return m_table; }
    QActionGroup *actions() const { return m_actions; }
    // Opens the DMX levels window of the current step (DMX-input and
    // recorded-DMX racks only; nothing while one is open).
    void openDmxStepsEditor();
    QDmxStepsWidget *dmxStepsWidget() const;

    // Shows a message; by default a message box over the main window.
    using MessageHandler = std::function<void(const QString &title, const QString &text)>;
    void setMessageHandler(MessageHandler handler) { m_messageHandler = std::move(handler); }

public slots:
    void onBeamsBrushed(const QList<CFixtureBeam *> &lBeams, const QKvlColor &colour);
    void onPickerColorChanged(const QKvlColor &colour);
    void onToolbarTriggered(QAction *action);
    void onTimerUpdate();
    void onDmxLevelsDialogClosed();
    void OnUpdateView();

private:
    bool isLocked() const;
    // Gives the open DMX levels window the rack's current step.
    void handCurrentStep();
    void noStepMessage();
    // Paints (or, with an invalid colour, clears) the beams on copies of
    // the rack's steps; reports whether any beam changed. In a paint rack a
    // fixture painted for the first time in a step gets its data there.
    bool paint(const QList<class CStep *> &copies, const QList<CFixtureBeam *> &beams,
               const QKvlColor &colour) const;

    QPaintStepTableView *m_table;
    QToolBar *m_toolBar;
    QActionGroup *m_actions;
    KVLTime m_lastRackTime;
    MessageHandler m_messageHandler;
    QPointer<QDmxStepsWidget> m_dmxSteps;
};
