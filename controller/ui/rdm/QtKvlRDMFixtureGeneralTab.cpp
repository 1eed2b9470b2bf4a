/*
 * Builds the settings form for one RDM responder, held in shown, and writes label, personality and
 * start address back to it. setFixture swaps the responder, and refresh fills the form in one of
 * two layouts: editable fields, or read-only labels with a fixture list when the responder is
 * attached to a patched fixture. Saving and applying follow the same path: check that the channels
 * fit, write what differs, then poll the device until it reports the new values or the attempts
 * run out. Both finish with refresh, so the form ends up showing what the responder holds.
 */
#include "QtKvlRDMFixtureGeneralTab.h"

#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFixture.h"
#include "CRdmFixture.h"
#include "QButtonCheckBox.h"
#include "QClearableButton.h"
#include "QKvlApplication.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "QKvlUuidManager.h"
#include "QtKvlProfileFinderDialog.h"
#include "QtKvlRDMManager.h"
#include "QtKvlWord.h"
#include "RdmText.h"
#include "RdmProfileSource.h"

#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {
int g_verifyIntervalMs = 250;
// With the default interval a write waits at most 5 x 250 = 1250 ms, plus the time of the
// refreshes, before the checking stops.
constexpr int kVerifyAttempts = 5;
// A start address leaves room for the footprint on the 512 channels.
int rdmHighestStart(int footprint)
{
    // 513 minus the footprint is the last start whose channels still end at 512: 10 channels give
    // 503, covering 503 to 512. A footprint of 0 counts as 1 and gives 512; one above 512 gives 1.
    return qBound(1, 513 - qMax(1, footprint), 512);
}
} // namespace

// The value is file-wide, so it applies to every tab at once. Zero, or a negative number raised to
// zero, makes waitBeforeCheck return immediately.
void QtKvlRDMFixtureGeneralTab::setVerifyInterval(int ms)
{
    g_verifyIntervalMs = qMax(0, ms);
}

