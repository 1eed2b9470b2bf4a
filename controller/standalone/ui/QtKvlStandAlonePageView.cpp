// QtKvlStandAlonePageView: state line, write/read/test tool bar and page
// tabs of one stand-alone controller.

#include "QtKvlStandAlonePageView.h"

#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceHardware.h"
#include "HardwareOutputManager.h"
#include "CSADevicePage.h"
#include "QDialogDeviceWizard.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlStandAloneShowWriter.h"
#include "QDialogMessage.h"
#include "QDialogText.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QSplitButton.h"
#include "QTabWidgetStandAlone.h"
#include "QtKvlGeoLocationDialog.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Turns a design size into whole pixels with the style's scale, so every fixed size and margin in
// this view follows the same factor. Rounding happens on each value alone, so sums should be
// scaled part by part, as the tool bar's height is.
int pageScaled(float value)
{
    return qRound(QKvlStyle::scaledValue(value, true));
}

// The text is read as Latin-1 before it is looked up, so callers must pass plain Latin-1 literals.
// UTF-8 bytes would become wrong characters.
QString pageWord(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("VLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// Button and icon get the same scaled size, so the glyph fills the button and no room is left for
// a caption. The tip is therefore the only text that explains it.
QImageButton *toolButton(int glyph, const QString &tip, QWidget *parent)
{
    auto *button = new QImageButton(glyph, parent);
    button->setCheckable(false);
    button->setFixedSize(pageScaled(16), pageScaled(16));
    button->setIconSize(QSize(pageScaled(16), pageScaled(16)));
    button->setToolTip(tip);
    return button;
}

// Drops null as well as duplicates, so callers can hand in the result of a failed dynamic_cast
// without testing it. The order of first insertion is kept, which makes it the order of writing.
void appendOnce(QList<CSAControllerDevice *> &list, CSAControllerDevice *device)
{
    if (device && !list.contains(device))
        list << device;
}

// Whether the controller is one of the current configuration (a leader or
// a follower of one). The pointer is compared, never read: the device of a
// configuration that went with its project is no more.
bool pageViewDeviceIsCurrent(const CSAControllerDevice *device)
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const CSAConfig *config = manager ? manager->currentConfig() : nullptr;
    // The null tests sit in the loop condition, so a null controller, manager or configuration
    // runs no turn and ends in false. Only leaders and their direct followers are compared.
    for (int i = 0; device && config && i < config->deviceCount(); ++i) {
        const CSADeviceInterface *leader = config->deviceAt(i);
        if (leader == device)
            return true;
        for (int f = 0; leader && f < leader->followerCount(); ++f) {
            if (leader->followerAt(f) == device)
                return true;
        }
    }
    return false;
}

} // namespace

