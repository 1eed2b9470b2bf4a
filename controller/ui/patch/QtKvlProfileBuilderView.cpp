/*
 * Edits the channel list of one profile mode and keeps the table in step with it. Adding, deleting
 * and moving follow one order: change mode->channels, renumber, then refreshTable, so that
 * indexes, rows and the add button agree. The table only reports clicks, drops and delete
 * requests; the slots here act on them and write the selection back. The view deletes its profile
 * unless takeProfile gives it up first; buildProfile fills in presets and file name but leaves the
 * ownership here.
 */
#include "QtKvlProfileBuilderView.h"

#include "BuiltInProfiles.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "ProfileBuilderChannelKind.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtKvlProfileBuilderTable.h"
#include "QtKvlProfileBuilderTableItem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

QtKvlProfileBuilderView::QtKvlProfileBuilderView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("StandardToolBar"));
    auto *bar = new QHBoxLayout(toolBar);
    const int five = int(QKvlStyle::scaledValue(5));
    bar->setContentsMargins(five, int(QKvlStyle::scaledValue(4)), five, int(QKvlStyle::scaledValue(4)));
    bar->setSpacing(five);
    m_kinds = new QKvlComboBox(toolBar);
    m_add = new QImageButton(2, toolBar);
    const QSize sixteen(int(QKvlStyle::scaledValue(16)), int(QKvlStyle::scaledValue(16)));
    m_add->setIconSize(sixteen);
    m_add->setFixedSize(sixteen);
    m_add->setFlat(true);
    m_add->setToolTip(tr("Add channel"));
    bar->addWidget(m_kinds);
    bar->addWidget(m_add);
    bar->addStretch();
    layout->addWidget(toolBar);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_table = new QtKvlProfileBuilderTable(m_scroll);
    m_scroll->setWidget(m_table);
    layout->addWidget(m_scroll, 1);
    setMinimumWidth(int(QKvlStyle::scaledValue(280)));

    // The id goes in as the item's user data, where onAddChannel reads it back.
    for (const ProfileBuilderChannelKind &kind : ProfileBuilderChannelKind::kinds())
        m_kinds->addItem(kind.name, kind.id);

    connect(m_table, &QtKvlProfileBuilderTable::deleteChannelClicked, this, &QtKvlProfileBuilderView::onDeleteChannel);
    connect(m_table, &QtKvlProfileBuilderTable::selectionChanged, this, &QtKvlProfileBuilderView::onSelectionChanged);
    connect(m_table, &QtKvlProfileBuilderTable::channelMoved, this, &QtKvlProfileBuilderView::onChannelMoved);
    connect(m_add, &QAbstractButton::clicked, this, &QtKvlProfileBuilderView::onAddChannel);

    // Comes last because it clears the table and sets the add button, which must exist by then.
    createDefaultProfile();
}

QtKvlProfileBuilderView::~QtKvlProfileBuilderView()
{
    delete m_profile;
}

// Until another profile is set, currentMode returns null, so add, delete and move requests have no
// effect.
CFXLFixture *QtKvlProfileBuilderView::takeProfile()
{
    CFXLFixture *profile = m_profile;
    m_profile = nullptr;
    m_selected.clear();
    return profile;
}

void QtKvlProfileBuilderView::clearProfile()
{
    // Both selections and the rows point at channels of the profile, so they are emptied before it
    // is deleted.
    m_selected.clear();
    m_table->clearSelection(false);
    m_table->clearRows();
    delete m_profile;
    m_profile = nullptr;
    updateAddButton();
}

void QtKvlProfileBuilderView::setProfile(CFXLFixture *profile)
{
    // Passing the profile already held must not delete it; the call then only refreshes the table.
    // Null is accepted and leaves no rows and a disabled add button.
    if (profile != m_profile)
        delete m_profile;
    m_profile = profile;
    refreshTable();
}

void QtKvlProfileBuilderView::createDefaultProfile()
{
    clearProfile();
    CFXLFixture *profile = QtFXL::builder()->createFixture(BuiltInProfiles::path("RGB.fxl2"), false);
    // The template is used only if it really came from its file and its mode 0 could be selected.
    if (profile && (!profile->loadedFromFile || !profile->setMode(0))) {
        // Without the template the builder starts from an empty mode.
        delete profile;
        profile = QtFXL::builder()->createFixture();
        CFXLMode *mode = QtFXL::builder()->createMode();
        mode->index = 0;
        mode->setFixture(profile);
        profile->modes.append(mode);
        profile->setMode(0);
    }
    if (profile)
        profile->creator = QStringLiteral("USER");
    setProfile(profile);
}

CFXLMode *QtKvlProfileBuilderView::currentMode() const
{
    return m_profile ? m_profile->getMode(-1) : nullptr;
}

// Keeps each channel's index equal to its place in the list; rows show it plus one. When the
// second of three channels is deleted, indexes 0 and 2 become 0 and 1.
void QtKvlProfileBuilderView::renumber()
{
    if (CFXLMode *mode = currentMode()) {
        for (int i = 0; i < mode->channels.size(); ++i)
            mode->channels.at(i)->index = i;
    }
}

// A row belongs to a position, not to a channel. With five rows and three channels, two rows go
// from the end and the other three are bound again to whatever channel now has their place.
void QtKvlProfileBuilderView::refreshTable()
{
    const QList<CFXLChannel *> channels = currentMode() ? currentMode()->channels : QList<CFXLChannel *>();
    while (m_table->rows().size() > channels.size())
        m_table->removeRow(m_table->rows().size() - 1);
    for (int i = 0; i < channels.size(); ++i) {
        if (i < m_table->rows().size()) {
            QtKvlProfileBuilderTableItem *row = m_table->rows().at(i);
            row->setChannel(channels.at(i));
            const ProfileBuilderChannelKind kind = ProfileBuilderChannelKind::find(channels.at(i)->type);
            row->setSwatch(kind.color.mixToQColor(false), kind.shortName);
            row->invalidate();
        } else {
            m_table->addChannel(channels.at(i));
        }
    }
    // A reused row still has the highlight of the channel it showed before, so it is matched to
    // the selection again.
    m_table->updateSelection();
    updateAddButton();
}