// The titles given to infoLabel here are the keys refresh later looks up through valueLabel, so
// both places must spell them alike.
QtKvlRDMFixtureGeneralTab::QtKvlRDMFixtureGeneralTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QWidgetProperties"));
    setMinimumWidth(rdmScaled(300));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { border-bottom: none;}"));
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    rows->setAlignment(Qt::AlignTop);
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);

    // Name.
    auto *nameBox = new QWidget(this);
    auto *nameRow = new QHBoxLayout(nameBox);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameEdit = new QLineEdit(nameBox);
    nameEdit->setObjectName(QStringLiteral("RdmLabelEdit"));
    nameEdit->setMaxLength(32);
    // Each editable field shares its row with a label; refresh shows one of the two, depending on
    // whether the responder is attached.
    nameLabel = new QLabel(nameBox);
    nameRow->addWidget(nameEdit);
    nameRow->addWidget(nameLabel);
    addRow(rdmTr("Name"), nameBox);
    infoLabel(rdmTr("Fixture description"));
    infoLabel(rdmTr("Manufacturer"));
    // Profile.
    auto *profileBox = new QWidget(this);
    auto *profileRow = new QHBoxLayout(profileBox);
    profileRow->setContentsMargins(0, 0, 0, 0);
    profile = new QClearableButton(profileBox);
    profile->setObjectName(QStringLiteral("RdmProfileButton"));
    profile->setTexts(QString(), rdmTr("Find profile"));
    profileLabel = new QLabel(profileBox);
    profileRow->addWidget(profile);
    profileRow->addWidget(profileLabel);
    addRow(rdmTr("FXL profile"), profileBox);
    // Address.
    auto *addressBox = new QWidget(this);
    auto *addressRow = new QHBoxLayout(addressBox);
    addressRow->setContentsMargins(0, 0, 0, 0);
    address = new QKvlIntEdit(addressBox);
    address->setObjectName(QStringLiteral("RdmAddressEdit"));
    address->setRange(1, 512);
    addressLabel = new QLabel(addressBox);
    addressRow->addWidget(address);
    addressRow->addWidget(addressLabel);
    addRow(rdmTr("DMX address"), addressBox);
    // Why a field goes no higher: said right under it, across the tab,
    // while it stands there.
    const auto hintRow = [this](const QString &name, QLabel *&hint) {
        // The row joins the layout at the moment of the call, so the lambda has to be called right
        // after the addRow of the field it explains. It stays hidden until a show method finds a
        // reason for it.
        auto *row = new QWidget(this);
        auto *hintLayout = new QHBoxLayout(row);
        hintLayout->setContentsMargins(rdmScaled(8), 0, rdmScaled(8), rdmScaled(4));
        hint = new QLabel(row);
        hint->setObjectName(name);
        hint->setWordWrap(true);
        hintLayout->addWidget(hint, 1);
        rows->addWidget(row);
        row->hide();
        return row;
    };
    addressHintRow = hintRow(QStringLiteral("RdmAddressHint"), addressHint);
    connect(address, &QKvlIntEdit::valueChanged, this, [this] { showAddressHint(); });
    // Personality.
    auto *personalityBox = new QWidget(this);
    auto *personalityRow = new QHBoxLayout(personalityBox);
    personalityRow->setContentsMargins(0, 0, 0, 0);
    personality = new QKvlIntEdit(personalityBox);
    personality->setObjectName(QStringLiteral("RdmPersonalityEdit"));
    personality->setRange(1, 1);
    // The highest start address follows the personality chosen.
    connect(personality, &QKvlIntEdit::valueChanged, this, [this] { boundAddress(); });
    personalityLabel = new QLabel(personalityBox);
    personalityRow->addWidget(personality);
    personalityRow->addWidget(personalityLabel);
    addRow(rdmTr("Personality mode"), personalityBox);
    // A number typed past the responder's personalities is held to the
    // last one; the field says so while it stands there.
    personalityHintRow = hintRow(QStringLiteral("RdmPersonalityHint"), personalityHint);
    // textEdited fires for the user's typing and not for text set by code, so values filled in by
    // refresh do not count as typed. The raw number is kept in 64 bits because the field's own
    // value is held to its range; text that is no number leaves 0, which means nothing typed.
    connect(personality, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool ok = false;
        const qint64 typed = text.trimmed().toLongLong(&ok);
        personalityTyped = ok ? typed : 0;
    });
    connect(personality, &QKvlIntEdit::valueChanged, this, [this] { takePersonalityTyped(); });
    connect(personality, &QLineEdit::editingFinished, this, [this] { takePersonalityTyped(); });
    infoLabel(rdmTr("Channels number"));
    infoLabel(rdmTr("Fixture category"));
    infoLabel(rdmTr("Model ID"));
    infoLabel(rdmTr("RDM UID"));
    infoLabel(rdmTr("Protocol version"));
    infoLabel(rdmTr("Soft. version/ID"));
    infoLabel(rdmTr("Sub-device(s)"));

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("HLine"));
    line->setFrameShape(QFrame::HLine);
    outer->addWidget(line);

    // The pairing controls sit in the outer layout below the scroll area, so they stay in place
    // while the rows scroll.
    auto *pairing = new QVBoxLayout;
    pairing->setContentsMargins(rdmScaled(8), rdmScaled(8), rdmScaled(8), rdmScaled(8));
    pairing->setSpacing(rdmScaled(6));
    auto *checkRow = new QHBoxLayout;
    attach = new QButtonCheckBox(this, rdmTr("Attach to project fixture"));
    attach->setObjectName(QStringLiteral("RdmAttachCheckBox"));
    checkRow->addWidget(attach);
    checkRow->addStretch(1);
    pairing->addLayout(checkRow);
    auto *buttonRow = new QHBoxLayout;
    combo = new QKvlComboBox(this);
    combo->setObjectName(QStringLiteral("RdmFixtureCombo"));
    apply = new QPushButton(rdmTr("Apply profile settings"), this);
    apply->setObjectName(QStringLiteral("StandardButton"));
    apply->setToolTip(rdmTr("Apply profile settings") + QLatin1Char('.'));
    save = new QPushButton(rdmTr("Save settings"), this);
    save->setObjectName(QStringLiteral("StandardButton"));
    save->setToolTip(rdmTr("Save current settings into device") + QLatin1Char('.'));
    buttonRow->addWidget(combo, 1);
    buttonRow->addWidget(apply);
    buttonRow->addWidget(save);
    pairing->addLayout(buttonRow);
    outer->addLayout(pairing);

    connect(profile, &QClearableButton::clicked, this, &QtKvlRDMFixtureGeneralTab::onFXLButtonClicked);
    connect(profile, &QClearableButton::clickedClear, this, &QtKvlRDMFixtureGeneralTab::onFXLButtonClearClicked);
    // Has to precede refresh, which takes these connections down on entry and puts them back on
    // exit.
    connectPairing(true);
    refresh();
}

