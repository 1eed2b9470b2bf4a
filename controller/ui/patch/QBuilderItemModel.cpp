/*
 * Fills a four-column list with one row per fixture: column 0 carries the fixture object and the
 * check box, the others its label, profile key and address. appendFixtures builds the rows, while
 * data and flags decide what a view may see and edit. Fixtures of kind 1 (DALI) are numbered with
 * their own width and get neither a zone dot nor an absolute channel.
 */
#include "QBuilderItemModel.h"

#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "FixtureListRows.h"
#include "PatchStyle.h"
#include "QtKvlWord.h"

#include <QHash>
#include <QPixmap>

QBuilderItemModel::QBuilderItemModel(QObject *parent)
    : QCustomItemModel(parent, 4)
{
    setHorizontalHeaderLabels({QtKvlWord::tr(QStringLiteral("#")), QtKvlWord::tr(QStringLiteral("Name")),
                               QtKvlWord::tr(QStringLiteral("Library")), QtKvlWord::tr(QStringLiteral("Address"))});
}

void QBuilderItemModel::appendFixtures(const QList<CFixture *> &fixtures)
{
    if (fixtures.isEmpty())
        return;
    // The widths come from the fixtures passed in this call only; rows already in the model are
    // not padded again.
    const int widthOthers = indexDigits(fixtures, {0, 2});
    const int widthDali = indexDigits(fixtures, {1});
    const int dot = PatchStyle::scaled(5);
    // One dot per zone colour, shared by the rows.
    QHash<QRgb, QPixmap> dots;
    // Into an empty model the rows go in one batch: inserted without
    // signals, then announced as one reset (a signal per row would have the
    // list's proxy and view follow each).
    const bool batch = rowCount() == 0;
    // Keeps the earlier blocking state for the restore below. When the model already has rows,
    // signals stay on and views follow each append.
    const bool blocked = batch && blockSignals(true);
    for (CFixture *fixture : fixtures) {
        if (!fixture)
            continue;
        const bool dali = fixture->getKind() == 1;
        auto *object = new QStandardItem;
        FixtureListRows::setObject(object, fixture);
        object->setCheckState(Qt::Unchecked);
        auto *label = new QStandardItem(FixtureListRows::paddedLabel(fixture->getIndex(), fixture->getName(),
                                                                     dali ? widthDali : widthOthers));
        auto *library = new QStandardItem;
        library->setData(fixture->getFXLFixture() ? fixture->getFXLFixture()->getFileKey() : QString(), Qt::EditRole);
        auto *address = new QStandardItem;
        address->setData(fixture->getAddress()->toString(), Qt::EditRole);
        if (!dali) {
            const QColor colour = FixtureListRows::zoneColor(fixture);
            // The colour value is the key, so zones of equal colour share one pixmap.
            auto known = dots.find(colour.rgba());
            if (known == dots.end())
                known = dots.insert(colour.rgba(), makeColorDot(colour, dot));
            label->setData(known.value(), Qt::DecorationRole);
            // The number is stored beside the address text, so it can be read without parsing that
            // text.
            address->setData(fixture->getAddress()->getAbsoluteChannel(), Qt::UserRole);
        }
        // The model takes ownership of the four items.
        appendRow({object, label, library, address});
    }
    if (batch) {
        // Signals must be back before the reset, or the reset would be swallowed too and the views
        // would keep showing an empty list.
        blockSignals(blocked);
        beginResetModel();
        endResetModel();
    }
}

QVariant QBuilderItemModel::data(const QModelIndex &index, int role) const
{
    // Column 0 answers only for its check state and the user role, so that a view draws nothing
    // but the check box there.
    if (index.column() == 0 && role != Qt::CheckStateRole && role != Qt::UserRole)
        return QVariant();
    return QCustomItemModel::data(index, role);
}

Qt::ItemFlags QBuilderItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    // The check and name columns are editable, library and address are not. The flags are made up
    // here, so flags set on a single item have no effect.
    if (index.column() <= 1)
        flags |= Qt::ItemIsEditable;
    return flags;
}
