#pragma once

#include <QWidget>

#include <functional>

class CBlockRackWithDALI;
class CTimeLineBlockArchi;
class QAction;
class QActionGroup;
class QDaliCommandTableView;
class QDaliPresetWidget;
class QDialogDaliSettings;
class QImageButton;
class QToolBar;
class QVBoxLayout;

// The "Dali commands" tab of the properties dock: the content of one DALI
// block. A plain command list shows the command list with "New", "Edit" and
// "Delete"; a preset shows its form at the top with the (read-only) command
// list moved into the form's "Commands" row. Every change is one undo step.
class QDaliPropertiesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QDaliPropertiesWidget(QWidget *parent = nullptr);
    ~QDaliPropertiesWidget() override;

    void setBlock(CTimeLineBlockArchi *block);
    CTimeLineBlockArchi *block() const { return m_block; }
    CBlockRackWithDALI *rack() const { return m_rack; }
    QDaliPresetWidget *presetWidget() const { return m_preset; }
    QDaliCommandTableView *commandList() const { return m_list; }
    QToolBar *toolBar() const { return m_toolBar; }
    QImageButton *variablesButton() const { return m_variables; }
    QAction *newAction() const { return m_new; }
    QAction *editAction() const { return m_edit; }
    QAction *deleteAction() const { return m_delete; }

    // Runs the command dialog (modal by default); tests answer it. The
    // dialog is set up before; true when it was accepted.
    using DialogRunner = std::function<bool(QDialogDaliSettings *dialog)>;
    void setDialogRunner(DialogRunner runner) { m_runner = std::move(runner); }
    // What the variables button opens (the stand-alone variable list, which
    // this library does not reach): the panel's owner gives it; the button
    // shows, in both faces, once it is given.
    using VariableListOpener = std::function<void(QWidget *parent)>;
    void setVariableListOpener(VariableListOpener opener);

public slots:
    void OnUpdateView();
    void onToolbarTriggered(QAction *action);
    void onCommandDoubleClicked(int index);
    void onPresetConvertToCommand();
    void onVariableButtonClicked();

private:
    // The rack when its block is still in the show.
    CBlockRackWithDALI *liveRack() const;
    void editCommand(int index);
    bool runDialog(QDialogDaliSettings *dialog);
    QWidget *dialogParent();

    CTimeLineBlockArchi *m_block = nullptr;
    CBlockRackWithDALI *m_rack = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QDaliPresetWidget *m_preset = nullptr;
    QDaliCommandTableView *m_list = nullptr;
    QImageButton *m_variables = nullptr;
    QToolBar *m_toolBar = nullptr;
    QActionGroup *m_actions = nullptr;
    QAction *m_new = nullptr;
    QAction *m_edit = nullptr;
    QAction *m_delete = nullptr;
    DialogRunner m_runner;
    VariableListOpener m_variableListOpener;
};