QtKvlStandAlonePageView::QtKvlStandAlonePageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StandAlonePageView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("DockTitleWidget_SA"));
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(pageScaled(10), 0, pageScaled(10), 0);
    titleLayout->setSpacing(pageScaled(5));
    m_nameLabel = new QLabel(title);
    m_modelLabel = new QLabel(title);
    m_serialLabel = new QLabel(title);
    titleLayout->addWidget(m_nameLabel);
    titleLayout->addWidget(m_modelLabel);
    titleLayout->addWidget(m_serialLabel);
    titleLayout->addStretch();
    layout->addWidget(title);

    auto *barArea = new QScrollArea(this);
    barArea->setObjectName(QStringLiteral("StandardToolBar_NoTop"));
    barArea->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    barArea->setWidgetResizable(true);
    auto *bar = new QWidget(barArea);
    // The bar shows the area's background (a translucent child of a
    // scroll area paints black under some styles).
    bar->setAutoFillBackground(false);
    bar->setFixedHeight(pageScaled(23));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(pageScaled(8), 0, pageScaled(8), 0);
    barLayout->setSpacing(pageScaled(8));
    m_readButton = toolButton(25, pageWord("Read project from device memory"), bar);
    barLayout->addWidget(m_readButton);
    barLayout->addWidget(separator(bar));
    m_writeButton = new QSplitButton(bar);
    // The ids run parallel to the texts and come back through the button's clicked signal into
    // onSplitButtonClicked. They also index m_entryEnabled, so a further entry needs a larger
    // array, a new bound in isWriteEntryEnabled and updateDeviceState, and a new case in the
    // switch.
    m_writeButton->setItems({pageWord("Write project"), pageWord("Write to computer"), pageWord("Write for cloud")},
                            {WriteMemory, WriteFolder, WriteXsa}, true);
    barLayout->addWidget(m_writeButton);
    barLayout->addWidget(separator(bar));
    m_locationButton = toolButton(64, pageWord("Write location"), bar);
    barLayout->addWidget(m_locationButton);
    barLayout->addWidget(separator(bar));
    m_testButton = toolButton(27, pageWord("Test memory"), bar);
    barLayout->addWidget(m_testButton);
    barLayout->addStretch();
    m_scenesButton = new QPushButton(pageWord("Scenes list"), bar);
    m_scenesButton->setObjectName(QStringLiteral("StandardButton"));
    barLayout->addWidget(m_scenesButton);
    m_triggersButton = new QPushButton(pageWord("Triggers list"), bar);
    m_triggersButton->setObjectName(QStringLiteral("StandardButton"));
    barLayout->addWidget(m_triggersButton);
    barArea->setWidget(bar);
    // One row: a scroll bar would cover the buttons of a narrow view.
    barArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame is drawn inside the area's own height, so it is added at top and bottom. With a
    // frame of 1 pixel the area is 2 pixels higher than the bar, which then fits without being
    // clipped.
    barArea->setFixedHeight(pageScaled(23) + 2 * barArea->frameWidth());
    layout->addWidget(barArea);

    // The result line of writes, tests and reads.
    auto *status = new QWidget(this);
    status->setObjectName(QStringLiteral("StandAloneResultLine"));
    auto *statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(pageScaled(8), pageScaled(2), pageScaled(8), pageScaled(2));
    statusLayout->setSpacing(pageScaled(8));
    m_progressBar = new QProgressBar(status);
    m_progressBar->setFixedWidth(pageScaled(160));
    m_progressBar->setFixedHeight(pageScaled(12));
    m_progressBar->setTextVisible(false);
    // A range of 0 to 0 makes QProgressBar a busy indicator. It is the resting state here, so an
    // operation that reports no measure shows movement at once.
    m_progressBar->setRange(0, 0);
    m_progressBar->hide();
    m_resultLabel = new QLabel(status);
    m_resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The ignored horizontal policy keeps a long result from widening the view. The label takes
    // what the stretch gives it and wraps inside that width.
    m_resultLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_resultLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A result longer than the view is wide goes on over more lines rather
    // than being cut.
    m_resultLabel->setWordWrap(true);
    statusLayout->addWidget(m_progressBar);
    statusLayout->addWidget(m_resultLabel, 1);
    status->setMinimumHeight(pageScaled(20));
    layout->addWidget(status);

    auto *pageArea = new QScrollArea(this);
    pageArea->setContentsMargins(0, 0, 0, 0);
    pageArea->setWidgetResizable(true);
    m_tabs = new QTabWidgetStandAlone(pageArea);
    m_tabs->setMoveReceiver(this);
    pageArea->setWidget(m_tabs);
    layout->addWidget(pageArea, 1);

    // Room for the whole tool bar: the window's docks give way before its
    // buttons are cut or run over each other.
    setMinimumWidth(qMax(pageScaled(300), bar->minimumSizeHint().width() + 2 * barArea->frameWidth()));
    connect(m_tabs, &QTabWidgetStandAlone::currentIndexChanged, this,
            &QtKvlStandAlonePageView::currentPageIndexChanged);
    connect(m_readButton, &QAbstractButton::clicked, this, &QtKvlStandAlonePageView::onReadShowPressed);
    connect(m_testButton, &QAbstractButton::clicked, this, &QtKvlStandAlonePageView::onTestShowPressed);
    connect(m_locationButton, &QAbstractButton::clicked, this, &QtKvlStandAlonePageView::onWriteLocationPressed);
    connect(m_scenesButton, &QAbstractButton::clicked, this, &QtKvlStandAlonePageView::onWriteSceneListPressed);
    connect(m_triggersButton, &QAbstractButton::clicked, this, &QtKvlStandAlonePageView::onWriteTCAListPressed);
    connect(m_writeButton, &QSplitButton::clicked, this, &QtKvlStandAlonePageView::onSplitButtonClicked);
    // Runs last because device() asks m_tabs, and the labels and buttons must exist. Without a
    // controller it takes the branch that calls no hardware hook, which matters because those
    // hooks are set only after construction.
    updateDeviceState();
}

