#pragma once

#include "QCustomItemModel.h"

#include <QList>

class CFixtureBeam;
class CFixtureBeamSelectionsShowArchi;

// The Selections list: one row per named beam selection with its beams as
// child rows; rows are reordered by dragging them within the list.
class QSelectionsItemModel : public QCustomItemModel
{
public:
    explicit QSelectionsItemModel(QObject *parent = nullptr);

    void append(const QList<CFixtureBeamSelectionsShowArchi *> &list);

    QStringList mimeTypes() const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A beam's text: the fixture's display name, "Beam n" added when the
    // fixture has several.
    static QString beamLabel(CFixtureBeam *beam);
    void applyRowOrder(QAbstractItemModel *model) override;

protected:
    void rememberOrder() override;
    void pushMove(const QList<int> &rows, int target) override;
    int showListSize() const override;

private:
    QList<CFixtureBeamSelectionsShowArchi *> m_oldOrder;
};
