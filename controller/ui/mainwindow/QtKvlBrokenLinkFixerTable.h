/*
 * Stacks one row widget per broken link and keeps a list of them for refreshing and removal.
 */
#pragma once

#include <QList>
#include <QWidget>

class BrokenLinkEntry;
class QVBoxLayout;
class QtKvlBrokenLinkFixerTableItem;

// The rows of the broken-link list, top to bottom.
class QtKvlBrokenLinkFixerTable : public QWidget
{
    Q_OBJECT
public:
    explicit QtKvlBrokenLinkFixerTable(QWidget *parent = nullptr);
    ~QtKvlBrokenLinkFixerTable() override;

    virtual void addRow(BrokenLinkEntry *entry);
    virtual void refreshRows();
    virtual void removeAllRows();
    // Deletes the row widget; an index outside the list is ignored.
    virtual void removeRowAt(int index);
    // Removes the first row showing this entry, if there is one.
    virtual void removeRowOf(BrokenLinkEntry *entry);

    const QList<QtKvlBrokenLinkFixerTableItem *> &rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_rowsLayout = nullptr;
    // In the same order as the layout.
    QList<QtKvlBrokenLinkFixerTableItem *> m_rows;
};
