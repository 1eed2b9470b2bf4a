/*
 * Presents fixtures as a two-level Qt item tree, with the channels as child rows of their fixture.
 * setFixtures builds the items under a hidden root that also holds the header texts, and
 * refreshValues later rereads some of the values from the same fixtures and channels. Qt indexes
 * carry raw item pointers, so items may be replaced only inside a model reset. Edits through
 * setData stay in the item and do not reach the fixture.
 */
#include "QFixtureTreeModel.h"

#include "CChannel.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CShow.h"
#include "QFixtureTreeItem.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

namespace {

// The order must match the column constants, because headerData and the rows look values up by
// position.
QVector<QVariant> fixtureTreeHeader()
{
    QVector<QVariant> values;
    for (const char *text : {"Address", "Name", "Fade", "Dimmer", "Invert Pan", "Invert Tilt", "Swap Pan/Tilt"})
        values << QtKvlWord::tr(QString::fromUtf8(text));
    return values;
}

} // namespace

QFixtureTreeModel::QFixtureTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(new QFixtureTreeItem(nullptr, nullptr, fixtureTreeHeader(), nullptr))
{
}

// Defined here, where QFixtureTreeItem is a complete type, so that m_root can delete the whole
// tree.
QFixtureTreeModel::~QFixtureTreeModel() = default;

void QFixtureTreeModel::setFixtures(const QList<CFixture *> &fixtures)
{
    // The reset must be announced before clearChildren deletes the items that existing indexes
    // point to. Without a current show the model ends up empty.
    beginResetModel();
    m_root->clearChildren();
    if (CShow::currentShow()) {
        QTimerLocker locker(QStringLiteral("QFixtureTreeModel::setFixtures"));
        for (CFixture *fixture : fixtures) {
            if (!fixture)
                continue;
            // An unpatched fixture gets an empty address cell; getAddress is called only for a
            // patched one.
            const QVariant address = fixture->isPatched() ? QVariant(fixture->getAddress()->toString()) : QVariant();
            auto *row = new QFixtureTreeItem(fixture, nullptr,
                                             {address, fixture->buildDisplayName(), QVariant(), QVariant(),
                                              fixture->isPanInverted(), fixture->isTiltInverted(),
                                              fixture->isPanTiltSwapped()},
                                             m_root.get());
            m_root->appendChild(row);
            for (int i = 0; i < fixture->getNumberOfChannels(); ++i) {
                CChannel *channel = fixture->getChannel(i);
                CFXLChannel *profileChannel = fixture->getFXLChannel(i);
                // Channels count from 1 in the address column, so i = 0 shows 1. A null channel or
                // profile channel leaves its cells empty, and the last three columns are filled on
                // fixture rows only.
                row->appendChild(new QFixtureTreeItem(
                    fixture, channel,
                    {uint(i + 1), profileChannel ? profileChannel->name : QString(),
                     channel ? QVariant(channel->isFade()) : QVariant(),
                     channel ? QVariant(channel->isDimmer()) : QVariant(), QVariant(), QVariant(), QVariant()},
                    row));
            }
        }
    }
    endResetModel();
}

void QFixtureTreeModel::refreshValues()
{
    if (!CShow::currentShow())
        return;
    QTimerLocker locker(QStringLiteral("QFixtureTreeModel::refreshValues"));
    for (int r = 0; r < m_root->childCount(); ++r) {
        QFixtureTreeItem *row = m_root->child(r);
        if (!row)
            break;
        // Not null, since setFixtures skips null fixtures, but the fixture must still exist: the
        // row keeps only a plain pointer.
        CFixture *fixture = row->fixture();
        row->setValue(NameColumn, QStringLiteral("%1.%2").arg(fixture->getIndex()).arg(fixture->getName()));
        row->setValue(InvertPanColumn, fixture->isPanInverted());
        row->setValue(InvertTiltColumn, fixture->isTiltInverted());
        row->setValue(SwapColumn, fixture->isPanTiltSwapped());
        for (int j = 0; j < row->childCount(); ++j) {
            CChannel *channel = row->child(j)->channel();
            if (!channel)
                continue;
            row->child(j)->setValue(FadeColumn, channel->isFade());
            row->child(j)->setValue(DimmerColumn, channel->isDimmer());
        }
    }
}

QFixtureTreeItem *QFixtureTreeModel::itemAt(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<QFixtureTreeItem *>(index.internalPointer()) : nullptr;
}

QModelIndex QFixtureTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    QFixtureTreeItem *owner = parent.isValid() ? itemAt(parent) : m_root.get();
    QFixtureTreeItem *child = owner ? owner->child(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex QFixtureTreeModel::parent(const QModelIndex &index) const
{
    QFixtureTreeItem *item = itemAt(index);
    // Fixture rows report no parent, which keeps the root hidden. For the third channel of the
    // second fixture the result is row 1, column 0.
    if (!item || !item->parent() || item->parent() == m_root.get())
        return QModelIndex();
    return createIndex(item->parent()->row(), 0, item->parent());
}

int QFixtureTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children, the same column that parent() puts in its indexes.
    if (parent.column() > 0)
        return 0;
    QFixtureTreeItem *owner = parent.isValid() ? itemAt(parent) : m_root.get();
    return owner ? owner->childCount() : 0;
}

int QFixtureTreeModel::columnCount(const QModelIndex &parent) const
{
    QFixtureTreeItem *owner = parent.isValid() ? itemAt(parent) : m_root.get();
    return owner ? owner->columnCount() : m_root->columnCount();
}

QVariant QFixtureTreeModel::data(const QModelIndex &index, int role) const
{
    QFixtureTreeItem *item = itemAt(index);
    if (!item)
        return QVariant();
    if (role == Qt::ToolTipRole)
        return item->fixture() && item->fixture()->getFXLFixture() ? item->fixture()->getFXLFixture()->fileName
                                                                   : QVariant();
    // Only the address and name columns give display text; the values from FadeColumn on are
    // reached through EditRole.
    if ((role == Qt::DisplayRole && index.column() <= NameColumn) || role == Qt::EditRole)
        return item->value(index.column());
    return QVariant();
}

bool QFixtureTreeModel::setData(const QModelIndex &index, const QVariant &value, int)
{
    QFixtureTreeItem *item = itemAt(index);
    if (!item)
        return false;
    // Flag columns are stored as bool, address and name as text, whatever the role.
    if (index.column() >= FadeColumn)
        item->setValue(index.column(), value.toBool());
    else
        item->setValue(index.column(), value.toString());
    emit dataChanged(index, index);
    return true;
}

QVariant QFixtureTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section <= SwapColumn)
        return m_root->value(section);
    return QVariant();
}

Qt::ItemFlags QFixtureTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() <= NameColumn)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The flag columns stay enabled but cannot be selected.
    if (index.column() <= SwapColumn)
        return Qt::ItemIsEnabled;
    return Qt::NoItemFlags;
}