CSAControllerDevice *QtKvlStandAlonePageView::device() const
{
    // Between a project's replacement and the next refresh the pages still
    // name the former configuration's controller: none is shown then.
    CSAControllerDevice *shown = m_tabs->device();
    // Callers must go through this check and not use the tabs' pointer directly, since that
    // pointer may no longer be valid to read. Null here means either nothing shown or a controller
    // of a former configuration.
    return pageViewDeviceIsCurrent(shown) ? shown : nullptr;
}

void QtKvlStandAlonePageView::setDevice(CSAControllerDevice *device)
{
    // The tabs hold the only copy of the shown controller. They are set first because
    // updateDeviceState reads it back through device().
    m_tabs->setDevice(device);
    updateDeviceState();
}

void QtKvlStandAlonePageView::setCurrentPageIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

CSADevicePage *QtKvlStandAlonePageView::currentPage() const
{
    CSAControllerDevice *shown = device();
    if (!shown || m_tabs->currentIndex() < 0)
        return nullptr;
    // The tab index counts the pages of the owner, which is the leader when a follower is shown.
    // Asking the follower itself for that index could give another page or none.
    CSAControllerDevice *owner = m_tabs->pageOwner();
    return owner ? owner->pageAt(m_tabs->currentIndex()) : nullptr;
}

// Any id outside 0 to 2 gives false, so the array is never read past its end. The answer is that
// of the last updateDeviceState, not a fresh look at the hardware.
bool QtKvlStandAlonePageView::isWriteEntryEnabled(int target) const
{
    return target >= 0 && target < 3 && m_entryEnabled[target];
}

void QtKvlStandAlonePageView::updateDeviceState()
{
    CSAControllerDevice *d = device();
    if (!d) {
        m_nameLabel->clear();
        m_modelLabel->clear();
        m_serialLabel->clear();
        // The element type is spelled out because the buttons have different classes, from which
        // no common list type could be deduced.
        for (QWidget *w : std::initializer_list<QWidget *>{m_readButton, m_testButton, m_locationButton,
                                                           m_scenesButton, m_triggersButton, m_writeButton})
            w->setEnabled(false);
        for (bool &on : m_entryEnabled)
            on = false;
        m_writeButton->setToolTip(pageWord("No device selected"));
        return;
    }
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    const int scenes = d->entryCount();
    // Triggers count only for a controller with nativeTsa. With no scenes and two triggers, such a
    // controller is writable, while one without nativeTsa is not and its triggers list button
    // stays disabled.
    const bool rules = d->nativeTsa() && d->triggerCount(false) > 0;
    const bool writable = scenes > 0 || rules;
    if (CSADeviceInterface *leader = d->leaderDevice())
        m_nameLabel->setText(QStringLiteral("%1 \\ %2").arg(leader->name(), d->name()));
    else
        m_nameLabel->setText(d->name());
    m_modelLabel->setText(QStringLiteral(": ") + d->modelName());
    m_serialLabel->setText(d->serial().isEmpty() ? QString() : QStringLiteral("(%1)").arg(d->serial()));

    // The hook is not optional, so it must be set before a controller of the current configuration
    // is shown.
    const bool present = hardwarePresent(d);
    const bool active = d->isActive();
    // Removes a message that became outdated when the controller was activated. It must be the
    // same controller the message was told for, and no operation may be running, or its text would
    // vanish. isHidden is used because isVisible would also be false while only a parent is
    // hidden. The empty text is told while active, so the condition does not hold again on the
    // next update.
    if (active && m_resultWhileInactive && d == m_resultDevice && m_progressBar->isHidden())
        setResultLine(QString());
    m_readButton->setEnabled(active && present && hardwareOffersFiles(d));
    m_testButton->setEnabled(active && present);
    m_locationButton->setEnabled(active && present);
    // Only the memory entry needs an active controller with its hardware present. An inactive
    // controller with three scenes has this entry off, but can still be written to a folder or to
    // an .xsa file if the manager supports that for it.
    m_entryEnabled[WriteMemory] = active && present && writable;
    m_entryEnabled[WriteFolder] = manager && manager->hasShowMemory(d) && writable;
    m_entryEnabled[WriteXsa] = manager && manager->supportsCloud(d) && writable;
    for (int i = 0; i < 3; ++i)
        m_writeButton->setItemEnabled(i, m_entryEnabled[i]);
    // The button as a whole depends on content alone, so that the entries that need no hardware
    // stay within reach while the device is disconnected.
    m_writeButton->setEnabled(writable);
    m_triggersButton->setEnabled(rules);
    m_scenesButton->setEnabled(scenes > 0);
    // The first reason that applies wins: missing hardware, then inactivity, then an empty
    // project. A disconnected controller without scenes is therefore reported as invalid hardware
    // first.
    if (!present)
        m_writeButton->setToolTip(pageWord("The device is invalid"));
    else if (!active)
        m_writeButton->setToolTip(pageWord("The device is disconnected"));
    else if (!writable)
        m_writeButton->setToolTip(pageWord("The project is invalid"));
    else
        m_writeButton->setToolTip(QString());
    m_writeButton->updateMenu();
}

