#pragma once

#include "QDaliPatchTableControl.h"

#include <QVector>

class CFixture;
class CLedPixelAddr;

// The patch grid of an LED-pixel bus: one cell holding the LED-pixel
// fixture patched on the bus. Fixtures are dragged in from the dialog's
// unpatched list (only from it) or from the cell itself; the context menu
// unpatches. Each change is one ChangeLedPixelFixtureAddressCommand.
class QSPIFixturePatchTableControl : public QDaliPatchTableControl
{
    Q_OBJECT
public:
    explicit QSPIFixturePatchTableControl(QWidget *parent = nullptr);

    QString itemMimeFormat() const override { return QStringLiteral("Fixture"); }
    QString unpatchedMimeFormat() const override { return QStringLiteral("UnPatchedFixture"); }
    // An LED-pixel bus has exactly one cell.
    int cellCount() const override { return 1; }
    QString hardwareText(int) const override { return QString(); }
    QString itemText(int row) const override;
    CFixture *cell(int row) const { return m_cells.value(row, nullptr); }
    // What dragging the row's fixture out carries.
    QMimeData *cellMimeData(int row) const;
    void unpatchRow(int row) override;
    void unpatchAll() override;

public slots:
    void OnUpdateView() override;

protected:
    void dropItems(QDropEvent *event) override;
    void startItemDrag() override;

private:
    void push(const QList<CFixture *> &fixtures, const QList<CLedPixelAddr> &addresses);

    QVector<CFixture *> m_cells;
};
