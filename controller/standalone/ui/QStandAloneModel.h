#pragma once

#include <QIcon>
#include <QStandardItemModel>

class CSAConfigScene;
class QItemSelectionModel;

// The rows of a stand-alone page's scene table: one per entry that plays a
// show scene, its entry kept in the row's user role. Three columns (scene,
// duration, loop), six when extended (jump to, clock, port).
class QStandAloneModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum ColumnKind { SceneColumn = 0, DurationColumn, LoopColumn, JumpColumn, ClockColumn, PortColumn, ColumnKinds };
    static constexpr int EntryRole = Qt::UserRole;

    QStandAloneModel(bool extended, const QIcon &clockIcon, const QIcon &loopIcon, const QIcon &rowIcon,
                     QObject *parent = nullptr);

    bool isExtended() const { return m_extended; }
    // The column of a kind, -1 when absent (ColumnKinds gives the count).
    int column(int kind) const;
    // The row of an entry at index (entries without a scene get none).
    void addSceneRow(CSAConfigScene *entry, int index);
    static CSAConfigScene *entryOfIndex(const QModelIndex &index);
    // The selection model whose selected cells get the semi-bold font.
    void setSelectionSource(QItemSelectionModel *selection) { m_selection = selection; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    bool m_extended;
    QIcon m_clockIcon;
    QIcon m_loopIcon;
    QIcon m_rowIcon;
    QItemSelectionModel *m_selection = nullptr;
};