// Reparents value to the new row, which then owns and deletes it. Rows stack in the order of the
// calls.
QWidget *QtKvlRDMFixtureGeneralTab::addRow(const QString &title, QWidget *value)
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("StandardSettingItem_Big"));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(rdmScaled(8), 0, rdmScaled(8), 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignVCenter);
    auto *label = new QLabel(title, row);
    label->setFixedSize(rdmScaled(150), rdmScaled(22));
    label->setToolTip(title);
    layout->addWidget(label);
    value->setParent(row);
    layout->addWidget(value, 1);
    rows->addWidget(row);
    return row;
}

QLabel *QtKvlRDMFixtureGeneralTab::infoLabel(const QString &title)
{
    auto *label = new QLabel(this);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addRow(title, label);
    labels.append(qMakePair(title, label));
    return label;
}

// The first match wins, and an unknown title gives null. refresh uses the result directly, so each
// title it asks for must have been added by the constructor.
QLabel *QtKvlRDMFixtureGeneralTab::valueLabel(const QString &title) const
{
    for (const auto &entry : labels)
        if (entry.first == title)
            return entry.second;
    return nullptr;
}

// refresh brackets its work with false and true because it ticks attach and moves the combo index
// itself; left connected, those changes would run the slots, which alter the responder and call
// refresh again. The calls must alternate: true twice in a row would make each slot run twice per
// signal. Disconnecting names this as the receiver, so connections to other objects survive.
void QtKvlRDMFixtureGeneralTab::connectPairing(bool on)
{
    if (on) {
        connect(attach, &QButtonCheckBox::toggled, this, &QtKvlRDMFixtureGeneralTab::onAttachCheckBoxToggled);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &QtKvlRDMFixtureGeneralTab::onCurrentFixtureIndexChanged);
        connect(save, &QPushButton::clicked, this, &QtKvlRDMFixtureGeneralTab::onSaveSettingsClicked);
        connect(apply, &QPushButton::clicked, this, &QtKvlRDMFixtureGeneralTab::onApplyPairingClicked);
    } else {
        disconnect(attach, nullptr, this, nullptr);
        disconnect(combo, nullptr, this, nullptr);
        disconnect(save, nullptr, this, nullptr);
        disconnect(apply, nullptr, this, nullptr);
    }
}

// The typed number and the cut mark are reset before the refresh, so a hint earned on one
// responder does not carry over to the next. Null is accepted and empties the form.
void QtKvlRDMFixtureGeneralTab::setFixture(CRdmFixture *fixture)
{
    shown = fixture;
    personalityTyped = 0;
    personalityCut = false;
    refresh();
}