void QtKvlStandAlonePageView::OnUpdateView()
{
    // The device went with its configuration (another project): the view
    // shows the new configuration's first controller.
    // (Let go first: a new controller may lie where the old one was.)
    if (m_tabs->device() && !device()) {
        // The null goes in before the new controller so that the tabs see a change even when both
        // have the same address. Without it, an equal pointer could be taken for the controller
        // already shown.
        m_tabs->setDevice(nullptr);
        setDevice(firstController());
    }
    updateDeviceState();
    m_tabs->refresh();
}

// ----------------------------------------------------------- result line

void QtKvlStandAlonePageView::setResultLine(const QString &text)
{
    // The text is kept with its line breaks for resultText(), while the label gets a flattened
    // copy.
    m_resultText = text;
    // A result told while the controller was inactive (why nothing was done,
    // or that it must be made active) goes once it is active.
    m_resultDevice = device();
    m_resultWhileInactive = m_resultDevice && !m_resultDevice->isActive();
    // The breaks of a message become spaces (the line wraps where the view
    // needs it); the whole text is the tool tip.
    QString line = text;
    // For example, "Impossible to write the memory!", a break and "Device not activated." become
    // one sentence after the other with a single space between. simplified() also reduces runs of
    // blanks and trims both ends.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_resultLabel->setText(line.simplified());
    m_resultLabel->setToolTip(text);
}

void QtKvlStandAlonePageView::showOperationStarted(const QString &text)
{
    // An earlier progress report may have left a measured range, so the bar is put back to busy
    // before it is shown.
    m_progressBar->setRange(0, 0);
    m_progressBar->setValue(0);
    m_progressBar->show();
    setResultLine(text);
}

void QtKvlStandAlonePageView::showOperationProgress(int current, int max, const QString &text)
{
    // With a positive max the value is held inside the range: 12 of 10 shows as 10, and -1 shows
    // as 0. Zero or a negative max switches back to the busy indicator, so one operation may
    // change between both forms.
    if (max > 0) {
        m_progressBar->setRange(0, max);
        m_progressBar->setValue(qBound(0, current, max));
    } else {
        m_progressBar->setRange(0, 0);
    }
    m_progressBar->show();
    // An empty text means that only the bar moves, and the line keeps what it said before.
    if (!text.isEmpty())
        setResultLine(text);
}

void QtKvlStandAlonePageView::showOperationResult(const QString &text)
{
    // Hiding the bar is also what marks the operation as over: updateDeviceState clears outdated
    // messages only while it is hidden.
    m_progressBar->hide();
    m_progressBar->setRange(0, 0);
    setResultLine(text);
}

void QtKvlStandAlonePageView::refuse(const QString &title, const QString &text)
{
    // The result line is filled before the message because the view's own box blocks until it is
    // closed. Listeners hear of the end only after that, with the same text.
    showOperationResult(text);
    tell(title, text);
    readWriteFinished(text);
}

// ------------------------------------------------------------ operations

void QtKvlStandAlonePageView::closeWizard()
{
    closeDeviceWizard();
}

