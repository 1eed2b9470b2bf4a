/*
 * Declares the delegate for a step table's time cells: the view has it create, fill and read back
 * the editor, while its event filter decides when an edit ends.
 */
#pragma once

#include "QKvlTimeEdit.h"
#include "QPaintStepTableViewDelegate.h"

#include <QPointer>

class QPaintStepTableView;

// Shows a step time as text and edits it in a QKvlTimeEdit; leaving the
// editor commits it.
class QTimeEditDelegate : public QPaintStepTableViewDelegate
{
    Q_OBJECT
public:
    explicit QTimeEditDelegate(QPaintStepTableView *table);

    bool eventFilter(QObject *object, QEvent *event) override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;

    QKvlTimeEdit *lastEditor() const { return m_editor; }

private:
    QPaintStepTableView *m_table;
    // Mutable because createEditor is const yet records its editor here; becomes null by itself
    // once the view has destroyed that editor.
    mutable QPointer<QKvlTimeEdit> m_editor;
};