// With 4 personalities and 9 typed, personalityTyped is 9; once typing has ended, 9 > 4 sets
// personalityCut. The number then goes back to 0, so a second signal for the same entry leaves the
// mark as it is.
void QtKvlRDMFixtureGeneralTab::takePersonalityTyped()
{
    // Typing ends either with a new value or with none (the field already
    // stood at the last personality): whichever comes first counts.
    if (personalityTyped != 0 && !personality->isTyping())
        personalityCut = personalityTyped > personality->maximum();
    if (!personality->isTyping())
        personalityTyped = 0;
    // The mark lasts only while the field stands at its maximum: going from 4 to 3 drops it, and
    // entering 4 afterwards does not bring it back.
    if (personality->value() != personality->maximum())
        personalityCut = false;
    showPersonalityHint();
}

void QtKvlRDMFixtureGeneralTab::showPersonalityHint()
{
    // The cut mark alone is not enough: an attached responder hides the field, and its hint must
    // go with it.
    const bool held = shown && !personality->isHidden() && personalityCut;
    personalityHint->setText(held ? rdmTr("%1 is the highest personality of this responder")
                                            .arg(personality->maximum())
                                        + QLatin1Char('.')
                                  : QString());
    personalityHintRow->setVisible(held);
}

void QtKvlRDMFixtureGeneralTab::fillFixtureCombo()
{
    // clear and addItem move the current index; the blocker keeps listeners from taking that for a
    // choice by the user.
    const QSignalBlocker block(combo);
    combo->clear();
    QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
    if (!rdm)
        return;
    // Each entry carries the fixture's uuid as its data. refresh uses it to find the paired entry,
    // and onCurrentFixtureIndexChanged to get from an entry back to the object.
    for (CFixture *fixture : rdm->patchedFixtures())
        if (fixture && fixture->getKind() == 0 && fixture->isPatched())
            combo->addItem(fixture->getDisplayName(), fixture->getUuid());
}

