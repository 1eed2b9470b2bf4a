#pragma once

#include "QDaliPatchTableControl.h"

#include <QVector>

class CDaliGroup;
class CDaliGroupAddr;

// The group grid: one row per DALI group address 0 to 15 of the shown bus.
// It runs the gear grid's two checks on a drop, so that no two groups
// come to share an address; a project read with such groups shows the one
// later in its group list.
class QDaliGroupPatchTableControl : public QDaliPatchTableControl
{
    Q_OBJECT
public:
    explicit QDaliGroupPatchTableControl(QWidget *parent = nullptr);

    QString itemMimeFormat() const override { return QStringLiteral("Group"); }
    QString unpatchedMimeFormat() const override { return QStringLiteral("UnPatchedGroup"); }
    int cellCount() const override { return 16; }
    QString hardwareText(int row) const override { return m_hardware.value(row); }
    QString itemText(int row) const override;
    CDaliGroup *cell(int row) const { return m_cells.value(row, nullptr); }
    void unpatchRow(int row) override;
    void unpatchAll() override;

public slots:
    void OnUpdateView() override;

protected:
    void dropItems(QDropEvent *event) override;
    void startItemDrag() override;

private:
    void push(const QList<CDaliGroup *> &items, const QList<CDaliGroupAddr> &addresses);

    QVector<CDaliGroup *> m_cells;
    QVector<QString> m_hardware;
};
