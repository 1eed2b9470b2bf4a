/*
 * Turns changes of a check-box row into dataChanged notifications for the list model and serves
 * the row's values by role. The user's tick goes through setData() to setCheckedUi(), while the
 * back end's value arrives through setChecked() and then overrides the tick.
 */
#include "CheckBoxBackEndListItem.h"

CheckBoxBackEndListItem::CheckBoxBackEndListItem(int id, bool checked, bool isAvailable, QObject *parent)
    : AbstractListItem(parent), m_id(id), m_checked(checked), m_isAvailable(isAvailable)
{
    connect(this, &CheckBoxBackEndListItem::checkedChanged, this, [this] { emit dataChanged(CheckedRole); });
    connect(this, &CheckBoxBackEndListItem::checkedUiChanged, this, [this] { emit dataChanged(CheckedUiRole); });
    connect(this, &CheckBoxBackEndListItem::isAvailableChanged, this,
            [this] { emit dataChanged(IsAvailableRole); });
    // m_checkedUi starts as false, so a row created as checked needs this to begin unmodified.
    updateUi();
}

void CheckBoxBackEndListItem::setChecked(bool checked)
{
    if (checked != m_checked) {
        m_checked = checked;
        emit checkedChanged();
    }
    // Runs even when the value has not changed, which drops a pending tick: with checked false and
    // checkedUi true, setChecked(false) sets checkedUi back to false.
    updateUi();
}

void CheckBoxBackEndListItem::setCheckedUi(bool checkedUi)
{
    if (checkedUi == m_checkedUi)
        return;
    m_checkedUi = checkedUi;
    emit checkedUiChanged();
}

void CheckBoxBackEndListItem::setIsAvailable(bool isAvailable)
{
    if (isAvailable == m_isAvailable)
        return;
    m_isAvailable = isAvailable;
    emit isAvailableChanged();
}

void CheckBoxBackEndListItem::updateUi()
{
    setCheckedUi(m_checked);
}

QVariant CheckBoxBackEndListItem::data(int role) const
{
    switch (role) {
    case IdRole:
        return m_id;
    case CheckedRole:
        return m_checked;
    case CheckedUiRole:
        return m_checkedUi;
    case UiModifiedRole:
        return isUiModified();
    case IsAvailableRole:
        return m_isAvailable;
    default:
        return {};
    }
}

bool CheckBoxBackEndListItem::setData(const QVariant &value, int role)
{
    // Views may write only the pending tick; the saved value changes through setChecked() alone.
    if (role != CheckedUiRole)
        return false;
    setCheckedUi(value.toBool());
    return true;
}

QHash<int, QByteArray> CheckBoxBackEndListItem::roleNames() const
{
    return {{IdRole, "id"},
            {CheckedRole, "checked"},
            {CheckedUiRole, "checkedUi"},
            {UiModifiedRole, "uiModified"},
            {IsAvailableRole, "isAvailable"}};
}
