#pragma once

#include "sDeviceRowInfo.h"

#include <QIcon>
#include <QList>
#include <QMutex>
#include <QSize>
#include <QStandardItemModel>

class CSADeviceInterface;
class QDateTime;
class QStandardItem;

// The rows of the device tree: one per leader controller at the top level,
// its followers as child rows, each with its live hardware state (present,
// connected, stored location and clock against the computer's). Top-level
// rows are reordered through the "drop_device_data" payload; the model
// only reports the move (moveDevices), the view turns it into an undoable
// edit and rebuilds the rows.
class QtKvlDeviceTreeItemModel : public QStandardItemModel
{
    Q_OBJECT
public:
    static constexpr int DeviceRole = Qt::UserRole; // 256
    static const QString MimeType;
    // A device clock further than this from the computer's warns.
    static constexpr int ClockToleranceSeconds = 60;
    // Rows read from one payload at most (a tree never holds more).
    static constexpr int MaxDraggedRows = 4096;

    explicit QtKvlDeviceTreeItemModel(QObject *parent = nullptr);

    // The site location (from the settings) is read once here and used by
    // every row built until the next call; the tree calls it before each
    // rebuild.
    void refreshSite();

    QList<QStandardItem *> createRowItems(CSADeviceInterface *device);
    void refreshRow(const QModelIndex &index, CSADeviceInterface *device);
    // Every row (leaders and followers) read again from its hardware, the
    // site read first: a clock or location set through one row is set in
    // its whole group, and a site chosen changes every row's comparison.
    void refreshRows();
    sDeviceRowInfo rowInfo(CSADeviceInterface *device);
    void updateIcons(CSADeviceInterface *device);

    // The device stored in a row's first column, or null.
    static CSADeviceInterface *deviceOfIndex(const QModelIndex &index);
    // Icon id of the device picture by kind (0 controller, 1 touch device,
    // 2 sub-device) and family.
    static int deviceIconId(int kind, int family);
    // The tool tip of column 1, empty without a mismatch.
    static QString warningToolTip(const sDeviceRowInfo &info);
    // More than ClockToleranceSeconds apart, either way, in whole seconds.
    static bool clockDiffers(const QDateTime &deviceTime, const QDateTime &now);
    static QByteArray encodeRows(const QList<int> &rows);
    // Whole 32-bit values only, at most MaxDraggedRows.
    static QList<int> decodeRows(const QByteArray &bytes);

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QSize smallIconSize() const { return m_smallSize; }
    QSize largeIconSize() const { return m_largeSize; }

signals:
    void moveDevices(QList<int> movedRows, int dest);

private:
    void fillRow(const QList<QStandardItem *> &items, CSADeviceInterface *device);
    // The four items of the index's row, or none.
    QList<QStandardItem *> rowItems(const QModelIndex &index) const;

    QMutex m_mutex;
    QIcon m_deviceIcon;
    QIcon m_connectIcon;
    QIcon m_warningIcon;
    QSize m_smallSize;
    QSize m_largeSize;
    bool m_siteRead = false;
    float m_siteLatitude = 0.0f;
    float m_siteLongitude = 0.0f;
};
