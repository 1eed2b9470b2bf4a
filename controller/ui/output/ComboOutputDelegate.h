#pragma once

#include <QStyledItemDelegate>
#include <QWidget>

class QKvlComboBox;

// The target editor of the routing tables: a list of what the row's
// universe can carry (OutputRouting::targetChoices), kept open on every
// row; each change is committed at once.
class ComboOutputDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // A transparent frame centring the list.
    class ComboboxWrapper : public QWidget
    {
    public:
        explicit ComboboxWrapper(QWidget *parent);
        QKvlComboBox *comboBox() const { return m_combo; }

    private:
        QKvlComboBox *m_combo;
    };

    // The parent is the QOutputsList or QInputsList it edits.
    explicit ComboOutputDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // The open editor shows the value: the cell paints its background only.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

public slots:
    void onComboIndexChanged(int iIndex);
};
