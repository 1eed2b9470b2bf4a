#pragma once

#include <QStandardItemModel>

class CSADevicePage;

// The rows of the zone column of the stand-alone page tabs: one per page
// of the shown device, with its name, its zone's colour mark and the page
// itself in the user role. A row dragged onto another place asks for the
// move (zoneMoved); the model never moves its rows itself.
class QZoneItemModel : public QStandardItemModel
{
    Q_OBJECT
public:
    // The payload of a dragged row: its row number as a signed 32-bit
    // integer in a QDataStream.
    static const QString MimeType;

    explicit QZoneItemModel(QObject *parent = nullptr);

    // Writes row r for a page (clearing what the row held).
    void setPageRow(int row, CSADevicePage *page);
    static CSADevicePage *pageOfIndex(const QModelIndex &index);

    static QByteArray encodeRow(int row);
    // False for a damaged payload.
    static bool decodeRow(const QByteArray &bytes, int &row);
    // The colour mark of a zone, side in device-independent pixels.
    static QPixmap zoneColorDot(const QColor &color, qreal devicePixelRatio);

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void zoneMoved(int iFrom, int iTo);
};
