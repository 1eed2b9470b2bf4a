// QtKvlDeviceTreeItemModel: the rows of the device tree, their live state
// and the drag payload that reorders the leader devices.

#include "QtKvlDeviceTreeItemModel.h"

#include "CSAControllerDevice.h"
#include "CSADeviceHardware.h"
#include "CSADevice.h"
#include "CSATouchDevice.h"
#include "HardwareOutputManager.h"
#include "LocationData.h"
#include "QKvlStyle.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

#include "Frlk_Device.h"

#include <QDataStream>
#include <QDateTime>
#include <QMimeData>
#include <QMutexLocker>

// Builds the four-column rows of the device tree and reports leader rows moved by drag and drop.
// createRowItems makes the items of a row and fillRow writes them; refreshRow and refreshRows run
// fillRow again on the existing items, so rows stay in place while their state is read anew. That
// state comes from rowInfo, which compares a device with the site position cached by refreshSite.
// A drag leaves mimeData as row numbers, returns through dropMimeData and ends as the moveDevices
// signal, with the model's own rows left as they are.
const QString QtKvlDeviceTreeItemModel::MimeType = QStringLiteral("drop_device_data");

namespace {

QString word(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

int sizeScaled(int value)
{
    return qRound(QKvlStyle::scaledValue(float(value), true));
}

// The family a device is drawn with: its own, or its model's when unknown.
QIcon styleIcon(int glyph, bool selected)
{
    QKvlStyle *style = QKvlStyle::instance();
    return style ? style->icon(glyph, selected) : QIcon();
}

} // namespace

QtKvlDeviceTreeItemModel::QtKvlDeviceTreeItemModel(QObject *parent) : QStandardItemModel(0, 4, parent)
{
    setHeaderData(0, Qt::Horizontal, word("Name"), Qt::EditRole);
    setObjectName(QStringLiteral("StandardListItem_Big"));
    const int small = sizeScaled(12);
    const int large = sizeScaled(16);
    m_smallSize = QSize(small, small);
    m_largeSize = QSize(large, large);
}

void QtKvlDeviceTreeItemModel::refreshSite()
{
    HardwareOutputManager::instance()->siteCoordinates(m_siteLatitude, m_siteLongitude);
    m_siteRead = true;
}

int QtKvlDeviceTreeItemModel::deviceIconId(int kind, int family)
{
    return QtKvlStandAloneManager::deviceIconGlyph(kind, family);
}

// Overwrites the shared icon members, so m_deviceIcon holds the picture of the last device passed
// in. fillRow therefore calls this before it takes any pixmap.
void QtKvlDeviceTreeItemModel::updateIcons(CSADeviceInterface *device)
{
    m_connectIcon = styleIcon(37, true);
    if (QKvlStyle *style = QKvlStyle::instance())
        m_warningIcon = style->tintedIcon(98, QColor(QStringLiteral("#FFBC11")));
    else
        m_warningIcon = QIcon();
    const QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    m_deviceIcon = manager ? manager->deviceIcon(device) : QIcon();
}

sDeviceRowInfo QtKvlDeviceTreeItemModel::rowInfo(CSADeviceInterface *device)
{
    QMutexLocker lock(&m_mutex);
    sDeviceRowInfo info;
    // Touch devices, sub-devices and null get the default info without a hardware lookup.
    if (!device || device->role() != CSADeviceInterface::ControllerRole)
        return info;
    auto *controller = static_cast<CSADevice *>(device);
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    if (Frlk_Device *hardware = CSADeviceHardware::find(controller)) {
        info.hardwarePresent = true;
        info.connected = hardware->isOpen() && controller->isActive();
        // Without this a row built before the first refreshSite call would be compared with the
        // position 0/0. Later rows reuse the cached position.
        if (!m_siteRead)
            refreshSite();
        // Starts from the site's own coordinates, so a coordinate the read leaves untouched counts
        // as a match. The comparison below is exact, with no tolerance.
        sCityRecord stored{-1, QString(), m_siteLongitude, m_siteLatitude, 0.0f};
        if (manager->readDeviceLocation(hardware, stored))
            info.locationMismatch = stored.longitude != m_siteLongitude || stored.latitude != m_siteLatitude;
        // Starts from the current time and ignores the result of the read: a clock that could not
        // be read and left this value alone gives no warning.
        QDateTime deviceTime = QDateTime::currentDateTime();
        manager->readDeviceClock(hardware, deviceTime);
        info.clockMismatch = clockDiffers(deviceTime, QDateTime::currentDateTime());
    }
    info.followerCount = device->followerCount();
    return info;
}

bool QtKvlDeviceTreeItemModel::clockDiffers(const QDateTime &deviceTime, const QDateTime &now)
{
    // Changing one of the two constants alone stops the build, which keeps the tree's warning and
    // the question before a show write on the same limit.
    static_assert(ClockToleranceSeconds == HardwareOutputManager::MaxClockDifferenceSeconds,
                  "the tree warns on the clocks a show write asks about");
    return HardwareOutputManager::isClockOff(deviceTime, now);
}

QString QtKvlDeviceTreeItemModel::warningToolTip(const sDeviceRowInfo &info)
{
    if (!info.hasWarning())
        return QString();
    QString text = word("Warning") + QStringLiteral(":");
    if (info.locationMismatch)
        text += QStringLiteral("\n") + word("Device location doesn't match the system's location") + QStringLiteral(".");
    if (info.clockMismatch)
        text += QStringLiteral("\n") + word("Device clock doesn't match the system's clock") + QStringLiteral(".");
    return text;
}

CSADeviceInterface *QtKvlDeviceTreeItemModel::deviceOfIndex(const QModelIndex &index)
{
    if (!index.isValid())
        return nullptr;
    // The device pointer is stored in column 0 alone, so an index of another column is first moved
    // there.
    const QModelIndex first = index.sibling(index.row(), 0);
    return static_cast<CSADeviceInterface *>(first.data(DeviceRole).value<void *>());
}

void QtKvlDeviceTreeItemModel::fillRow(const QList<QStandardItem *> &items, CSADeviceInterface *device)
{
    updateIcons(device);
    const sDeviceRowInfo info = rowInfo(device);

    QString name = device->name();
    // An unnamed touch device shows the name of its size; other devices without a name keep an
    // empty cell.
    if (name.isEmpty() && device->role() == CSADeviceInterface::TouchRole)
        name = static_cast<CSATouchDevice *>(device)->deviceSizeName();
    items[0]->setData(m_deviceIcon.pixmap(m_largeSize, QIcon::Normal), Qt::DecorationRole);
    items[0]->setData(name, Qt::DisplayRole);
    // A bare pointer that keeps nothing alive: the row has to go before its device is deleted.
    items[0]->setData(QVariant::fromValue(static_cast<void *>(device)), DeviceRole);

    if (info.hasWarning()) {
        items[1]->setData(m_warningIcon.pixmap(m_smallSize), Qt::DecorationRole);
        items[1]->setData(warningToolTip(info), Qt::ToolTipRole);
    } else {
        // The items are reused on a refresh, so the old icon and tool tip must be erased, or a
        // clock that has since been set would go on warning.
        items[1]->setData(QVariant(), Qt::DecorationRole);
        items[1]->setData(QVariant(), Qt::ToolTipRole);
    }
    items[2]->setData(info.followerCount > 0 ? QVariant(QString::number(info.followerCount)) : QVariant(),
                      Qt::DisplayRole);
    // Three states: the normal icon for open hardware of an active device, the greyed one for
    // hardware that is present but not connected, and none without hardware.
    if (info.hardwarePresent)
        items[3]->setData(m_connectIcon.pixmap(m_smallSize, info.connected ? QIcon::Normal : QIcon::Disabled),
                          Qt::DecorationRole);
    else
        items[3]->setData(QVariant(), Qt::DecorationRole);
}

QList<QStandardItem *> QtKvlDeviceTreeItemModel::createRowItems(CSADeviceInterface *device)
{
    QList<QStandardItem *> items;
    for (int c = 0; c < 4; ++c)
        items << new QStandardItem;
    // A null device still yields four items, all blank.
    if (device)
        fillRow(items, device);
    return items;
}

QList<QStandardItem *> QtKvlDeviceTreeItemModel::rowItems(const QModelIndex &index) const
{
    QList<QStandardItem *> items;
    for (int c = 0; c < 4; ++c) {
        QStandardItem *item = itemFromIndex(index.sibling(index.row(), c));
        // All four items or none, because fillRow indexes 0 to 3 without checking.
        if (!item)
            return {};
        items << item;
    }
    return items;
}

void QtKvlDeviceTreeItemModel::refreshRow(const QModelIndex &index, CSADeviceInterface *device)
{
    if (!index.isValid() || !device)
        return;
    const QList<QStandardItem *> items = rowItems(index);
    if (items.isEmpty())
        return;
    refreshSite();
    fillRow(items, device);
}

void QtKvlDeviceTreeItemModel::refreshRows()
{
    refreshSite();
    for (int r = 0; r < rowCount(); ++r) {
        const QModelIndex top = index(r, 0);
        QList<QModelIndex> rows{top};
        // Two levels are enough: followers are child rows of a leader and have no rows of their
        // own.
        for (int c = 0; c < rowCount(top); ++c)
            rows << index(c, 0, top);
        for (const QModelIndex &row : rows) {
            CSADeviceInterface *device = deviceOfIndex(row);
            const QList<QStandardItem *> items = rowItems(row);
            if (device && !items.isEmpty())
                fillRow(items, device);
        }
    }
}

QByteArray QtKvlDeviceTreeItemModel::encodeRows(const QList<int> &rows)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Four bytes a row, so three rows make 12 bytes; decodeRows relies on this width.
    for (int row : rows)
        stream << qint32(row);
    return bytes;
}

