#pragma once

#include <QIcon>
#include <QStandardItemModel>

class CSceneArchi;

// The scene table's model: six columns per scene (zone colour, kind, name,
// duration, stand-alone preselection, lock). Column 0 keeps the scene under
// Qt::UserRole. Rows are dragged within the table as "TimeLineScene" data:
// the dragged row numbers.
class QSceneListItem : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit QSceneListItem(QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    // Column 3 keeps the duration its text shows, in milliseconds, under this
    // role: a refresh formats the text again only when the duration changed.
    static constexpr int DurationMsecsRole = Qt::UserRole + 1;

    void fillRow(int row, int rowHeight, CSceneArchi *scene);
    // Renders a switch cell (columns 4 and 5) again, Active while hovered.
    void updateStateIcon(int row, CSceneArchi *scene, int column, bool hovered);

    // The rows a "TimeLineScene" payload names (empty for anything else).
    static QList<int> draggedRows(const QMimeData *data);
    static CSceneArchi *sceneOf(const QModelIndex &index);

signals:
    // A drop of rows of this table: the rows and the target position.
    void rowsDropped(const QList<int> &rows, int target);

private:
    QPixmap iconPixmap(const QIcon &icon, QIcon::Mode mode, QIcon::State state) const;

    double m_iconSize;
    QIcon m_scenario;
    QIcon m_sequence;
    QIcon m_dali;
    QIcon m_preselect;
    QIcon m_lock;
};