// Overwrites the fields with the responder's values, so edits not yet saved are lost. Both ways
// out restore the pairing connections; a further early return would have to do the same, or the
// controls would stop responding.
void QtKvlRDMFixtureGeneralTab::refresh()
{
    connectPairing(false);
    QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
    if (!shown) {
        for (const auto &entry : labels)
            entry.second->clear();
        nameEdit->clear();
        nameLabel->clear();
        address->setValue(0);
        addressHintRow->hide();
        personalityHintRow->hide();
        personality->clear();
        profile->setFilled(false);
        connectPairing(true);
        return;
    }
    const bool havePatched = rdm && rdm->hasPatchedFixtures();
    if (rdm && rdm->patchedFixtures().size() != combo->count())
        fillFixtureCombo();
    // Attachment counts only while the patch has fixtures: with none, the editable layout appears
    // even if isNewFixture() is 0.
    const bool paired = havePatched && shown->isNewFixture() == 0;
    CFixture *pairedFixture = shown->pairedFixture();

    valueLabel(rdmTr("Fixture description"))->setText(shown->modelDescription());
    valueLabel(rdmTr("Manufacturer"))->setText(shown->manufacturer());
    // An attached responder shows the channel count of its project fixture, any other the
    // footprint of the responder itself.
    valueLabel(rdmTr("Channels number"))
        ->setText(QString::number(paired && pairedFixture ? pairedFixture->getNumberOfChannels() : shown->footprint()));
    valueLabel(rdmTr("Fixture category"))->setText(shown->categoryText());
    valueLabel(rdmTr("Model ID"))->setText(shown->modelIdText());
    valueLabel(rdmTr("RDM UID"))->setText(shown->uidText());
    valueLabel(rdmTr("Protocol version"))->setText(shown->protocolVersion());
    valueLabel(rdmTr("Soft. version/ID"))
        ->setText(shown->softwareVersionLabel() + QStringLiteral(" / ") + QString::number(shown->softwareVersionId()));
    valueLabel(rdmTr("Sub-device(s)"))->setText(QString::number(shown->subDeviceCount()));

    nameLabel->setVisible(paired);
    addressLabel->setVisible(paired);
    personalityLabel->setVisible(paired);
    profileLabel->setVisible(paired);
    combo->setVisible(paired);
    apply->setVisible(paired);
    nameEdit->setVisible(!paired);
    address->setVisible(!paired);
    personality->setVisible(!paired);
    profile->setVisible(!paired);
    save->setVisible(!paired);
    attach->setEnabled(havePatched);
    attach->setChecked(paired);

    if (paired && pairedFixture) {
        const int item = combo->findData(pairedFixture->getUuid());
        combo->setCurrentIndex(qMax(0, item));
        nameLabel->setText(pairedFixture->getDisplayName());
        addressLabel->setText(QString::number(pairedFixture->getAddress()->getAddress()));
        CFXLFixture *profileOfPaired = pairedFixture->getFXLFixture();
        CFXLMode *mode = profileOfPaired ? profileOfPaired->getMode() : nullptr;
        // The mode index counts from 0 and personalities from 1, so index 2 is shown as 3.
        personalityLabel->setText(mode ? QString::number(mode->index + 1) : QString());
        profileLabel->setText(profileOfPaired ? profileOfPaired->getFileKey() : QString());
    } else if (paired) {
        // Attached, but no fixture is resolved: the responder's own label is shown and the
        // fixture's values stay blank.
        combo->setCurrentIndex(0);
        nameLabel->setText(shown->label());
        addressLabel->clear();
        personalityLabel->clear();
        profileLabel->clear();
    } else {
        nameEdit->setText(shown->label());
        nameEdit->setCursorPosition(0);
        {
            // Setting the range and then the value could emit valueChanged in between, and
            // boundAddress would work from a half-updated field. The signals are held back, and
            // the call below does the work once, when both are in place.
            const QSignalBlocker quiet(personality);
            personality->setRange(1, qMax(1, shown->personalityCount()));
            personality->setValue(shown->currentPersonality());
        }
        boundAddress();
        // Set after boundAddress, so that the start address meets the limit of its own personality
        // and not that of the responder shown before.
        address->setValue(shown->startAddress());
        const QString name = RdmProfileSource::displayName(shown->profileKey());
        if (name.isEmpty()) {
            profile->setFilled(false);
        } else {
            profile->setTexts(name, rdmTr("Find profile"));
            profile->setFilled(true);
        }
    }
    // The hints come last because they test which fields are hidden and what values and limits
    // those fields hold by now.
    showAddressHint();
    showPersonalityHint();
    connectPairing(true);
}

// Returns 0 when the footprint is not known. The write paths depend on that: 0 lets the address
// through at first and makes them ask the device once the personality has been switched.
int QtKvlRDMFixtureGeneralTab::footprintOf(int wanted) const
{
    if (!shown)
        return 0;
    if (wanted == shown->currentPersonality())
        return shown->footprint();
    // A table with a personality left out (its switch failed) does not say
    // which count is whose.
    const QList<quint16> counts = shown->personalityChannelCounts();
    if (counts.size() != shown->personalityCount())
        return 0;
    // Personality n is entry n - 1: with counts 4, 8 and 16, wanted 2 gives 8. A number outside
    // the list, such as the 0 of a fixture without a mode, gives 0.
    return wanted >= 1 && wanted <= counts.size() ? counts.at(wanted - 1) : 0;
}

void QtKvlRDMFixtureGeneralTab::boundAddress()
{
    if (!shown)
        return;
    // A chosen personality of 20 channels sets the range to 1 to 493, as 493 + 19 = 512.
    address->setRange(1, rdmHighestStart(boundFootprint()));
    showAddressHint();
}

// Falls back on the responder's present footprint when that of the chosen personality is unknown,
// so the field still gets a limit. The write paths call footprintOf instead, since there the 0
// must stay recognisable.
int QtKvlRDMFixtureGeneralTab::boundFootprint() const
{
    const int footprint = footprintOf(personality->value());
    return footprint > 0 ? footprint : (shown ? shown->footprint() : 0);
}

