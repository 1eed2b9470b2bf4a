#pragma once

#include <QStyledItemDelegate>
#include <QWidget>

class QKvlIntEdit;

// The port editor of the outputs table's network universes: a number from
// 1 to 100, kept open, each change committed at once.
class OutputIndexDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // A transparent frame of fixed width centring the field.
    class SpinBoxWrapper : public QWidget
    {
    public:
        explicit SpinBoxWrapper(QWidget *parent);
        QKvlIntEdit *field() const { return m_field; }

    private:
        QKvlIntEdit *m_field;
    };

    // The parent is the QOutputsList it edits.
    explicit OutputIndexDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // The open editor shows the value: the cell paints its background only.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

public slots:
    void onIndexChanged(int iIndex);
};