void QtKvlProfileBuilderView::updateAddButton()
{
    const CFXLMode *mode = currentMode();
    m_add->setEnabled(mode && mode->channels.size() < MaxChannels);
}

void QtKvlProfileBuilderView::onAddChannel()
{
    CFXLMode *mode = currentMode();
    // The slot can be called without the button, so the limit is tested here too: a 512th channel
    // is added, a 513th is not.
    if (!mode || mode->channels.size() >= MaxChannels)
        return;
    const int id = m_kinds->currentData(Qt::UserRole).toInt();
    CFXLChannel *channel = QtFXL::builder()->createChannel();
    channel->type = id;
    channel->name = ProfileBuilderChannelKind::find(id).name;
    mode->appendChannel(channel);
    renumber();
    refreshTable();
}

void QtKvlProfileBuilderView::setSelectedChannel(CFXLChannel *channel)
{
    m_selected.clear();
    if (channel)
        m_selected.append(channel);
    applySelectionToTable();
    emit selectionChanged();
}

void QtKvlProfileBuilderView::onDeleteChannel(CFXLChannel *channel)
{
    CFXLMode *mode = currentMode();
    if (!mode || !channel || !mode->channels.contains(channel))
        return;
    // Done before the delete, so that neither selection list keeps the pointer and receivers of
    // selectionChanged run while the channel still exists.
    setSelectedChannel(nullptr);
    mode->channels.removeAll(channel);
    delete channel;
    renumber();
    // Until this call a row still holds the deleted channel's address; it is rebound or removed
    // before the next paint reads it.
    refreshTable();
}

void QtKvlProfileBuilderView::onChannelMoved(CFXLChannel *channel, int index)
{
    CFXLMode *mode = currentMode();
    if (!mode || !channel || !mode->channels.contains(channel))
        return;
    mode->channels.removeAll(channel);
    // The index counts in the list without the channel, as dropTargets computes it. Moving A in A
    // B C D to 3 inserts it into B C D and gives B C D A; larger values end up in the same place.
    mode->insertChannel(qBound(0, index, mode->channels.size()), channel);
    renumber();
    refreshTable();
}

void QtKvlProfileBuilderView::onSelectionChanged()
{
    // A copy, since applySelectionToTable empties the table's list before refilling it. That call
    // also highlights the clicked row.
    m_selected = m_table->selectedChannels();
    applySelectionToTable();
    emit selectionChanged();
}

void QtKvlProfileBuilderView::applySelectionToTable()
{
    // Keeps signals sent during the refill from coming back into onSelectionChanged. The former
    // state is restored, so a block set by a caller stays in force.
    const bool blocked = m_table->blockSignals(true);
    m_table->clearSelection(false);
    for (CFXLChannel *channel : qAsConst(m_selected))
        m_table->selectChannel(channel, false);
    m_table->updateSelection();
    m_table->blockSignals(blocked);
}

void QtKvlProfileBuilderView::buildColorPresets()
{
    CFXLMode *mode = currentMode();
    if (!mode)
        return;
    const QString iconFolder = QtFXL::libraryFolderName() + QStringLiteral("/icon/Presets/Color/");
    for (CFXLChannel *channel : qAsConst(mode->channels)) {
        channel->presets.deleteAll();
        // Cleared with the presets, so that it does not go on pointing at one from the discarded
        // set.
        channel->defaultPreset = nullptr;
        const QColor kindColor = ProfileBuilderChannelKind::find(channel->type).color.toQColor();
        channel->minColor = QColor(0, 0, 0, 255);
        channel->maxColor = kindColor;
        CFXLPreset *preset = CFXLPreset::createColorPreset(channel->name, kindColor, QColor(Qt::black));
        preset->type = ProfileBuilderChannelKind::presetType(channel->type);
        const QString icon = ProfileBuilderChannelKind::presetIconName(channel->type);
        if (!icon.isEmpty())
            preset->icon = QDir::toNativeSeparators(iconFolder + icon);
        preset->channel = channel;
        channel->appendRange({preset});
        channel->defaultPreset = preset;
    }
}

CFXLFixture *QtKvlProfileBuilderView::buildProfile()
{
    if (!m_profile)
        return nullptr;
    buildColorPresets();
    // Started from empty on each call, so building twice does not double the name.
    m_profile->fileName.clear();
    if (CFXLMode *mode = currentMode()) {
        for (const CFXLChannel *channel : qAsConst(mode->channels))
            m_profile->fileName += ProfileBuilderChannelKind::find(channel->type).shortName;
    }
    // A name of exactly 120 characters stays whole. A longer one becomes 111 characters, an
    // underscore and 8 hex digits, again 120.
    if (m_profile->fileName.size() > MaxNameLength) {
        // A long list of kinds would make a file name longer than file
        // systems take: cut, with a digest that keeps different lists apart.
        const QByteArray digest =
            QCryptographicHash::hash(m_profile->fileName.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
        m_profile->fileName = m_profile->fileName.left(MaxNameLength - 9) + QLatin1Char('_')
                              + QString::fromLatin1(digest).toUpper();
    }
    m_profile->setMode(0);
    return m_profile;
}
