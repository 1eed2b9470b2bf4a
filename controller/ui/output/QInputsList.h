#pragma once

#include "QRoutingTable.h"

class CSADevice;
class CTimeLineArchi;
class QInputsItemModel;

// The inputs table of an input timeline: for each DMX, Art-Net or sACN
// universe of the timeline's controller, the project universe that
// receives its DMX. A change rewrites the timeline's mapping text through
// one EditTimeLineCommand.
class QInputsList : public QRoutingTable
{
    Q_OBJECT
public:
    explicit QInputsList(QWidget *parent = nullptr);

    // Rebuilds the rows; a null controller shows nothing.
    void setTimeline(CSADevice *controller, CTimeLineArchi *timeline);
    CSADevice *controller() const { return m_controller; }
    CTimeLineArchi *timeline() const { return m_timeline; }
    QInputsItemModel *itemModel() const;

public slots:
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles) override;

private:
    void fillRow(int row, CSADeviceUniverse *universe, int target);

    CSADevice *m_controller = nullptr;
    CTimeLineArchi *m_timeline = nullptr;
};
