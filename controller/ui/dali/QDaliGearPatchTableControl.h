#pragma once

#include "QDaliPatchTableControl.h"

#include <QStringList>
#include <QVector>

class CDaliFixture;

// The gear grid: one row per DALI short address 0 to 63 of the shown bus.
// A drop puts the gear at the row's address unless it is there already or
// the row holds other gear; "Unpatch" and "Unpatch All" take gear off.
class QDaliGearPatchTableControl : public QDaliPatchTableControl
{
    Q_OBJECT
public:
    explicit QDaliGearPatchTableControl(QWidget *parent = nullptr);

    QString itemMimeFormat() const override { return QStringLiteral("Fixture"); }
    QString unpatchedMimeFormat() const override { return QStringLiteral("UnPatchedFixture"); }
    int cellCount() const override { return 64; }
    QString hardwareText(int row) const override { return m_hardware.value(row); }
    QString itemText(int row) const override;
    CDaliFixture *cell(int row) const { return m_cells.value(row, nullptr); }
    void unpatchRow(int row) override;
    void unpatchAll() override;

public slots:
    void OnUpdateView() override;

protected:
    bool event(QEvent *event) override;
    void dropItems(QDropEvent *event) override;
    void startItemDrag() override;

private:
    void push(const QList<CDaliFixture *> &items, const QList<class CDaliAddr> &addresses);

    QVector<CDaliFixture *> m_cells;
    QVector<QString> m_hardware;
};