void QtKvlStandAlonePageView::tell(const QString &title, const QString &text)
{
    // The hook replaces the box completely. Without it a modal box runs its own event loop, so the
    // state of the view may have changed when this returns.
    if (message.isSet()) {
        message(title, text);
        return;
    }
    QDialogMessage::create(title, text, QDialogButtonBox::Ok, window())->exec();
}

int QtKvlStandAlonePageView::ask(const QString &title, const QString &text)
{
    if (question.isSet())
        return question(title, text);
    // Turns the yes of the box into 0, the convention of the question hook. Callers compare with
    // 0, so every other answer counts as no.
    return QDialogMessage::question(title, text) ? 0 : 1;
}

void QtKvlStandAlonePageView::onSplitButtonClicked(int iIndex)
{
    switch (iIndex) {
    case WriteMemory:
        onWriteShowPressed();
        break;
    case WriteFolder:
        onWriteOnComputerPressed();
        break;
    case WriteXsa:
        onWriteXSAPressed();
        break;
    default:
        break;
    }
}

// Works in two stages: first the list from the view or the selection, then an offer of followers
// that are still absent. The result may be empty when no controller is shown, and callers must
// handle that. The question may open a dialog, so this is not a plain getter.
QList<CSAControllerDevice *> QtKvlStandAlonePageView::writeTargets(bool memory, QList<CSAControllerDevice *> *selected)
{
    QList<CSAControllerDevice *> targets;
    CSAControllerDevice *d = device();
    // The selected controllers, a touch panel or a node standing for the
    // controller it follows.
    QList<CSAControllerDevice *> chosen;
    const QList<CSADeviceInterface *> selection =
        selectedDevices();
    for (CSADeviceInterface *device : selection) {
        auto *controller = dynamic_cast<CSAControllerDevice *>(device);
        // Something selected that is not a controller is replaced by its leader, if that is one.
        // Two panels of the same controller give one entry, because appendOnce drops the second.
        if (!controller && device)
            controller = dynamic_cast<CSAControllerDevice *>(device->leaderDevice());
        appendOnce(chosen, controller);
    }
    // A selection without the controller shown is not what the view
    // writes: the view's controller is.
    if (!chosen.contains(d))
        chosen.clear();
    if (chosen.isEmpty()) {
        // Without a usable selection the shown controller brings its controller followers along
        // directly. They are then in the list already, so the question below is not asked for
        // them.
        appendOnce(targets, d);
        for (int i = 0; d && i < d->followerCount(); ++i)
            appendOnce(targets, dynamic_cast<CSAControllerDevice *>(d->followerAt(i)));
    } else {
        for (CSAControllerDevice *controller : qAsConst(chosen)) {
            appendOnce(targets, controller);
            // The caller's list receives only what came from the selection, not the followers
            // accepted later, so the two can be told apart.
            if (selected)
                appendOnce(*selected, controller);
        }
    }
    QList<CSAControllerDevice *> followers;
    for (CSAControllerDevice *target : qAsConst(targets)) {
        // A target that follows another controller is skipped, so only leaders bring in followers.
        // With a leader and one of its two followers selected, the question concerns just the
        // other follower.
        if (target->leaderDevice())
            continue;
        for (int i = 0; i < target->followerCount(); ++i) {
            auto *follower = dynamic_cast<CSAControllerDevice *>(target->followerAt(i));
            // For a memory write an inactive follower is not offered. A write to the computer
            // offers it, because no connection is needed there.
            if (follower && !targets.contains(follower) && (!memory || follower->isActive()))
                appendOnce(followers, follower);
        }
    }
    // One question covers all absent followers: they are added together or not at all. With
    // nothing to add, no question appears.
    if (!followers.isEmpty() && ask(pageWord("Write"), pageWord("Write on follower devices too?")) == 0)
        targets << followers;
    return targets;
}

void QtKvlStandAlonePageView::onWriteShowPressed()
{
    closeWizard();
    CSAControllerDevice *d = device();
    const QString title = pageWord("Write memory");
    const QString cannot = pageWord("Impossible to write the memory!") + QLatin1Char('\n');
    if (!d) {
        refuse(title, cannot + pageWord("No device selected") + QLatin1Char('.'));
        return;
    }
    if (!d->isActive()) {
        refuse(title, cannot + pageWord("Device not activated."));
        return;
    }
    // No list of selected controllers is asked for, since this path makes no trigger check of its
    // own.
    const QList<CSAControllerDevice *> targets = writeTargets(true, nullptr);
    // The list is rebuilt through iterators because a QList of derived pointers does not convert
    // to a QList of base pointers. The path stays empty, as the device's memory is the target.
    if (targets.isEmpty())
        refuse(title, cannot + pageWord("No target device."));
    else
        writeShow(QList<CSADevice *>(targets.begin(), targets.end()), WriteMemory, QString());
    closeWizard();
}

