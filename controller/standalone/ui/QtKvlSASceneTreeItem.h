#pragma once

#include "CArea.h"
#include "CSceneArchi.h"

#include <QColor>
#include <QHash>
#include <QMetaType>
#include <QMutex>
#include <QPixmap>
#include <QStandardItemModel>

class CSADevicePage;
class CSADeviceInterface;

// The rows of the stand-alone scene tree: one per zone, its listed scenes
// as child rows, with the write mark of the current page; scene rows drag
// as "drop_scene_data" (a count, then each scene's UUID text).
class QtKvlSASceneTreeItem : public QStandardItemModel
{
    Q_OBJECT
public:
    static const QString MimeType;
    // Scene identities read from one payload at most.
    static constexpr quint32 MaxDraggedScenes = 100000;

    explicit QtKvlSASceneTreeItem(QObject *parent = nullptr);

    // Rows of a zone and of one of its scenes, columns 0 to 2.
    QList<QStandardItem *> zoneRow(CArea *zone, bool writeMark);
    QList<QStandardItem *> sceneRow(CSceneArchi *scene, int rowHeight, bool writeMark);

    static CArea *zoneOfIndex(const QModelIndex &index);
    static CSceneArchi *sceneOfIndex(const QModelIndex &index);
    // Whether column 2 shows the write mark: scene null for a zone row.
    // A scene already held by the device shows none.
    static bool writeMarkShown(CSceneArchi *scene, CArea *zone, CSADevicePage *page, CSADeviceInterface *device);
    static QByteArray encodeScenes(const QStringList &uuids);
    // The UUID texts of a payload; empty for a damaged one.
    static QStringList decodeScenes(const QByteArray &bytes);

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    int iconSize() const { return m_iconSize; }
    // The row pictures are drawn once per zone colour, kind and height
    // between two clears (the tree clears it with its rows).
    void clearPixmapCache();

private:
    QPixmap zoneDot(const QColor &color) const;
    QPixmap sceneStrip(const QColor &color, int kind, int rowHeight) const;
    QPixmap writeMarkPixmap() const;

    QMutex m_mutex;
    QHash<QString, QPixmap> m_pixmaps;
    int m_dotSize;
    int m_iconSize;
};

Q_DECLARE_METATYPE(CArea *)
Q_DECLARE_METATYPE(CSceneArchi *)
