// QZoneItemModel: the page rows of the stand-alone zone column and their
// drag payload.

#include "QZoneItemModel.h"

#include "CArea.h"
#include "CSADevicePage.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

// Turns pages into the rows of one column, and a dragged row into a request to move it. setPageRow
// writes a row's name, colour mark and page pointer, and pageOfIndex reads the pointer back. A
// drag packs its row number with encodeRow; dropMimeData unpacks it, checks it against the rows,
// works out the target and emits zoneMoved.
const QString QZoneItemModel::MimeType = QStringLiteral("zone_encoded_data");

namespace {

constexpr int PageRole = Qt::UserRole;

} // namespace

QZoneItemModel::QZoneItemModel(QObject *parent) : QStandardItemModel(0, 1, parent)
{
    setHorizontalHeaderLabels({QtKvlWord::tr(QStringLiteral("Zones"))});
}

QPixmap QZoneItemModel::zoneColorDot(const QColor &color, qreal devicePixelRatio)
{
    const qreal d = QKvlStyle::scaledValue(5, false);
    // The side is cut to whole pixels but never below one: a 5-unit dot at ratio 1.5 gets 7
    // pixels.
    const int side = std::max(1, int(d * devicePixelRatio));
    QPixmap dot(side, side);
    dot.setDevicePixelRatio(devicePixelRatio);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, d, d));
    painter.setPen(QPen(color.darker(125), 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    // The half-unit inset keeps the one-unit outline inside the pixmap.
    painter.drawEllipse(QRectF(0.5, 0.5, d - 1, d - 1));
    return dot;
}

void QZoneItemModel::setPageRow(int row, CSADevicePage *page)
{
    // Row equal to rowCount() appends; a larger one would leave a gap and is refused.
    if (row < 0 || row > rowCount())
        return;
    if (row == rowCount())
        insertRow(row, new QStandardItem);
    QStandardItem *it = item(row, 0);
    if (!it) {
        it = new QStandardItem;
        setItem(row, 0, it);
    }
    it->setData(QVariant(), Qt::DecorationRole);
    it->setData(page ? page->name() : QString(), Qt::DisplayRole);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    if (page && page->zone())
        it->setData(zoneColorDot(page->zone()->getColor(), ratio), Qt::DecorationRole);
    else
        it->setData(QPixmap(), Qt::DecorationRole);
    // The model does not own the page. pageOfIndex has to cast back to exactly this type.
    it->setData(QVariant::fromValue(static_cast<void *>(page)), PageRole);
    it->setEditable(false);
}

CSADevicePage *QZoneItemModel::pageOfIndex(const QModelIndex &index)
{
    return index.isValid() ? static_cast<CSADevicePage *>(index.data(PageRole).value<void *>()) : nullptr;
}

QByteArray QZoneItemModel::encodeRow(int row)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(row);
    return bytes;
}

bool QZoneItemModel::decodeRow(const QByteArray &bytes, int &row)
{
    QDataStream stream(bytes);
    qint32 value = -1;
    stream >> value;
    // Fewer than four bytes end here with row untouched. A negative number still decodes, so
    // callers check the range.
    if (stream.status() != QDataStream::Ok)
        return false;
    row = value;
    return true;
}

QStringList QZoneItemModel::mimeTypes() const
{
    return {MimeType};
}

QMimeData *QZoneItemModel::mimeData(const QModelIndexList &indexes) const
{
    auto *data = new QMimeData;
    if (!indexes.isEmpty())
        data->setData(MimeType, encodeRow(indexes.first().row()));
    return data;
}

bool QZoneItemModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                  const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    int from = -1;
    if (!decodeRow(data->data(MimeType), from))
        return false;
    if (action == Qt::IgnoreAction)
        return false;
    // A row that is not (or no longer) in the column moves nothing.
    if (from < 0 || from >= rowCount())
        return false;
    // A drop on a row targets that row, a drop between rows the gap; free space gives -1 and
    // becomes the end.
    int to = parent.isValid() ? parent.row() : row;
    if (to < 0 || to > rowCount())
        to = rowCount();
    emit zoneMoved(from, to);
    return true;
}

Qt::DropActions QZoneItemModel::supportedDropActions() const
{
    // With a move action the view would remove the dragged row itself after the drop.
    return Qt::CopyAction;
}

Qt::ItemFlags QZoneItemModel::flags(const QModelIndex &index) const
{
    // The root takes drops too, so a row can be released below the last one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}
