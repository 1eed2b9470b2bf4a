#pragma once

#include <QWidget>

class CTimeLineBlockArchi;
class QKvlTimeEdit;
class QTime;
class QVBoxLayout;
class QtFeatureView;

// The feature editor as the properties panel shows it: the content
// duration of the block ("Effect duration") over the feature canvas. Owns
// the global feature manager's lifetime, points it at the selected block,
// decides whether editing is allowed (not while the scene or the block
// plays, not on a locked timeline or scene) and turns a typed duration into
// one undoable block edit.
class QtFeatureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QtFeatureWidget(QWidget *parent = nullptr);
    ~QtFeatureWidget() override;

    void setBlock(CTimeLineBlockArchi *block);
    CTimeLineBlockArchi *block() const { return m_block; }
    void setEditable(bool editable);
    QtFeatureView *view() const { return m_view; }
    QKvlTimeEdit *durationEdit() const { return m_durationEdit; }

    // Refreshes the canvas and the duration field (rebuild: the canvas
    // drops its interaction state).
    virtual void updateView(bool rebuild);
    void refresh(bool rebuild = false) { updateView(rebuild); }

signals:
    void playSceneTriggered();
    void viewPressed();

public slots:
    void OnUpdateView();
    void onPeriodicUpdate();
    void onDurationEdited(const QTime &time);

protected:
    virtual void connectSignals();
    virtual void registerWithManager();
    virtual QtFeatureView *createView();
    virtual void initState();
    virtual void buildLayout();
    // Asks whether the block takes the proposed duration (Yes/No).
    virtual bool confirmBlockDuration();

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool editableFor(CTimeLineBlockArchi *block) const;

    QVBoxLayout *m_layout = nullptr;
    QtFeatureView *m_view = nullptr;
    QKvlTimeEdit *m_durationEdit = nullptr;
    CTimeLineBlockArchi *m_block = nullptr;
};
