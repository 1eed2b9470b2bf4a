#pragma once

#include <QPointer>
#include <QWidget>

class CSceneArchi;
class QtTimeLineManagerArchi;
class QtTimeLineViewArchi;

// The editor of timeline scenes: the timeline view of the scene it shows,
// which it follows while the scene plays. The host connects its per-tick
// refresh (queued, on the GUI thread) to onPeriodicUpdate; the widget reads
// the show only under the process lock there.
class QtTimeLineArchiWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QtTimeLineArchiWidget(QWidget *parent = nullptr);
    ~QtTimeLineArchiWidget() override;

    // The scene shown, or null.
    CSceneArchi *scene() const;
    void setScene(CSceneArchi *scene);
    QtTimeLineViewArchi *view() const { return m_view; }
    QtTimeLineManagerArchi *manager() const { return m_manager; }
    // Refreshes the view (rebuild: rows and blocks again from the model).
    void updateView(bool rebuild);

public slots:
    void onPeriodicUpdate();
    // Connected to the undo commands the editor pushes.
    void OnUpdateView();

private:
    QtTimeLineManagerArchi *m_manager;
    QtTimeLineViewArchi *m_view;
};
