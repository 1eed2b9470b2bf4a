#pragma once

#include "sEdmxTarget.h"

#include <QIcon>
#include <QList>
#include <QTableView>

class QItemSelection;
class QKvlEdmxModel;

// A table of Ethernet DMX targets (Art-Net ports and sACN universes of
// network devices), each with a tick, from which the user picks the
// targets of a new universe. It shows the records it is given and gives
// them back with their ticks; it knows nothing of devices.
class QKvlEdmxTableView : public QTableView
{
    Q_OBJECT

public:
    explicit QKvlEdmxTableView(QWidget *parent = nullptr);

    // Replaces the rows: one per record, in order, every row unticked.
    void setTargets(const QList<sEdmxTarget> &targets);
    // One record per row, in row order, with its tick.
    QList<sEdmxTarget> targets() const;

    QKvlEdmxModel *edmxModel() const { return m_model; }

signals:
    void selectionChanged();

public slots:
    void onSelectionChanged();

private:
    void setupHeader();

    QKvlEdmxModel *m_model = nullptr;
    QIcon m_icon;
};