void QtKvlStandAlonePageView::onWriteOnComputerPressed()
{
    closeWizard();
    CSAControllerDevice *d = device();
    if (!d) {
        refuse(pageWord("Write"), pageWord("Impossible to write the memory!") + QLatin1Char('\n')
                                      + pageWord("No device selected") + QLatin1Char('.'));
        return;
    }
    // The folder is asked for before any question about followers or triggers, so cancelling here
    // ends the whole command silently and spares the user the rest.
    const QString folder = chooseFolder.isSet() ? chooseFolder() : defaultChooseFolder();
    if (folder.isEmpty())
        return;
    QList<CSAControllerDevice *> selected;
    QList<CSAControllerDevice *> targets = writeTargets(false, &selected);
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    for (CSAControllerDevice *device : qAsConst(selected)) {
        if (!manager)
            break;
        QList<CSATrigger *> rules;
        for (int i = 0; i < device->triggerCount(false); ++i)
            rules << device->triggerAt(i);
        bool valid = true;
        // The report comes back as text, and the flag says whether the rules passed. A controller
        // with valid rules goes on without a question.
        const QString report = manager->triggerReport(rules, valid);
        if (valid)
            continue;
        const QString text = pageWord("Issues were found in your trigger settings") + QStringLiteral(".\n\n") + report
                             + QStringLiteral("\n\n")
                             + pageWord("Do you wish to proceed with writing the project into the memory anyway")
                             + QLatin1Char('?');
        // A no takes out this controller only, and the others are still written. With two selected
        // and one declined, the write goes on with the one left. The line below reports that
        // nothing was written only when the list ends up empty.
        if (ask(pageWord("Write"), text) != 0)
            targets.removeAll(device);
    }
    if (!targets.isEmpty())
        writeShow(QList<CSADevice *>(targets.begin(), targets.end()), WriteFolder, folder);
    else
        showOperationResult(pageWord("Nothing was written") + QLatin1Char('.'));
}

void QtKvlStandAlonePageView::onWriteXSAPressed()
{
    closeWizard();
    CSAControllerDevice *d = device();
    if (!d)
        return;
    const QString file = chooseXsaFile.isSet() ? chooseXsaFile(d->project()) : defaultChooseXsaFile(d->project());
    if (file.isEmpty())
        return;
    // This target takes the shown controller alone: neither the selection nor the followers are
    // considered, unlike the other two targets.
    writeShow(QList<CSADevice *>{d}, WriteXsa, file);
}

void QtKvlStandAlonePageView::onReadShowPressed()
{
    closeWizard();
    // Unsaved work is asked about before anything else, and a false answer stops the read without
    // a message.
    if (!maybeSave())
        return;
    // Looked up only after the save question, because a dialog may have run in between and the
    // shown controller may have changed.
    CSAControllerDevice *d = device();
    if (!d) {
        showOperationResult(pageWord("Impossible to read the memory!") + QLatin1Char(' ')
                            + pageWord("No device selected") + QLatin1Char('.'));
        return;
    }
    readShow(d);
}

void QtKvlStandAlonePageView::onTestShowPressed()
{
    closeWizard();
    CSAControllerDevice *d = device();
    if (!d) {
        showOperationResult(pageWord("Impossible to test the memory!") + QLatin1Char(' ')
                            + pageWord("No device selected") + QLatin1Char('.'));
        return;
    }
    testShow(d);
}

void QtKvlStandAlonePageView::onWriteLocationPressed()
{
    closeWizard();
    const bool accepted = runLocationDialog.isSet() ? runLocationDialog() : defaultRunLocationDialog();
    // The controller is fetched after the dialog has closed, not before, so one that went away
    // meanwhile is seen as null and nothing is written.
    CSAControllerDevice *d = device();
    if (accepted && d)
        writeLocation(d);
}

