#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QTableView>

class CSADeviceUniverse;
class QItemSelection;
class QRoutingItemModel;

// The base of the two routing tables: one row per shown universe, no grid,
// a header 23 high whose sections do not sort, rows as high as their
// editors, extended selection of whole rows. The selected universes are
// kept, shown semi-bold and told by selectionChanged.
class QRoutingTable : public QTableView
{
    Q_OBJECT
public:
    QRoutingTable(QRoutingItemModel *model, QWidget *parent);

    // The universe a row shows (null outside the rows).
    CSADeviceUniverse *universeOfRow(int row) const { return m_universes.value(row, nullptr); }
    int rowOfUniverse(const CSADeviceUniverse *universe) const;
    void selectUniverses(const QList<CSADeviceUniverse *> &universes);
    void selectUniverse(CSADeviceUniverse *universe);
    const QList<CSADeviceUniverse *> &selectedUniverses() const { return m_selected; }
    // The view the table's commands refresh.
    void setUpdateTarget(QObject *view) { m_updateTarget = view; }

signals:
    void selectionChanged(QList<CSADeviceUniverse *> universes);

public slots:
    virtual void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                               const QVector<int> &roles) = 0;
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    // A rebuild runs between these: the model's and the selection's
    // signals are off, the selection is forgotten and the scroll position
    // comes back afterwards.
    void beginRebuild();
    void endRebuild();
    // Pushes a command whose first redo does not rebuild the rows under the
    // editor that made it.
    static void pushQuietly(class QKvlUndoCommand *command);

    QRoutingItemModel *m_routingModel;
    QList<CSADeviceUniverse *> m_universes;
    QList<CSADeviceUniverse *> m_selected;
    QPointer<QObject> m_updateTarget;

private:
    void connectModel();
    void disconnectModel();
    int m_scroll = 0;
};