QList<int> QtKvlDeviceTreeItemModel::decodeRows(const QByteArray &bytes)
{
    QList<int> rows;
    QDataStream stream(bytes);
    while (!stream.atEnd() && rows.size() < MaxDraggedRows) {
        qint32 row = 0;
        stream >> row;
        // A cut-off value is dropped: 6 bytes give one row from the first four, and the read of
        // the other two fails here.
        if (stream.status() != QDataStream::Ok)
            break;
        rows << row;
    }
    return rows;
}

QStringList QtKvlDeviceTreeItemModel::mimeTypes() const
{
    return {MimeType};
}

QMimeData *QtKvlDeviceTreeItemModel::mimeData(const QModelIndexList &indexes) const
{
    auto *data = new QMimeData;
    if (indexes.isEmpty())
        return data;
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        // The view passes an index for each selected cell; four cells of row 2 give the single
        // entry 2.
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    data->setData(MimeType, encodeRows(rows));
    return data;
}

bool QtKvlDeviceTreeItemModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                            const QModelIndex &parent)
{
    if (!data || !data->hasFormat(MimeType))
        return false;
    if (action == Qt::IgnoreAction)
        return true;
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const QList<int> rows = decodeRows(data->data(MimeType));
    // A drop on a row takes that row as destination, a drop between rows the gap's number, and a
    // drop on the empty area (row -1) the end.
    int dest = parent.isValid() ? parent.row() : row;
    if (dest < 0)
        dest = rowCount();
    // Rows that name no top-level row come from elsewhere: dropped.
    QList<int> moved;
    // With 5 rows, a payload of 1, 1, 7 leaves just 1: the repeat and the row out of range are
    // skipped.
    for (int r : rows) {
        if (r >= 0 && r < rowCount() && !moved.contains(r))
            moved << r;
    }
    if (moved.isEmpty())
        return false;
    emit moveDevices(moved, dest);
    return true;
}

Qt::DropActions QtKvlDeviceTreeItemModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::ItemFlags QtKvlDeviceTreeItemModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    // The invalid index stands for the area outside the rows; it accepts drops so that a leader
    // can be moved to the end.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    // Follower rows can be neither dragged nor dropped on, as the payload carries top-level row
    // numbers without a parent.
    if (!index.parent().isValid())
        f |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return f;
}