void QtKvlStandAlonePageView::onWriteSceneListPressed()
{
    showList(true);
}

void QtKvlStandAlonePageView::onWriteTCAListPressed()
{
    showList(false);
}

void QtKvlStandAlonePageView::showList(bool scenes)
{
    CSAControllerDevice *d = device();
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (!d || !manager)
        return;
    // The manager builds the whole list as text, and an empty text stands for no entries. In that
    // case a message replaces the list dialog.
    const QString text = scenes ? manager->sceneListText(d) : manager->triggerListText(d);
    const QString title = scenes ? pageWord("Scenes") : pageWord("Triggers");
    if (text.isEmpty()) {
        tell(title, (scenes ? pageWord("No scenes found for this device") : pageWord("No triggers found for this device"))
                        + QLatin1Char('.'));
        return;
    }
    // Builds the proposed file name from translated words: "stand alone" and "Scenes" give
    // "STAND_ALONE_SCENES" when the translation leaves them as they are. Blanks inside a
    // translated title become underscores too.
    QString fileName = pageWord("stand alone") + QLatin1Char('_') + title;
    fileName.replace(QLatin1Char(' '), QLatin1Char('_'));
    fileName = fileName.toUpper();
    if (showText.isSet())
        showText(title, text, fileName);
    else
        defaultShowText(title, text, fileName);
}

// -------------------------------------------------------------- defaults

QString QtKvlStandAlonePageView::defaultChooseFolder()
{
    QFileDialog dialog(nullptr, QString(), QString(), QString());
    dialog.setFileMode(QFileDialog::Directory);
    // Files are shown beside the folders so the user can see what a folder holds, although the
    // file mode lets only a folder be chosen.
    dialog.setOption(QFileDialog::ShowDirsOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString QtKvlStandAlonePageView::defaultChooseXsaFile(const QString &proposedName)
{
    return QFileDialog::getSaveFileName(this, tr("Save File"), proposedName, tr("XSA (*.xsa)"));
}

bool QtKvlStandAlonePageView::defaultRunLocationDialog()
{
    // The dialog is a child of the window, so it could be destroyed with it while exec() runs its
    // event loop. The guarded pointer turns null then, and the clean-up below is skipped.
    QPointer<QtKvlGeoLocationDialog> dialog = new QtKvlGeoLocationDialog(window());
    dialog->setModal(true);
    const int result = dialog->exec();
    if (dialog) {
        dialog->hide();
        dialog->deleteLater();
    }
    return result != 0;
}

void QtKvlStandAlonePageView::defaultShowText(const QString &title, const QString &text, const QString &fileName)
{
    QDialogText *dialog = QDialogText::create(this, title, text, true);
    QFont courier(QStringLiteral("Courier"));
    courier.setPointSizeF(QKvlStyle::scaledValue(10, false));
    // The first line stands for the width of the list. It is measured in the scaled Courier font,
    // and 70 scaled pixels are added for what surrounds the text. Later lines that are longer do
    // not widen the dialog.
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    dialog->setResizable(true);
    dialog->setMinimumWidth(pageScaled(70) + QFontMetrics(courier).horizontalAdvance(firstLine));
    dialog->setMinimumHeight(pageScaled(600));
    dialog->setDefaultFileName(fileName);
    dialog->exec();
}

// ------------------------------------------------------------ the window

CSAControllerDevice *QtKvlStandAlonePageView::firstController()
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    CSAConfig *config = manager ? manager->currentConfig() : nullptr;
    for (int i = 0; config && i < config->deviceCount(); ++i) {
        // Entries of other classes are passed over, so the first controller need not be the
        // configuration's first device.
        if (auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(i)))
            return controller;
    }
    return nullptr;
}

QList<QObject *> QtKvlStandAlonePageView::commandViews(QTrovaPro2MainWindow *window)
{
    QList<QObject *> views;
    if (!window)
        return views;
    for (QWidget *view : window->deviceViews()) {
        if (view != window->deviceView())
            views << view;
    }
    return views;
}

