#pragma once

#include "QDialogBorderless.h"
#include "TimeTriggerEdits.h"

#include <functional>

class CSAConfigScene;
class CTimeTrigger;
class QImageButton;
class QtKvlTimeTriggerCreationTable;

// Reviews, adds, edits and deletes the calendar triggers of one scene
// entry. Nothing reaches the entry while the dialog is open: OK hands every
// change as one step to the commit handler (the stand-alone manager's
// undo command), Cancel drops them. An OK that changes nothing hands over
// nothing.
class QtKvlTimeTriggerCreationDialog : public QDialogBorderless
{
    Q_OBJECT

public:
    // Receives the step and owns its added triggers from then on.
    using CommitHandler = std::function<void(CSAConfigScene *, const TimeTriggerEdits &)>;

    explicit QtKvlTimeTriggerCreationDialog(CSAConfigScene *sceneEntry, QWidget *parent = nullptr);
    ~QtKvlTimeTriggerCreationDialog() override;

    void setConfigScene(CSAConfigScene *sceneEntry);
    CSAConfigScene *configScene() const { return m_sceneEntry; }
    QtKvlTimeTriggerCreationTable *table() const { return m_table; }
    QImageButton *addButton() const { return m_add; }
    int newTriggerCount() const { return m_newTriggers.size(); }

    // Process-wide: where OK sends its step.
    static void setCommitHandler(const CommitHandler &handler);

public slots:
    void onAddButtonClicked();
    void accept() override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void deleteNewTriggers();

    CSAConfigScene *m_sceneEntry = nullptr;
    QList<CTimeTrigger *> m_newTriggers;
    QtKvlTimeTriggerCreationTable *m_table = nullptr;
    QImageButton *m_add = nullptr;

    static CommitHandler s_commitHandler;
};
