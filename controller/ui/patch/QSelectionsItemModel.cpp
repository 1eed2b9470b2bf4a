/*
 * Builds the tree of beam selections, one top row per selection with child rows for its beams, and
 * turns a drag of top rows into a new order of the current show's selections. append stores the
 * object pointers in the items, and applyRowOrder reads those of the top rows back to rebuild the
 * show's list. rememberOrder takes the order that pushMove later gives to the undo command, so it
 * has to run first.
 */
#include "QSelectionsItemModel.h"

#include "CFixtureBeamSelectionsShowArchi.h"
#include "CShow.h"
#include "CArea.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "FixtureListRows.h"
#include "PatchStyle.h"
#include "KvlUndoStack.h"
#include "MoveSelectionItemCommand.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

#include <QHash>
#include <QPixmap>

namespace {
CShow *selectionsModelShow()
{
    return dynamic_cast<CShow *>(CShow::currentShow());
}
} // namespace

QSelectionsItemModel::QSelectionsItemModel(QObject *parent)
    : QCustomItemModel(parent, 3)
{
    setHorizontalHeaderLabels({QtKvlWord::tr(QStringLiteral("Name")), QtKvlWord::tr(QStringLiteral("Library")),
                               QtKvlWord::tr(QStringLiteral("Address"))});
}

// The beam must not be null; one without a fixture gets an empty label. In a fixture named Wash
// with four beams, the beam at index 2 reads "Wash Beam 3", while the beam of a single-beam
// fixture reads just "Wash".
QString QSelectionsItemModel::beamLabel(CFixtureBeam *beam)
{
    CFixture *fixture = beam->getFixture();
    const QString name = fixture ? fixture->getDisplayName() : QString();
    if (!fixture || fixture->getNumberOfBeams() <= 1)
        return name;
    return QStringLiteral("%1 Beam %2").arg(name).arg(fixture->getBeams().indexOf(beam) + 1);
}

void QSelectionsItemModel::append(const QList<CFixtureBeamSelectionsShowArchi *> &list)
{
    const int dot = PatchStyle::scaled(5);
    // One dot per zone colour, shared by every member row: a group may list
    // thousands of beams.
    QHash<QRgb, QPixmap> dots;
    for (CFixtureBeamSelectionsShowArchi *selection : list) {
        if (!selection)
            continue;
        auto *object = new QStandardItem(selection->getName());
        FixtureListRows::setObject(object, selection);
        for (CFixtureBeam *beam : selection->getBeams()) {
            CFixture *fixture = beam ? beam->getFixture() : nullptr;
            // A null beam, or one without a fixture, gets no child row, so child rows may be fewer
            // than the selection's beams.
            if (!fixture)
                continue;
            auto *label = new QStandardItem(beamLabel(beam));
            const QColor colour = FixtureListRows::zoneColor(fixture);
            auto known = dots.find(colour.rgba());
            // makeColorDot runs once per distinct colour: 2000 beams in three zone colours need
            // three pixmaps.
            if (known == dots.end())
                known = dots.insert(colour.rgba(), makeColorDot(colour, dot));
            label->setData(known.value(), Qt::DecorationRole);
            FixtureListRows::setObject(label, beam);
            auto *library = new QStandardItem(fixture->getFXLFixture() ? fixture->getFXLFixture()->getFileKey()
                                                                       : QString());
            auto *address = new QStandardItem(fixture->getAddress()->toString());
            // The absolute channel is stored beside the text as a plain number, so addresses can
            // be compared by value.
            address->setData(fixture->getAddress()->getAbsoluteChannel(), Qt::UserRole);
            object->appendRow(QList<QStandardItem *>{label, library, address});
        }
        appendRow(object);
    }
}

QStringList QSelectionsItemModel::mimeTypes() const
{
    return {QLatin1String(mimeKey())};
}

bool QSelectionsItemModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                      const QModelIndex &)
{
    return dropRows(data, action, row);
}

Qt::DropActions QSelectionsItemModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::ItemFlags QSelectionsItemModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the space outside the rows; letting it take drops allows a drop
    // between top rows.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    // Beam rows stop here: they can be neither dragged, dropped on nor renamed.
    if (index.parent().isValid())
        return flags;
    flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void QSelectionsItemModel::applyRowOrder(QAbstractItemModel *model)
{
    CShow *show = selectionsModelShow();
    if (!show || !model)
        return;
    QTimerLocker locker(QStringLiteral("QSelectionsItemModel::applyRowOrder"));
    const QList<CFixtureBeamSelectionsShowArchi *> listed = show->getBeamSelections();
    // Removal by index runs from the end, so the indexes still to come stay valid.
    for (int i = listed.size() - 1; i >= 0; --i)
        show->removeBeamSelectionAt(i);
    for (int i = 0; i < model->rowCount(); ++i) {
        auto *item
            = static_cast<CFixtureBeamSelectionsShowArchi *>(model->index(i, 0).data(Qt::UserRole).value<void *>());
        // Only pointers the show held before the removals go back in, each at its row number.
        if (item && listed.contains(item))
            show->insertBeamSelection(item, i);
    }
    // Whatever the model did not show keeps its place at the end.
    for (CFixtureBeamSelectionsShowArchi *item : listed) {
        if (!show->getBeamSelections().contains(item))
            show->insertBeamSelection(item, -1);
    }
}

void QSelectionsItemModel::rememberOrder()
{
    CShow *show = selectionsModelShow();
    m_oldOrder = show ? show->getBeamSelections() : QList<CFixtureBeamSelectionsShowArchi *>();
}

void QSelectionsItemModel::pushMove(const QList<int> &rows, int target)
{
    CShow *show = selectionsModelShow();
    if (!show)
        return;
    pushUndoCommand(new MoveSelectionItemCommand(m_oldOrder, rows, target, nullptr, undoReceiver()));
}

int QSelectionsItemModel::showListSize() const
{
    CShow *show = selectionsModelShow();
    return show ? show->getBeamSelections().size() : 0;
}
