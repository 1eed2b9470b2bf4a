/*
 * Lets QML drive sorting and filtering of a source model through properties, and ask which source
 * row stands behind a visible one. The filter text and role live in the Qt base class, with no
 * second copy here.
 */
#pragma once

#include <QSortFilterProxyModel>

namespace Vantor {
namespace Datamodels {

// A sort and filter proxy for the list models, with the filter and the sort
// role as QML properties.
class SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString filterFixedString READ filterFixedString WRITE setFilterFixedStringProperty NOTIFY filterFixedStringChanged)
    Q_PROPERTY(int sortRole READ sortRole WRITE setSortRoleAndSort)

public:
    explicit SortFilterProxyModel(QObject *parent = nullptr);

    QString filterFixedString() const;
    void setFilterFixedStringProperty(const QString &text);
    // Writing the sortRole property lands here, so choosing a role also switches on ascending
    // sorting by column 0.
    void setSortRoleAndSort(int role);

public slots:
    // Gives -1 for a position outside the proxy's rows.
    int indexToSource(int proxyIndex);
    void emitLayoutChangedSignal();

signals:
    void filterFixedStringChanged();

private slots:
    void onSourceRowsAboutToBeMoved(QModelIndex sourceParent, int sourceStart, int sourceEnd,
                                    QModelIndex destinationParent, int destinationRow);
    void onSourceRowsMoved(QModelIndex sourceParent, int sourceStart, int sourceEnd, QModelIndex destinationParent,
                           int destinationRow);
    void onSourceRowsInserted(QModelIndex sourceParent, int sourceFirst, int sourceLast);
};

} // namespace Datamodels
} // namespace Vantor
