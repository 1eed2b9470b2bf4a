#pragma once

#include "QRoutingTable.h"

class CSADevice;
class QOutputsItemModel;

// The outputs table: every universe of the shown device with its name, its
// port (network universes of a node) and its target. A change of a port or
// target is one EditConfigUniverseCommand.
class QOutputsList : public QRoutingTable
{
    Q_OBJECT
public:
    explicit QOutputsList(QWidget *parent = nullptr);

    // Rebuilds the rows; null shows nothing.
    void setDevice(CSADevice *device);
    CSADevice *device() const { return m_device; }
    QOutputsItemModel *itemModel() const;

signals:
    // A typed port of a row was not taken as typed: the row's name and the
    // reason; empty once a port is taken as typed.
    void portNote(const QString &text);

public slots:
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles) override;

private:
    void fillRow(int row, CSADeviceUniverse *universe);

    CSADevice *m_device = nullptr;
};