void QtKvlRDMFixtureGeneralTab::showAddressHint()
{
    const int footprint = boundFootprint();
    // The hint is due only when the footprint is what limits the address: with 10 channels it
    // shows at 503 and not at 502, and one channel gives no hint since 512 is then allowed.
    // isHidden asks whether the field itself was hidden, so the test also works before the tab is
    // on screen.
    const bool held = shown && !address->isHidden() && footprint > 1 && address->maximum() < 512
                      && address->value() == address->maximum();
    addressHint->setText(held ? rdmTr("%1 is the highest start address for %2 channels")
                                        .arg(address->maximum())
                                        .arg(footprint)
                                    + QLatin1Char('.')
                              : QString());
    addressHintRow->setVisible(held);
    address->setToolTip(shown && footprint > 1 ? rdmTr("Start address from 1 to %1 (%2 channels)")
                                                     .arg(address->maximum())
                                                     .arg(footprint)
                                               : QString());
}

// outcome is a finished, translated sentence on what happens to the address instead; it is empty
// when the write is called off. Without an application object nothing is shown.
void QtKvlRDMFixtureGeneralTab::tellNoRoom(int start, int footprint, const QString &outcome)
{
    QString text = rdmTr("The start address %1 leaves no room for the %2 channels of the fixture: the "
                         "highest start address is %3.")
                       .arg(start)
                       .arg(footprint)
                       .arg(rdmHighestStart(footprint));
    if (!outcome.isEmpty())
        text += QLatin1Char(' ') + outcome;
    if (QKvlApplication *app = QKvlApplication::instance())
        app->showInformation(this, rdmTr("RDM"), text);
}

// An unknown footprint passes, because there is nothing to check against yet. On false the user
// has already been told, so the caller just has to back out.
bool QtKvlRDMFixtureGeneralTab::addressFits(int start, int footprint)
{
    if (footprint <= 0 || start <= rdmHighestStart(footprint))
        return true;
    tellNoRoom(start, footprint, QString());
    return false;
}

// Used once the personality has been switched, when calling off is no longer possible and some
// valid address must result. With 510 wanted and 10 channels the highest start is 503: a kept
// address of 100 stays, while a kept 508 would not fit either and becomes 503. The user is told in
// both cases.
int QtKvlRDMFixtureGeneralTab::addressForFootprint(int wanted, int kept, int footprint)
{
    if (footprint <= 0 || wanted <= rdmHighestStart(footprint))
        return wanted;
    const int highest = rdmHighestStart(footprint);
    if (kept >= 1 && kept <= highest) {
        tellNoRoom(wanted, footprint, rdmTr("The fixture keeps its start address %1.").arg(kept));
        return kept;
    }
    tellNoRoom(wanted, footprint, rdmTr("The fixture's start address becomes %1, so that its channels fit.").arg(highest));
    return highest;
}

void QtKvlRDMFixtureGeneralTab::onAttachCheckBoxToggled(bool checked)
{
    if (!shown)
        return;
    // The flag is inverted: 0 means attached to a project fixture, 1 means the responder stands
    // for itself.
    shown->setNewFixture(checked ? 0 : 1);
    QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
    // A responder attached for the first time gets the first patched fixture, so that the labels
    // and the list have something to show.
    if (checked && !shown->pairedFixture() && rdm && rdm->hasPatchedFixtures())
        shown->setPairedFixture(rdm->patchedFixtures().first());
    if (rdm)
        emit rdm->updateFixture(shown);
    refresh();
}

void QtKvlRDMFixtureGeneralTab::onCurrentFixtureIndexChanged(int index)
{
    if (!shown)
        return;
    const QString uuid = combo->itemData(index).toString();
    // The cast gives null when the uuid leads to no object or to one that is not a CFixture; the
    // responder then has no paired fixture.
    shown->setPairedFixture(dynamic_cast<CFixture *>(QKvlUuidManager::findObject(uuid)));
    refresh();
}

