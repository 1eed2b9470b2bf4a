/*
 * Keeps a saved and a pending check state side by side and reports the row as modified while they
 * differ. Only the pending one is writable from QML; updateUi() discards it by copying the saved
 * one over it.
 */
#pragma once

#include "AbstractListItem.h"

// A check-box row with the value the back end holds and the value ticked in
// the user interface but not yet saved.
class CheckBoxBackEndListItem : public Vantor::Datamodels::AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(int id READ getId CONSTANT)
    Q_PROPERTY(bool checked READ isChecked NOTIFY checkedChanged)
    Q_PROPERTY(bool checkedUi READ isCheckedUi WRITE setCheckedUi NOTIFY checkedUiChanged)
    Q_PROPERTY(bool uiModified READ isUiModified NOTIFY checkedUiChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY isAvailableChanged)

public:
    // Qt reserves the roles below Qt::UserRole (256) for itself, so these run from 257 to 261.
    // roleNames() maps them to the names that delegates use.
    enum Roles { IdRole = 257, CheckedRole, CheckedUiRole, UiModifiedRole, IsAvailableRole };

    CheckBoxBackEndListItem(int id, bool checked, bool isAvailable, QObject *parent = nullptr);

    Q_INVOKABLE int getId() const { return m_id; }
    Q_INVOKABLE bool isChecked() const { return m_checked; }
    Q_INVOKABLE bool isCheckedUi() const { return m_checkedUi; }
    // Computed on each call, so ticking a box and unticking it again leaves the row unmodified.
    Q_INVOKABLE bool isUiModified() const { return m_checked != m_checkedUi; }
    Q_INVOKABLE bool isAvailable() const { return m_isAvailable; }

    void setChecked(bool checked);
    void setCheckedUi(bool checkedUi);
    void setIsAvailable(bool isAvailable);

    QVariant data(int role) const override;
    bool setData(const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void updateUi();

signals:
    void checkedChanged();
    void checkedUiChanged();
    void isAvailableChanged();

private:
    int m_id;
    bool m_checked;
    bool m_checkedUi = false;
    bool m_isAvailable;
};
