/*
 * Supplies the data and the measuring tools for tests of the list and tree models. The row and the
 * node store their values and emit dataChanged with the role concerned, which a model is expected
 * to relay as its own dataChanged with an index. A test records that signal with a QSignalSpy and
 * lets datamodelsChanges() turn the recording into row and role pairs that compare with QCOMPARE.
 * datamodelsNames() reads the row order back through the model's public interface.
 */
#pragma once

// Rows, nodes and signal recorders shared by the model library's tests.

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QVariant>

#include "AbstractListItem.h"
#include "AbstractTreeItem.h"
#include "TreeItem_V2.h"

// A row with two roles, as a row class of the tool has them: 257 "name" and
// 258 "value"; both writable.
class DatamodelsTestRow : public Vantor::Datamodels::AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

public:
    // The numbers start just above Qt::UserRole (256), clear of the roles Qt reserves for itself.
    enum Roles { NameRole = 257, ValueRole = 258 };

    explicit DatamodelsTestRow(const QString &name = QString(), int value = 0, QObject *parent = nullptr)
        : AbstractListItem(parent)
        , m_name(name)
        , m_value(value)
    {
    }

    QVariant data(int role) const override
    {
        if (role == NameRole)
            return m_name;
        if (role == ValueRole)
            return m_value;
        return QVariant();
    }
    // True means that the role is known, not that something changed: writing the value already
    // held returns true and emits nothing.
    bool setData(const QVariant &value, int role) override
    {
        if (role == NameRole) {
            setName(value.toString());
            return true;
        }
        if (role == ValueRole) {
            setValue(value.toInt());
            return true;
        }
        return false;
    }
    QHash<int, QByteArray> roleNames() const override { return {{NameRole, "name"}, {ValueRole, "value"}}; }
    QString toString() const override { return m_name; }

    QString name() const { return m_name; }
    int value() const { return m_value; }
    void setName(const QString &name)
    {
        // Equal values stop here, so a test that counts signals has to write a different value. A
        // new row holds 0, so setValue(0) is silent.
        if (name == m_name)
            return;
        // Stored before the signals go out, so a slot that reads the row back gets the new value.
        m_name = name;
        emit nameChanged();
        emit dataChanged(NameRole);
    }
    void setValue(int value)
    {
        if (value == m_value)
            return;
        m_value = value;
        emit valueChanged();
        emit dataChanged(ValueRole);
    }

signals:
    void nameChanged();
    void valueChanged();

private:
    QString m_name;
    int m_value;
};

// A node of the older tree model that keeps its hierarchy label and adds two
// roles of its own (261 and 262) to the base's four.
class DatamodelsTestTreeNode : public Vantor::Datamodels::AbstractTreeItem
{
    Q_OBJECT

public:
    explicit DatamodelsTestTreeNode(const QString &label, Vantor::Datamodels::AbstractTreeItem *parentItem = nullptr)
        : AbstractTreeItem(parentItem)
        , m_label(label)
    {
    }

    QVariant data(int role) const override
    {
        if (role == 261)
            return m_label;
        if (role == 262)
            return m_hierarchy.size();
        return AbstractTreeItem::data(role);
    }
    QHash<int, QByteArray> roleNames() const override
    {
        // Starting from the base's table keeps its roles; data() likewise passes each role other
        // than 261 and 262 on to the base.
        QHash<int, QByteArray> roles = AbstractTreeItem::roleNames();
        roles.insert(261, "label");
        roles.insert(262, "hierarchyLength");
        return roles;
    }
    // The result tells whether the label changed; no signal is emitted here, so the caller has to
    // report the change.
    bool setHierarchy(const QString &hierarchy) override
    {
        if (hierarchy == m_hierarchy)
            return false;
        m_hierarchy = hierarchy;
        return true;
    }
    QString hierarchy() const override { return m_hierarchy; }
    int nodeType() const override { return 7; }

    // Unlike the row's setters this does not compare first: setting the same label again still
    // emits.
    void relabel(const QString &label)
    {
        m_label = label;
        emit dataChanged(261);
    }

private:
    QString m_label;
    QString m_hierarchy;
};

// The rows and roles of every dataChanged a model emitted.
struct DatamodelsChange
{
    int row;
    QList<int> roles;
    bool operator==(const DatamodelsChange &other) const { return row == other.row && roles == other.roles; }
};

// The spy must be recording dataChanged, because the arguments are read by position: top left,
// bottom right, roles.
inline QList<DatamodelsChange> datamodelsChanges(const QSignalSpy &spy)
{
    QList<DatamodelsChange> changes;
    for (const QList<QVariant> &arguments : spy) {
        const auto topLeft = arguments.at(0).value<QModelIndex>();
        const auto bottomRight = arguments.at(1).value<QModelIndex>();
        // A change that spans several rows becomes row -1 without roles, so it can't equal an
        // expected single-row change. Rows 1 to 3 give {-1, {}}, row 1 alone gives {1, roles}.
        if (topLeft.row() != bottomRight.row())
            changes.append(DatamodelsChange{-1, {}});
        else
            changes.append(DatamodelsChange{topLeft.row(), arguments.at(2).value<QList<int>>()});
    }
    return changes;
}

// The names of a flat model's rows, top to bottom.
inline QStringList datamodelsNames(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.data(model.index(row, 0), DatamodelsTestRow::NameRole).toString());
    return names;
}