// Gives the device time to take over a write. A local event loop is used so that timers and other
// events go on being handled, while mouse and keyboard input is held back until the loop ends and
// cannot start a second write in the middle of this one.
void QtKvlRDMFixtureGeneralTab::waitBeforeCheck()
{
    if (g_verifyIntervalMs <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(g_verifyIntervalMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtKvlRDMFixtureGeneralTab::onSaveSettingsClicked(bool)
{
    if (!shown)
        return;
    // Held in a local because the event loop in waitBeforeCheck can run code that changes shown;
    // writes and checks must stay with the responder the save began on.
    CRdmFixture *fixture = shown;
    QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
    if (rdm)
        emit rdm->startLoading(rdmTr("Saving RDM data") + QStringLiteral("..."));
    // The fields are read before anything is sent, since refresh overwrites them.
    const QString label = nameEdit->text();
    const int wantedPersonality = personality->value();
    int wantedAddress = address->value();
    // Before the write: afterwards the personality asked for is the current
    // one, whose footprint the device has not told yet.
    const int knownFootprint = footprintOf(wantedPersonality);
    // Nothing is sent when the address leaves no room for the channels.
    if (!addressFits(wantedAddress, knownFootprint)) {
        // Each way out after startLoading has to emit stopLoading. The refresh then puts the
        // responder's values back into the fields, which drops the rejected address and any other
        // edit.
        if (rdm)
            emit rdm->stopLoading();
        refresh();
        return;
    }
    bool labelWritten = false, personalityWritten = false, addressWritten = false;
    // An empty name is never sent, so clearing the field leaves the device's label alone.
    if (!label.isEmpty() && label != fixture->label()) {
        fixture->setLabel(label);
        labelWritten = true;
    }
    // Both sides are compared as the single byte that setPersonality is given.
    if (wantedPersonality > 0 && quint8(wantedPersonality) != quint8(fixture->currentPersonality())) {
        fixture->setPersonality(quint8(wantedPersonality));
        personalityWritten = true;
    }
    // A personality whose footprint was not known: the device tells it now,
    // and neither the address asked for nor the one it keeps may leave its
    // channels past the universe's end.
    if (personalityWritten && knownFootprint <= 0) {
        // Reads the new footprint and also the start address, which serves as the kept one in the
        // next step.
        fixture->refresh();
        wantedAddress = addressForFootprint(wantedAddress, fixture->startAddress(), fixture->footprint());
    }
    // Runs after the personality step, because that may have replaced wantedAddress. If the
    // replacement is the address the device already has, nothing is sent.
    if (wantedAddress != fixture->startAddress()) {
        fixture->setStartAddress(quint16(wantedAddress));
        addressWritten = true;
    }
    if (labelWritten || personalityWritten || addressWritten) {
        // A value that was not written counts as confirmed, so only the writes made can hold up
        // the loop. If the device still reports something else after the last attempt, the loop
        // ends without a message and the form shows what it reports.
        for (int attempt = 0; attempt < kVerifyAttempts; ++attempt) {
            waitBeforeCheck();
            fixture->refresh();
            const bool labelOk = !labelWritten || label.isEmpty() || fixture->label() == label;
            const bool personalityOk =
                !personalityWritten || wantedPersonality <= 0 || fixture->currentPersonality() == wantedPersonality;
            const bool addressOk = !addressWritten || fixture->startAddress() == wantedAddress;
            if (labelOk && personalityOk && addressOk)
                break;
        }
    }
    if (rdm) {
        emit rdm->updateFixture(fixture);
        emit rdm->stopLoading();
    }
    // Depends on the write having been made, not on the check having confirmed it.
    if (addressWritten)
        emit addressChanged();
    refresh();
}

// Like onSaveSettingsClicked, but the values come from the paired project fixture: its name, its
// profile's mode and its patch address.
void QtKvlRDMFixtureGeneralTab::onApplyPairingClicked(bool)
{
    if (!shown || !shown->pairedFixture())
        return;
    CRdmFixture *fixture = shown;
    CFixture *target = fixture->pairedFixture();
    QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
    if (rdm)
        emit rdm->startLoading(rdmTr("Saving RDM data") + QStringLiteral("..."));
    const QString name = target->getName();
    CFXLFixture *profileOfTarget = target->getFXLFixture();
    CFXLMode *mode = profileOfTarget ? profileOfTarget->getMode() : nullptr;
    // 0 means the fixture has no profile or no mode; the personality is then left alone and the
    // room check uses the one the responder has now.
    const int wantedPersonality = mode ? mode->index + 1 : 0;
    int wantedAddress = target->getAddress()->getAddress();
    const int footprint = footprintOf(wantedPersonality > 0 ? wantedPersonality : fixture->currentPersonality());
    if (!addressFits(wantedAddress, footprint)) {
        if (rdm)
            emit rdm->stopLoading();
        refresh();
        return;
    }
    bool nameWritten = false, personalityWritten = false, addressWritten = false;
    if (!name.isEmpty() && fixture->label() != name) {
        fixture->setLabel(name);
        nameWritten = true;
    }
    if (wantedPersonality > 0 && wantedPersonality != fixture->currentPersonality()) {
        fixture->setPersonality(quint8(wantedPersonality));
        personalityWritten = true;
    }
    if (personalityWritten && footprint <= 0) {
        fixture->refresh();
        wantedAddress = addressForFootprint(wantedAddress, fixture->startAddress(), fixture->footprint());
    }
    if (fixture->startAddress() != wantedAddress) {
        fixture->setStartAddress(quint16(wantedAddress));
        addressWritten = true;
    }
    if (nameWritten || personalityWritten || addressWritten) {
        for (int attempt = 0; attempt < kVerifyAttempts; ++attempt) {
            waitBeforeCheck();
            fixture->refresh();
            if ((!nameWritten || fixture->label() == name)
                && (!personalityWritten || fixture->currentPersonality() == wantedPersonality)
                && (!addressWritten || fixture->startAddress() == wantedAddress))
                break;
        }
    }
    if (rdm)
        emit rdm->stopLoading();
    refresh();
}

void QtKvlRDMFixtureGeneralTab::onFXLButtonClicked(bool)
{
    if (!shown)
        return;
    CRdmFixture *fixture = shown;
    auto *finder = new QtKvlProfileFinderDialog(this);
    // A responder that already has a profile is searched by its label, any other by manufacturer
    // and model description.
    finder->setSearchText(fixture->hasProfile() ? fixture->label()
                                                : fixture->manufacturer() + QLatin1Char(' ')
                                                      + fixture->modelDescription());
    // The dialog runs its own event loop, and shown may have changed by the time it closes; the
    // choice is then dropped instead of going to another responder.
    if (finder->exec() == QDialog::Accepted && !finder->selectedPath.isEmpty() && shown == fixture) {
        fixture->setProfileKey(finder->selectedPath);
        if (QtKvlRDMManager *rdm = QtKvlRDMManager::instance())
            emit rdm->updateFixture(fixture);
        emit fxlProfileChanged();
    }
    // The finder is a child of this tab and would otherwise stay until the tab is destroyed, one
    // more for each click.
    finder->deleteLater();
    refresh();
}

// Both signals go out after the key has been changed, so that listeners reading it find the new
// state.
void QtKvlRDMFixtureGeneralTab::onFXLButtonClearClicked(bool)
{
    if (!shown)
        return;
    shown->setProfileKey(QString());
    if (QtKvlRDMManager *rdm = QtKvlRDMManager::instance())
        emit rdm->updateFixture(shown);
    emit fxlProfileChanged();
    refresh();
}
