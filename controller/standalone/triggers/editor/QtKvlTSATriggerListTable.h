#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QTableView>

class CSATrigger;
class QItemSelection;
class QStandardItem;
class QtKvlTSATriggerListTableItem;

// The list of rules on the left of the rule editor: an icon of the event
// kind, the name and the active check per row. Keeps its own list of the
// selected rules in the order they were selected, reorders by dragging rows
// inside itself, and changes no rule: activating, duplicating, renaming,
// deleting and moving are asked of the dialog by signals.
class QtKvlTSATriggerListTable : public QTableView
{
    Q_OBJECT
public:
    explicit QtKvlTSATriggerListTable(QWidget *parent = nullptr);

    virtual void setTriggerRow(int row, CSATrigger *rule, const QString &name, int state, int icon);
    virtual void clearTriggerRows();
    virtual void removeTriggerRow(int row);
    virtual void clearSelectedTriggers(bool rebuild);
    virtual void selectTrigger(CSATrigger *rule);
    virtual void deselectTrigger(CSATrigger *rule);
    virtual void updateSelectedTriggers();

    // In the order of selection; the last one is the one shown.
    const QList<CSATrigger *> &selectedTriggers() const { return m_selected; }
    CSATrigger *triggerAt(const QModelIndex &index) const;
    CSATrigger *triggerAtRow(int row) const;
    int rowOfTrigger(const CSATrigger *rule) const;
    void setCellHovered(const QModelIndex &index, bool on);
    // Asks for a new name of the rule and reports it by renameSelectedTrigger.
    void editTriggerName(CSATrigger *rule);
    QtKvlTSATriggerListTableItem *itemModel() const { return m_model; }

signals:
    void selectionChanged();
    void activeButtonClicked(CSATrigger *rule);
    void duplicateSelectedTrigger();
    void renameSelectedTrigger(CSATrigger *rule, QString sName);
    void deleteSelectedTrigger();
    void itemsMoved(QList<CSATrigger *> rules, int row);

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onItemChanged(QStandardItem *item);
    void onItemClicked(const QModelIndex &index);
    void onItemsMoved(QList<int> liItems, int iRow);
    void onRenameTriggerAction();
    void onDuplicateTriggerAction();
    void onDeleteTriggerAction();

protected:
    using QTableView::selectionChanged;
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Rows come only from this list.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void selectRowRange(int fromRow, int toRow);

    QtKvlTSATriggerListTableItem *m_model = nullptr;
    QList<CSATrigger *> m_selected;
    QPersistentModelIndex m_current;
    QPersistentModelIndex m_anchor;
    // True while a key or a Shift click rebuilds the selection: the steps
    // between are not announced, only the selection they end with.
    bool m_rebuilding = false;
    QPersistentModelIndex m_hovered;
    CSATrigger *m_contextRule = nullptr;
};
