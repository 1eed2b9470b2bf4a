#pragma once

#include "CSATrigger.h"

#include <QIcon>
#include <QList>
#include <QStandardItemModel>
#include <QVector>


// The rows of the rule list: column 0 the icon of the rule's event kind
// (the rule pointer in the user role), column 1 its name, column 2 the
// active check (its state in the user role). Rows are dragged inside the
// list as "TimeLineTCA": one 32-bit row number per dragged row; a drop moves
// nothing itself but reports the rows and the row before which they go.
class QtKvlTSATriggerListTableItem : public QStandardItemModel
{
    Q_OBJECT
public:
    static constexpr int RuleRole = Qt::UserRole;
    // What a cell's picture shows (icon index, check state).
    static constexpr int ShownRole = Qt::UserRole + 1;
    static constexpr int IconCount = 11;

    explicit QtKvlTSATriggerListTableItem(QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;

    // Writes the three cells of the row; state 0 inactive, 1 active, 2
    // locked (shown checked); icon 0..10 (others are held to that range).
    void setTriggerRow(int row, CSATrigger *rule, const QString &name, int state, int icon);
    // The check cell in the Active (hovered) or Normal look.
    void setActiveCellHovered(int row, CSATrigger *rule, int column, bool on);
    void loadIcons();

    // The rule of a row, null when there is none.
    CSATrigger *triggerAtRow(int row) const;
    int iconSize() const { return m_iconSize; }

    // The payload of rows, and the rows read back from one (rows outside
    // 0..rowCount-1 and repeats left out).
    static QByteArray encodeRows(const QList<int> &rows);
    QList<int> decodeRows(const QByteArray &payload) const;

signals:
    void itemsMoved(QList<int> rows, int row);

private:
    QPixmap checkPixmap(bool on, QIcon::Mode mode) const;

    int m_iconSize = 12;
    QVector<QIcon> m_eventIcons;
    QIcon m_checkIcon;
};

Q_DECLARE_METATYPE(CSATrigger *)
