#pragma once

#include "CSATriggerData.h"
#include "KvlHook.h"
#include "QDialogBorderless.h"

#include <QHash>
#include <QList>

class CSAControllerDevice;
class CSATrigger;
class QAction;
class QActionGroup;
class QImageButton;
class QKvlComboBox;
class QKvlUndoCommand;
class QPushButton;
class QScrollArea;
class QToolBar;
class QtKvlTSATriggerListTable;
class QtKvlTSATriggerProperties;

// The modal editor of all trigger rules of one stand-alone controller. It
// keeps a working copy of every rule it shows and changes nothing of the
// device while it is open: OK checks the active rules and stores every
// difference as one undoable edit; Cancel drops them. Copy to acts at once
// on another device through its own undo step. The rules derived from the
// device's scene entries are listed first, locked, and never stored.
class QtKvlTSATriggerEditingDialog : public QDialogBorderless
{
    Q_OBJECT
public:
    // Where the program's views are, for the edit commands to refresh them,
    // and where the trigger manual lies. Set once by the application; a
    // view that is not there (unset, or null) is simply not refreshed.
    struct Host
    {
        KvlHook<QObject *()> propertiesView{"QtKvlTSATriggerEditingDialog::Host::propertiesView", KvlHookOptional};
        KvlHook<QObject *()> triggerTabView{"QtKvlTSATriggerEditingDialog::Host::triggerTabView", KvlHookOptional};
        KvlHook<QObject *()> outputsView{"QtKvlTSATriggerEditingDialog::Host::outputsView", KvlHookOptional};
        // The page view, whose write and list buttons follow the rules.
        KvlHook<QObject *()> pageView{"QtKvlTSATriggerEditingDialog::Host::pageView", KvlHookOptional};
    };
    static Host &host();
    // The setting that holds the manual's address, and its default.
    static QString manualUrlKey();
    static QString defaultManualUrl();

    QtKvlTSATriggerEditingDialog(CSAControllerDevice *device, QWidget *parent = nullptr);
    ~QtKvlTSATriggerEditingDialog() override;

    // Runs the editor on the device modally (nothing for null) and deletes
    // it afterwards; the dialog's result.
    static int open(CSAControllerDevice *device, QWidget *parent);

    CSAControllerDevice *device() const { return m_device; }
    const QList<CSATrigger *> &derivedTriggers() const { return m_derived; }
    const QList<CSATrigger *> &workingTriggers() const { return m_working; }
    const QList<CSATrigger *> &newTriggers() const { return m_new; }
    // The working copy of a rule shown (an empty one when there is none).
    CSATriggerData workingCopy(CSATrigger *rule) const { return m_copies.value(rule); }
    const QString &report() const { return m_report; }

    QKvlComboBox *eventCombo() const { return m_eventCombo; }
    QImageButton *addButton() const { return m_addButton; }
    QPushButton *manualButton() const { return m_manualButton; }
    QPushButton *variablesButton() const { return m_variablesButton; }
    QtKvlTSATriggerListTable *table() const { return m_table; }
    QToolBar *toolBar() const { return m_toolBar; }
    QList<QAction *> toolBarActions() const;
    QtKvlTSATriggerProperties *properties() const { return m_properties; }
    QScrollArea *scrollArea() const { return m_scroll; }

public slots:
    void OnUpdateView();
    void onTriggerEdited();
    void onItemsMoved(QList<CSATrigger *> rules, int row);
    void accept() override;
    void reject() override;
    void onActiveButtonClicked(CSATrigger *rule);
    void onAddButtonClicked();
    void onTCAManualButtonClicked();
    void onToolbarTriggered(QAction *pAction);
    void onVariablesButtonClicked();
    void onSelectionChanged();
    void onDeleteSelectedTrigger();
    void onDuplicateSelectedTrigger();
    void onExportSelectedTrigger();
    void onRenameSelectedTrigger(CSATrigger *rule, const QString &sName);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setDevice(CSAControllerDevice *device);
    void fillEventCombo();
    void refreshTable(bool reselect);
    void updateProperties();
    void refreshView();
    void reselect(const QList<CSATrigger *> &rules);
    CSATrigger *copyTrigger(CSATrigger *rule);
    bool checkTriggers();
    QList<CSATrigger *> selectedTriggers() const;
    CSATrigger *lastSelectedTrigger() const;
    void appendNewTrigger(CSATrigger *rule);
    // Elements of a working copy that its rule does not hold (made with a
    // row's plus button) are deleted, the copy forgotten.
    void freeWorkingCopy(CSATrigger *rule);
    void freeNewTriggers();
    void connectRuleViews(QKvlUndoCommand *command) const;
    // The command refreshes the view of the host's call, when there is one
    // with an OnUpdateView slot.
    static void connectHostView(QKvlUndoCommand *command, const KvlHook<QObject *()> &view);
    void storeTriggers();
    void askDmxInUniverses();

    CSAControllerDevice *m_device = nullptr;
    QList<CSATrigger *> m_derived;
    QList<CSATrigger *> m_working;
    QList<CSATrigger *> m_new;
    QHash<CSATrigger *, CSATriggerData> m_copies;
    QString m_report;

    QKvlComboBox *m_eventCombo = nullptr;
    QImageButton *m_addButton = nullptr;
    QPushButton *m_manualButton = nullptr;
    QPushButton *m_variablesButton = nullptr;
    QtKvlTSATriggerListTable *m_table = nullptr;
    QToolBar *m_toolBar = nullptr;
    QActionGroup *m_actionGroup = nullptr;
    QScrollArea *m_scroll = nullptr;
    QtKvlTSATriggerProperties *m_properties = nullptr;
};
