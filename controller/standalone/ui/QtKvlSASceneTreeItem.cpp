// QtKvlSASceneTreeItem: zone and scene rows of the stand-alone scene tree
// and their drag payload.

#include "QtKvlSASceneTreeItem.h"

#include "CArea.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "KVLTime.h"
#include "QKvlStyle.h"
#include "sStandAloneModelInfo.h"

#include <QApplication>
#include <QDataStream>
#include <QMimeData>
#include <QMutexLocker>
#include <QPainter>

const QString QtKvlSASceneTreeItem::MimeType = QStringLiteral("drop_scene_data");

namespace {

int sceneTreeScaled(float value)
{
    return int(QKvlStyle::scaledValue(value, true));
}

// Falls back to 1 when there is no application object to ask.
qreal pixelRatio()
{
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

} // namespace

// Three columns: name with picture, duration, write mark. The pointer types are registered because
// the rows carry them in QVariants.
QtKvlSASceneTreeItem::QtKvlSASceneTreeItem(QObject *parent) : QStandardItemModel(0, 3, parent)
{
    qRegisterMetaType<CArea *>("CArea*");
    qRegisterMetaType<CSceneArchi *>("CSceneArchi*");
    m_dotSize = sceneTreeScaled(20);
    m_iconSize = sceneTreeScaled(12);
}

// Reads column 0 of the row, where the pointer is stored, so an index of any column works. Scene
// rows and invalid indexes give null, which is how callers tell the two kinds of row apart.
CArea *QtKvlSASceneTreeItem::zoneOfIndex(const QModelIndex &index)
{
    const QVariant v = index.sibling(index.row(), 0).data(Qt::UserRole);
    return v.canConvert<CArea *>() ? v.value<CArea *>() : nullptr;
}

CSceneArchi *QtKvlSASceneTreeItem::sceneOfIndex(const QModelIndex &index)
{
    const QVariant v = index.sibling(index.row(), 0).data(Qt::UserRole);
    return v.canConvert<CSceneArchi *>() ? v.value<CSceneArchi *>() : nullptr;
}

bool QtKvlSASceneTreeItem::writeMarkShown(CSceneArchi *scene, CArea *zone, CSADevicePage *page,
                                          CSADeviceInterface *device)
{
    if (!page)
        return false;
    // The role is checked before the cast; a device of another role counts as no controller, and
    // then the zone comparison at the end decides alone.
    CSAControllerDevice *controller = device && device->role() == CSADeviceInterface::ControllerRole
                                          ? static_cast<CSAControllerDevice *>(device)
                                          : nullptr;
    if (scene && controller && controller->pageOfScene(scene))
        return false;
    const bool zoneFits = !page->zone() || page->zone() == zone;
    if (controller && controller->pagesAreZones()) {
        // Applies when the zone is already linked and its first page is another one. With zone A
        // on page 1 and a zoneless page 2 current, the mark appears only if the device type allows
        // a zone per page and page 2 is unlocked.
        const QList<CSADevicePage *> linked = controller->pagesOfObject(zone);
        if (!linked.isEmpty() && linked.first() != page)
            return sStandAloneModelInfo::hasZonePerPage(controller->deviceType()) && !page->isLocked() && zoneFits;
    }
    return zoneFits;
}

void QtKvlSASceneTreeItem::clearPixmapCache()
{
    QMutexLocker lock(&m_mutex);
    m_pixmaps.clear();
}

QPixmap QtKvlSASceneTreeItem::zoneDot(const QColor &color) const
{
    // The pixmap is sized in device pixels and painted in logical ones: a size of 12 at ratio 2
    // gives 24 pixels, so the dot stays sharp.
    const qreal ratio = pixelRatio();
    QPixmap pixmap(int(m_iconSize * ratio), int(m_iconSize * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, m_iconSize, m_iconSize));
    p.setPen(QPen(color.darker(125), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen width, so that the one-unit outline lies inside the pixmap instead of
    // being cut at its edge.
    p.drawEllipse(QRectF(0.5, 0.5, m_iconSize - 1, m_iconSize - 1));
    return pixmap;
}

QPixmap QtKvlSASceneTreeItem::sceneStrip(const QColor &color, int kind, int rowHeight) const
{
    const qreal ratio = pixelRatio();
    const int bar = sceneTreeScaled(4);
    const int height = qMax(rowHeight, m_iconSize);
    // Bar, gap and icon side by side: unscaled, 4 + 12 + 12 = 28. The delegate places the scene
    // name after this width.
    const int width = bar + sceneTreeScaled(12) + m_iconSize;
    QPixmap pixmap(int(width * ratio), int(height * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.fillRect(QRect(0, 0, bar, height), color);
    // Without a style object the strip shows the colour bar alone. Kinds 1 and 3 share a glyph,
    // kind 2 has its own, and the rest use the third.
    if (QKvlStyle *style = QKvlStyle::instance()) {
        const int glyph = kind == 2 ? 177 : (kind == 1 || kind == 3) ? 76 : 70;
        const QImage image = style->iconImage(glyph, style->color(43))
                                 .scaled(QSize(m_iconSize, m_iconSize) * ratio, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
        QImage shown = image;
        // The image was scaled to device pixels; setting the ratio makes it take up m_iconSize
        // logical units when drawn.
        shown.setDevicePixelRatio(ratio);
        p.drawImage(QPoint(sceneTreeScaled(12) + bar, sceneTreeScaled(2) + height / 2 - m_iconSize / 2), shown);
    }
    return pixmap;
}

QPixmap QtKvlSASceneTreeItem::writeMarkPixmap() const
{
    QKvlStyle *style = QKvlStyle::instance();
    if (!style) {
        QPixmap empty(m_iconSize, m_iconSize);
        empty.fill(Qt::transparent);
        return empty;
    }
    return style->iconPixmap(17, style->color(43), QSize(m_iconSize, m_iconSize), float(pixelRatio()));
}

// Returns three items that belong to the caller until they are added to a model. A null zone gives
// three blank ones. The mutex is not recursive, so nothing called from here may lock it again, as
// clearPixmapCache() does.
QList<QStandardItem *> QtKvlSASceneTreeItem::zoneRow(CArea *zone, bool writeMark)
{
    QMutexLocker lock(&m_mutex);
    QList<QStandardItem *> items{new QStandardItem, new QStandardItem, new QStandardItem};
    for (QStandardItem *item : items)
        item->setFlags(Qt::NoItemFlags);
    if (!zone)
        return items;
    items[0]->setData(zoneDot(zone->getColor()), Qt::DecorationRole);
    items[0]->setData(zone->getName(), Qt::DisplayRole);
    items[0]->setData(QVariant::fromValue(zone), Qt::UserRole);
    if (writeMark)
        items[2]->setData(writeMarkPixmap(), Qt::DecorationRole);
    return items;
}

QList<QStandardItem *> QtKvlSASceneTreeItem::sceneRow(CSceneArchi *scene, int rowHeight, bool writeMark)
{
    QMutexLocker lock(&m_mutex);
    QList<QStandardItem *> items{new QStandardItem, new QStandardItem, new QStandardItem};
    const Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    for (QStandardItem *item : items)
        item->setFlags(f);
    if (!scene)
        return items;
    // A scene without a zone gets a gray bar.
    const QColor color = scene->area() ? scene->area()->getColor() : QColor(Qt::gray);
    const int kind = int(scene->kind());
    // The key holds what makes one strip differ from another; opaque red, kind 2 and height 20
    // give "s4294901760/2/20". Style colours and scale are not part of it, so such a change shows
    // only after clearPixmapCache().
    const QString key = QStringLiteral("s%1/%2/%3").arg(color.rgba()).arg(kind).arg(rowHeight);
    auto strip = m_pixmaps.find(key);
    if (strip == m_pixmaps.end())
        strip = m_pixmaps.insert(key, sceneStrip(color, kind, rowHeight));
    items[0]->setData(*strip, Qt::DecorationRole);
    items[0]->setData(scene->getName(), Qt::DisplayRole);
    items[0]->setData(QVariant::fromValue(scene), Qt::UserRole);
    // Scenes of kind 2 leave the duration column blank.
    if (kind != 2)
        items[1]->setData(scene->getDuration().toString(), Qt::DisplayRole);
    if (writeMark) {
        auto mark = m_pixmaps.find(QStringLiteral("mark"));
        if (mark == m_pixmaps.end())
            mark = m_pixmaps.insert(QStringLiteral("mark"), writeMarkPixmap());
        items[2]->setData(*mark, Qt::DecorationRole);
    }
    return items;
}

// Writes a 32-bit count, then the strings in order. decodeScenes() reads the same layout, so the
// two must change together. An empty list still writes its zero count.
QByteArray QtKvlSASceneTreeItem::encodeScenes(const QStringList &uuids)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint32(uuids.size());
    for (const QString &uuid : uuids)
        stream << uuid;
    return bytes;
}

QStringList QtKvlSASceneTreeItem::decodeScenes(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    quint32 count = 0;
    stream >> count;
    QStringList uuids;
    // The count comes from the payload, so it is checked before it drives the loop. Empty data
    // fails at this point too, and the result is an empty list.
    if (stream.status() != QDataStream::Ok || count > MaxDraggedScenes)
        return uuids;
    for (quint32 i = 0; i < count; ++i) {
        QString uuid;
        stream >> uuid;
        // A payload that ends early gives nothing rather than part of the list: with a count of 3
        // and two strings, the third read fails and the first two are discarded.
        if (stream.status() != QDataStream::Ok)
            return QStringList();
        uuids << uuid;
    }
    return uuids;
}

QStringList QtKvlSASceneTreeItem::mimeTypes() const
{
    return {MimeType};
}

QMimeData *QtKvlSASceneTreeItem::mimeData(const QModelIndexList &indexes) const
{
    auto *data = new QMimeData;
    if (indexes.isEmpty())
        return data;
    QList<CSceneArchi *> scenes;
    QStringList uuids;
    for (const QModelIndex &index : indexes) {
        CSceneArchi *scene = sceneOfIndex(index);
        // The view passes one index per selected column, so a scene arrives up to three times and
        // is written once. Indexes of zone rows yield no scene and are skipped.
        if (scene && !scenes.contains(scene)) {
            scenes << scene;
            uuids << scene->getUuid();
        }
    }
    data->setData(MimeType, encodeScenes(uuids));
    return data;
}

Qt::DropActions QtKvlSASceneTreeItem::supportedDropActions() const
{
    // Offering copy alone keeps the view from removing the dragged rows, as it would after a move.
    return Qt::CopyAction;
}

Qt::ItemFlags QtKvlSASceneTreeItem::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Decided by the content of column 0, not by the flags set on the items. Zone rows and blank
    // rows can therefore be neither selected nor dragged; the tree reacts to a zone through its
    // click handler.
    if (sceneOfIndex(index))
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    return Qt::NoItemFlags;
}