QtKvlStandAlonePageView *QtKvlStandAlonePageView::install(QTrovaPro2MainWindow *window)
{
    // Views can be placed only after the window has built its docks, so this gives null and
    // changes nothing when called too early.
    if (!window || !window->hasDocksAndViews())
        return nullptr;
    QWidget *place = window->placeOf(QTrovaPro2MainWindow::StandAlonePageView);
    auto *view = new QtKvlStandAlonePageView(place ? place : window);
    window->setView(QTrovaPro2MainWindow::StandAlonePageView, view);
    // The hooks and slots below hold this guarded pointer, not the raw one, and test it on each
    // call, so a call that comes after the window is gone has a defined answer.
    QPointer<QTrovaPro2MainWindow> host(window);

    view->hardwarePresent = [](const CSADevice *device) { return CSADeviceHardware::find(device) != nullptr; };
    view->hardwareOffersFiles = [](const CSADevice *device) {
        Frlk_Device *hardware = CSADeviceHardware::find(device);
        // Both conditions are needed for a read: the hardware must be found, and it must offer a
        // file manager interface. Hardware without one can still be tested.
        return hardware && QtKvlStandAloneShowWriter::fileManagerInterface(hardware) != nullptr;
    };
    // The site goes into the device's whole group and is what every row of
    // the device view compares the stored places with: the rows are read
    // again.
    view->writeLocation = [host](CSADevice *device) {
        // The result is kept before the window refreshes, so the caller learns whether the write
        // worked whatever the refresh does. The rows are read again after a failed write as well.
        const bool written = CSADeviceHardware::writeSiteLocation(device);
        if (host)
            host->onUpdateDevices();
        return written;
    };
    view->closeDeviceWizard = []() {
        if (QDialogDeviceWizard *wizard = QDialogDeviceWizard::instance())
            wizard->close();
    };
    view->question = [host](const QString &title, const QString &text) {
        // Without the window the answer is 1, which callers take as no, so nothing is added or
        // forced without consent.
        return host ? host->question(title, text) : 1;
    };
    view->message = [host](const QString &title, const QString &text) {
        if (host)
            host->onHardwareMessage(title, text);
    };
    // Without the window there is no project to ask about, so the read may go on.
    view->maybeSave = [host]() { return !host || host->maybeSave(); };
    // writeShow, testShow, readShow and selectedDevices are the output
    // manager's and the device view's; they are set where those are built.

    QTabWidgetStandAlone *tabs = view->pageTabs();
    tabs->clearSelection = [host]() {
        if (host)
            host->clearSelection();
    };
    tabs->setUpdateViews(commandViews(window));

    // Until the device view chooses, the page view shows the current
    // configuration's first controller.
    auto follow = [view]() {
        // Fills the view only when it shows no current controller, so a choice made by the user
        // survives ordinary updates. After a project change the old pointer no longer belongs to
        // the configuration, and the first controller takes its place.
        if (!view->device())
            view->setDevice(firstController());
    };
    // Hardware that comes or goes changes what can be written and read.
    HardwareOutputManager *outputs = HardwareOutputManager::instance();
    // The queued connection runs the slot later from the event loop, not in the middle of the
    // output manager's own update. The loop works because both signals have the same member
    // pointer type.
    for (auto signal : {&HardwareOutputManager::updateDevices, &HardwareOutputManager::endEnumeration})
        QObject::connect(outputs, signal, view, &QtKvlStandAlonePageView::OnUpdateView, Qt::QueuedConnection);
    QObject::connect(outputs, &HardwareOutputManager::deviceArrival, view, &QtKvlStandAlonePageView::OnUpdateView,
                     Qt::QueuedConnection);
    QObject::connect(outputs, &HardwareOutputManager::deviceLeft, view, &QtKvlStandAlonePageView::OnUpdateView,
                     Qt::QueuedConnection);
    // The view is the context object of these connections, so they end with it and the captured
    // pointer is not used afterwards.
    QObject::connect(window, &QTrovaPro2MainWindow::projectReplaced, view, follow);
    QObject::connect(window, &QTrovaPro2MainWindow::updateView, view, follow);
    // The project is about to go with its configuration: the pages and the
    // scene table let go of its controller before anything can paint them.
    QObject::connect(window, &QTrovaPro2MainWindow::projectReleasing, view, [view]() { view->setDevice(nullptr); });
    // The signals tell only of later changes, so the first fill is done by hand. It must come
    // after the hooks are set, because showing a controller calls hardwarePresent and
    // hardwareOffersFiles.
    follow();
    return view;
}
