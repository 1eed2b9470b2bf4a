#pragma once

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QVariantMap>

namespace Vantor {
namespace Datamodels {

// One row of a list model (and the base of every tree node). The row knows its
// own roles; a model only forwards to the row and relays the row's
// dataChanged(role) as a change of that row and role.
class AbstractListItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected NOTIFY isSelectedChanged)

public:
    explicit AbstractListItem(QObject *parent = nullptr);
    ~AbstractListItem() override;

    virtual QVariant data(int role) const = 0;
    virtual bool setData(const QVariant &value, int role) = 0;
    virtual QHash<int, QByteArray> roleNames() const = 0;
    virtual QString toString() const;
    virtual bool isSelected() const;
    virtual void setIsSelected(bool selected);

    bool isModified() const { return m_modified; }

    QVariantMap toVariantMap() const;
    bool fromVariantMap(const QVariantMap &map);

    bool operator==(const AbstractListItem &other) const;
    bool operator!=(const AbstractListItem &other) const { return !(*this == other); }

public slots:
    void saved();

signals:
    void dataChanged(int role = 0);
    void isSelectedChanged(bool isSelected);

protected:
    void setModified(bool modified) { m_modified = modified; }

private:
    bool m_selected = false;
    bool m_modified = false;
};

} // namespace Datamodels
} // namespace Vantor
