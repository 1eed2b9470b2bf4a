#pragma once

#include "AbstractListItem.h"

// One DALI group of a gear: membership as the bus has it and as chosen on
// the page, pending.
class GW_DaliGearGroupItem : public Vantor::Datamodels::AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(bool isIn READ isIn NOTIFY isInChanged)
    Q_PROPERTY(bool isIn_ui READ isIn_ui WRITE setIsIn_ui NOTIFY isIn_uiChanged)
    Q_PROPERTY(int groupIndex READ getGroupIndex CONSTANT)

public:
    enum Roles { IsInRole = 257, IsInUiRole, GroupIndexRole };

    GW_DaliGearGroupItem(int groupIndex, bool isIn, QObject *parent = nullptr);

    Q_INVOKABLE bool isIn() const { return m_isIn; }
    Q_INVOKABLE bool isIn_ui() const { return m_isInUi; }
    Q_INVOKABLE int getGroupIndex() const { return m_groupIndex; }
    void setIsIn(bool isIn);
    void setIsIn_ui(bool isIn);

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateUi();

signals:
    void isInChanged();
    void isIn_uiChanged();

private:
    bool m_isIn;
    bool m_isInUi = false;
    int m_groupIndex;
};
