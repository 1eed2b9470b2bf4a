// QtKvlStandAloneSceneView: assigning the show's scenes to the pages of a
// stand-alone controller.

#include "QtKvlStandAloneSceneView.h"

#include "AddSASceneCommand.h"
#include "CArea.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "QStandAloneTableView.h"
#include "QTabWidgetStandAlone.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlStandAlonePageView.h"
#include "KvlUndoStack.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QtKvlSASceneTree.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "RemoveSASceneCommand.h"
#include "sStandAloneModelInfo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Rounds to whole pixels, because margins, fixed sizes and minimum sizes take an int while the
// style scales a float.
int viewScaled(float value)
{
    return qRound(QKvlStyle::scaledValue(value, true));
}

// Looks the text up when it is called, so the English literal is the key. It is read as Latin-1: a
// key with characters outside that set would not reach the lookup intact.
QString sceneWord(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

// The limit is filled in after translation, so a translated text must keep its %1.
QString pageLimitLine(int limit)
{
    return sceneWord("Device limited to %1 scenes per page.").arg(limit);
}

// Returns a separate list of the page's entry pointers, in page order. A command that removes them
// can then work from a list that doesn't shrink along with the page.
QList<CSAConfigScene *> entriesOf(const CSADevicePage *page)
{
    QList<CSAConfigScene *> entries;
    for (int i = 0; i < page->sceneCount(); ++i)
        entries << page->sceneAt(i);
    return entries;
}

QString pagesExhaustedLine()
{
    return sceneWord("Not enough pages") + QStringLiteral(": ") + sceneWord("All of the device's pages are full.");
}

} // namespace

// Builds the widgets and wires the tree but leaves the tree unfilled: the hooks that supply zones
// and scenes are set by the owner after construction, so the first updateView() has to come later,
// as at the end of install().
QtKvlStandAloneSceneView::QtKvlStandAloneSceneView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StandAloneSceneView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("StandardToolBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(viewScaled(10), 0, viewScaled(10), 0);
    barLayout->setSpacing(viewScaled(5));
    m_addAll = new QPushButton(sceneWord("Add all"), bar);
    m_addSelected = new QPushButton(sceneWord("Add Selected"), bar);
    m_removeAll = new QPushButton(sceneWord("Remove all"), bar);
    for (QPushButton *button : {m_addAll, m_addSelected, m_removeAll}) {
        button->setObjectName(QStringLiteral("StandardButton"));
        barLayout->addWidget(button);
    }
    barLayout->addStretch();
    m_preselection = new QImageButton(93, bar, true);
    m_preselection->setCheckable(true);
    m_preselection->setFixedSize(viewScaled(16), viewScaled(16));
    m_preselection->setIconSize(QSize(viewScaled(16), viewScaled(16)));
    barLayout->addWidget(m_preselection);
    layout->addWidget(bar);

    auto *area = new QScrollArea(this);
    area->setContentsMargins(0, 0, 0, 0);
    area->setWidgetResizable(true);
    m_tree = new QtKvlSASceneTree(this);
    area->setWidget(m_tree);
    layout->addWidget(area, 1);

    // The tree calls back through these lambdas, which read the hooks at the time of the call.
    // That is why they can be set here, before the owner has assigned zoneScenes, currentPage or
    // currentDevice.
    m_tree->listedScenes = [this](CArea *zone) { return listedScenes(zone); };
    m_tree->currentPage = [this]() { return currentPage(); };
    m_tree->selectedDevice = [this]() -> CSADeviceInterface * { return currentDevice(); };

    connect(m_addAll, &QPushButton::clicked, this, &QtKvlStandAloneSceneView::onAddAllButtonClicked);
    connect(m_addSelected, &QPushButton::clicked, this, &QtKvlStandAloneSceneView::onAddSelectedButtonClicked);
    connect(m_removeAll, &QPushButton::clicked, this, &QtKvlStandAloneSceneView::onRemoveAllButtonClicked);
    connect(m_preselection, &QAbstractButton::toggled, this, &QtKvlStandAloneSceneView::onPreselectionButtonToggled);
    connect(m_tree, &QtKvlSASceneTree::selectionChanged, this, &QtKvlStandAloneSceneView::onSelectionChanged);
    // Queued, so the write starts after the tree's own handler has returned. A write ends in a
    // refresh of the views, and this view's refresh clears the tree's rows. The pointers travel in
    // the event, so the scene and page must still exist when it is delivered.
    connect(m_tree, &QtKvlSASceneTree::writeScene, this, &QtKvlStandAloneSceneView::onWriteSingleScene,
            Qt::QueuedConnection);
    connect(m_tree, &QtKvlSASceneTree::writeAreaScenes, this, &QtKvlStandAloneSceneView::onWriteAreaScenes,
            Qt::QueuedConnection);
    connect(this, &QtKvlStandAloneSceneView::onViewUpdated, m_tree, &QtKvlSASceneTree::onTreeUpdate);
    // Brings the button in line with m_preselectedOnly, which starts true while a new checkable
    // button starts unchecked.
    refreshPreselection();
    setMinimumHeight(viewScaled(200));
    setMinimumWidth(viewScaled(300));
}

// Replaces the former list. The views are held as QPointer, so one that is destroyed later turns
// null and connectCommand() skips it; the caller keeps ownership.
void QtKvlStandAloneSceneView::setUpdateViews(const QList<QObject *> &views)
{
    m_updateViews.clear();
    for (QObject *view : views)
        m_updateViews << view;
}

bool QtKvlStandAloneSceneView::sceneHasContent(const CSceneArchi *scene)
{
    return scene && (scene->usesPatchedFixtures() || !scene->daliBlocks().isEmpty());
}

// A set hook replaces the default test altogether; the two are not combined. A null scene gets
// false from the default, whereas a hook receives the null pointer as it is.
bool QtKvlStandAloneSceneView::usable(const CSceneArchi *scene) const
{
    return isUsableScene.isSet() ? isUsableScene(scene) : sceneHasContent(scene);
}

// Keeps the order zoneScenes gives and drops null scenes. "Add all" and the area write take their
// scenes from here as well, so while the preselected-only flag is on they leave out the scenes the
// tree hides.
QList<CSceneArchi *> QtKvlStandAloneSceneView::listedScenes(CArea *zone) const
{
    QList<CSceneArchi *> listed;
    if (!zone)
        return listed;
    for (CSceneArchi *scene : zoneScenes(zone)) {
        if (scene && (!m_preselectedOnly || scene->selectionFlag()))
            listed << scene;
    }
    return listed;
}

// Changes the flag and the button but doesn't rebuild the tree; the rows follow at the next
// updateView(). A click on the button does both, through onPreselectionButtonToggled().
void QtKvlStandAloneSceneView::setPreselectedOnly(bool on)
{
    m_preselectedOnly = on;
    refreshPreselection();
}

void QtKvlStandAloneSceneView::refreshPreselection()
{
    // setChecked() would otherwise emit toggled and start a tree rebuild from here, in the
    // constructor even before the zones hook is set. The earlier blocking state is put back
    // afterwards, not simply switched off.
    const bool blocked = m_preselection->blockSignals(true);
    m_preselection->setChecked(m_preselectedOnly);
    m_preselection->blockSignals(blocked);
    // The tooltip names what the next click will do, not the present state: while the filter is on
    // it offers to show all scenes.
    m_preselection->setToolTip(m_preselectedOnly ? sceneWord("Show all scenes") : sceneWord("Show preselected scenes"));
}

// The buttons work on the leader when the current device has one, so a follower's scenes are
// assigned on the leader's pages. Without a leader, or with one that isn't a CSAControllerDevice,
// the cast gives null and the current device itself is used.
CSAControllerDevice *QtKvlStandAloneSceneView::targetDevice() const
{
    CSAControllerDevice *device = currentDevice();
    if (!device)
        return nullptr;
    if (auto *leader = dynamic_cast<CSAControllerDevice *>(device->leaderDevice()))
        return leader;
    return device;
}

// Gives -1 for a device with large memory and otherwise the caller's own value, which differs by
// path: addScenesToPage() passes 0.01, the two add buttons pass 0.1. Without a manager the
// caller's value stands.
float QtKvlStandAloneSceneView::compressionFor(const CSAControllerDevice *device, float limited) const
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    return manager && manager->hasLargeMemory(device) ? -1.0f : limited;
}

int QtKvlStandAloneSceneView::insertionIndex(CSADevicePage *page) const
{
    const QList<CSAConfigScene *> selected = tableSelection();
    if (selected.isEmpty() || !page)
        return -1;
    // The position just behind the last entry in the table's selection list: if that entry is at
    // index 2 on the page, the result is 3. With no selection or no page, the -1 above leaves the
    // position to the command.
    return page->indexOfEntry(selected.last()) + 1;
}

// Must run before the command is pushed, so its refresh signal has receivers from the start. This
// view is skipped in the loop and connected once at the end; if the list also contained it, it
// would otherwise refresh twice per signal.
void QtKvlStandAloneSceneView::connectCommand(QKvlUndoCommand *command)
{
    for (const QPointer<QObject> &view : qAsConst(m_updateViews)) {
        if (view && view != this)
            connectUpdateView(command, view);
    }
    connectUpdateView(command, this);
}

// Keeps the push itself from refreshing the views. The caller emits updateView() once, after its
// message and after its last push. The signals are open again afterwards, so later undo and redo
// can refresh.
void QtKvlStandAloneSceneView::pushBlocked(QKvlUndoCommand *command)
{
    command->blockSignals(true);
    pushUndoCommand(command);
    command->blockSignals(false);
}

void QtKvlStandAloneSceneView::tell(const QStringList &lines)
{
    // No lines means no message at all, so callers can pass their list without checking whether
    // anything went wrong.
    if (lines.isEmpty())
        return;
    QString text = lines.first();
    for (int i = 1; i < lines.size(); ++i)
        text += QStringLiteral("\n%1").arg(lines.at(i));
    showMessage(sceneWord("Stand Alone"), text);
}

// Needs at least one scene, since the last name is read without a check. One scene gives its bare
// name, two give "A" and "B" in quotes. With firstThree, five scenes give "A", "B", "C" and 2
// others, while exactly three are still written out in full.
QString QtKvlStandAloneSceneView::sceneNames(const QList<CSceneArchi *> &scenes, bool firstThree)
{
    if (scenes.size() == 1)
        return scenes.first()->getName();
    auto quoted = [&scenes](int i) { return QStringLiteral("\"%1\"").arg(scenes.at(i)->getName()); };
    if (firstThree && scenes.size() > 3) {
        const int rest = scenes.size() - 3;
        // The arguments go into one arg() call, which replaces the places in a single pass. With
        // chained calls, a scene name that itself contains %2 would be taken for a place to fill.
        return QStringLiteral("%1, %2, %3 %4")
            .arg(quoted(0), quoted(1), quoted(2),
                 (rest == 1 ? sceneWord("and %1 other") : sceneWord("and %1 others")).arg(rest));
    }
    QStringList names;
    for (int i = 0; i + 1 < scenes.size(); ++i)
        names << quoted(i);
    return QStringLiteral("%1 %2 %3").arg(names.join(QStringLiteral(", ")), sceneWord("and"), quoted(scenes.size() - 1));
}

QString QtKvlStandAloneSceneView::namedLine(const QList<CSceneArchi *> &scenes, bool firstThree, const char *one,
                                            const char *many, const char *sentenceOne, const char *sentenceMany)
{
    // Singular or plural is chosen once for both the phrase and the sentence. One scene A that is
    // already on the device gives: A was already added to the device. It cannot be written twice
    // into the device.
    const bool single = scenes.size() == 1;
    return QStringLiteral("%1 %2. %3")
        .arg(sceneNames(scenes, firstThree), sceneWord(single ? one : many), sceneWord(single ? sentenceOne : sentenceMany));
}

// ------------------------------------------------------------ view state

void QtKvlStandAloneSceneView::updateView(bool clearSelection)
{
    // The rows are rebuilt from scratch, so zones or scenes that have gone leave no row behind.
    m_tree->clearTree();
    for (CArea *zone : zones())
        m_tree->appendZone(zone);
    refreshPreselection();
    // Without clearing, the tree keeps its selected scenes and is told through onViewUpdated to
    // bring its rows up to date.
    if (clearSelection)
        m_tree->clearSelectedScenes();
    else
        emit onViewUpdated();
}

void QtKvlStandAloneSceneView::clearTree()
{
    m_tree->clearTree();
}

// The refresh entry point for the window; it drops the tree's selection, unlike a page change or
// the preselection button.
void QtKvlStandAloneSceneView::OnUpdateView()
{
    updateView(true);
}

// Reached by a real click and not by refreshPreselection(), which blocks the signal. The selected
// scenes are kept while the list is filtered again.
void QtKvlStandAloneSceneView::onPreselectionButtonToggled(bool checked)
{
    m_preselectedOnly = checked;
    updateView(false);
}

void QtKvlStandAloneSceneView::onSelectionChanged()
{
    const QList<CSceneArchi *> &selected = m_tree->selectedScenes();
    if (selected.isEmpty())
        clearSelection();
    else
        showScenesProperties(selected);
}

// ------------------------------------------------------------- writes

void QtKvlStandAloneSceneView::addScenesToPage(const QList<CSceneArchi *> &scenes, CSADevicePage *page,
                                               int indexInsert)
{
    if (!page)
        page = currentPage();
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    // A locked page ends the action silently, without a message. The slots test this too, but a
    // null page is resolved to the current one just above, so the lock has to be tested here.
    if (!page || page->isLocked() || !manager)
        return;
    CSAControllerDevice *device = page->device();
    // An empty page takes the zone of the first scene put on it and then
    // refuses the others: they are left out here instead.
    CArea *zone = page->zone();
    QList<CSceneArchi *> already;
    QList<CSceneArchi *> empty;
    QList<CSAConfigScene *> entries;
    bool limited = false;
    for (CSceneArchi *scene : scenes) {
        // Scenes of another zone are dropped without a message. On an empty page, A1, B1, A2 in
        // that order give entries for A1 and A2, because A1 fixes the zone. Only an accepted scene
        // does so; one refused as empty or already present leaves the zone open.
        if (!scene || (zone && scene->area() != zone))
            continue;
        if (device && device->pageOfScene(scene)) {
            already << scene;
        } else if (!usable(scene)) {
            // The limit is tested last, so a scene refused for another reason doesn't cause the
            // limit message. Entries not yet on the page are counted too: with a limit of 20, 18
            // scenes on the page and 2 collected, the next makes 21 and is refused. A maxScenes
            // below 1 means no limit.
            empty << scene;
        } else if (page->maxScenes() >= 1 && page->sceneCount() + entries.size() + 1 > page->maxScenes()) {
            limited = true;
        } else {
            entries << manager->newConfigScene(scene, compressionFor(device, 0.01f));
            zone = scene->area();
        }
    }
    QStringList lines;
    if (!already.isEmpty())
        lines << namedLine(already, false, "was already added to the device", "were already added to the device",
                           "It cannot be written twice into the device.",
                           "They cannot be written twice into the device.");
    if (!empty.isEmpty())
        lines << namedLine(empty, false, "is empty or fixtures are not patched",
                           "are empty or fixtures are not patched", "It cannot be written into the device.",
                           "They cannot be written into the device.");
    if (limited)
        lines << pageLimitLine(page->maxScenes());
    // Nothing to write: the reasons are told and no command is pushed, so the undo history gets no
    // step without effect.
    if (entries.isEmpty()) {
        tell(lines);
        return;
    }
    // An explicit index, such as the row of a drop, wins over the table's selection; a negative
    // one asks for the selection.
    const int at = indexInsert >= 0 ? indexInsert : insertionIndex(page);
    auto *command = new AddSASceneCommand(entries, page, at);
    connectCommand(command);
    pushBlocked(command);
    // The message comes first and the refresh after it, so the views are rebuilt once the user has
    // been told.
    tell(lines);
    emit command->updateView();
}

void QtKvlStandAloneSceneView::onWriteSingleScene(CSceneArchi *pScene, CSADevicePage *pPage, int indexInsert)
{
    // A null page passes this test on purpose: addScenesToPage() then takes the current page and
    // checks its lock itself.
    if (pPage && pPage->isLocked())
        return;
    addScenesToPage({pScene}, pPage, indexInsert);
}

void QtKvlStandAloneSceneView::onWriteManyScenes(const QList<CSceneArchi *> &pScenes, CSADevicePage *pPage,
                                                 int indexInsert)
{
    if (pPage && pPage->isLocked())
        return;
    addScenesToPage(pScenes, pPage, indexInsert);
}

// Unlike the other two write slots this one needs a page and doesn't fall back to the current one.
// It writes what the tree lists for the zone, so the preselected-only filter applies.
void QtKvlStandAloneSceneView::onWriteAreaScenes(CArea *pArea, CSADevicePage *pPage)
{
    if (!pPage || pPage->isLocked())
        return;
    addScenesToPage(listedScenes(pArea), pPage, -1);
}

QKvlUndoCommand *QtKvlStandAloneSceneView::clearUnlockedPages(CSAControllerDevice *device)
{
    // Stays null when the pages are all locked or already empty, so callers must test the result.
    QKvlUndoCommand *last = nullptr;
    for (int p = 0; p < device->pageCount(); ++p) {
        CSADevicePage *page = device->pageAt(p);
        if (page->isLocked() || page->sceneCount() == 0)
            continue;
        auto *command = new RemoveSASceneCommand(entriesOf(page), page);
        connectCommand(command);
        // With three pages to clear, the first command keeps its signals while the second and
        // third are pushed blocked and left so. The third is returned, and the caller decides
        // whether it or a later command is to be opened again.
        if (last)
            command->blockSignals(true);
        pushUndoCommand(command);
        last = command;
    }
    return last;
}

void QtKvlStandAloneSceneView::onAddAllButtonClicked(bool)
{
    CSAControllerDevice *device = targetDevice();
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (!device || !manager)
        return;
    // From here to endUndoMacro() there must be no return, or the macro would stay open; the tests
    // that can end the action therefore come before it. Clearing and writing are then undone in
    // one step.
    beginUndoMacro(sceneWord("Write all"));
    // The views refresh once for the clearing, at the end of the action,
    // and at the end of its undo and redo (the first and last commands
    // keep their signals).
    QKvlUndoCommand *lastRemoval = clearUnlockedPages(device);

    const int pageCount = device->pageCount();
    // At least one zone is allowed, even if the device reports 0.
    const int zoneMax = std::max(1, device->maxZones());
    // Hands out unlocked pages in order and moves the cursor past the one returned. No page is
    // given out twice, so scenes of two zones don't meet on one page.
    auto nextUnlocked = [device, pageCount](int &cursor) -> CSADevicePage * {
        while (cursor < pageCount) {
            CSADevicePage *page = device->pageAt(cursor++);
            if (!page->isLocked())
                return page;
        }
        return nullptr;
    };
    int cursor = 0;
    int zonesUsed = 0;
    bool pagesExhausted = false;
    bool zonesExhausted = false;
    bool spread = false;
    int spreadLimit = 0;
    QList<CSceneArchi *> empty;
    QList<CSceneArchi *> unassigned;
    AddSASceneCommand *first = nullptr;
    AddSASceneCommand *last = nullptr;
    const QList<CArea *> allZones = zones();
    for (CArea *zone : allZones) {
        // Asked after the clearing: a zone that still holds a page on a device whose pages are
        // zones is passed over, and takes no new page from the cursor.
        if (device->pagesAreZones() && !device->pagesOfObject(zone).isEmpty())
            continue;
        if (cursor >= pageCount) {
            pagesExhausted = true;
            break;
        }
        // Taken before the scenes are looked at, so a zone with nothing listed still uses up its
        // page, though it doesn't count towards zoneMax. The result is null if the remaining pages
        // are locked; the loop below is then skipped and the zone's scenes end up in unassigned.
        CSADevicePage *page = nextUnlocked(cursor);
        QList<CSceneArchi *> scenes = listedScenes(zone);
        if (scenes.isEmpty())
            continue;
        if (zonesUsed >= zoneMax) {
            zonesExhausted = true;
            break;
        }
        while (page) {
            // With a limit of 10 and 25 usable scenes the zone fills pages with 10, 10 and 5. If
            // two unlocked pages are left, 5 scenes remain for unassigned. Without a limit the
            // first page takes everything.
            const int limit = page->maxScenes() >= 1 ? page->maxScenes() : scenes.size();
            QList<CSAConfigScene *> entries;
            // Entries are counted, not scenes: an empty scene, or one still on the device because
            // its page is locked, is taken off the list without using a place.
            while (!scenes.isEmpty() && entries.size() < limit) {
                CSceneArchi *scene = scenes.takeFirst();
                if (!usable(scene))
                    empty << scene;
                else if (!device->pageOfScene(scene))
                    entries << manager->newConfigScene(scene, compressionFor(device, 0.1f));
            }
            if (!entries.isEmpty()) {
                // Index 0 is enough, since an unlocked page was emptied by the clearing above.
                auto *command = new AddSASceneCommand(entries, page, 0);
                connectCommand(command);
                command->blockSignals(true);
                pushUndoCommand(command);
                // Pushed blocked like the rest and opened afterwards, so the first add is silent
                // now but can signal in a later undo or redo.
                if (!first) {
                    first = command;
                    command->blockSignals(false);
                }
                last = command;
            }
            if (scenes.isEmpty())
                break;
            // Scenes are left over, so the zone needs another page. The limit kept for the message
            // is that of the page filled last.
            spread = true;
            spreadLimit = page->maxScenes();
            page = nextUnlocked(cursor);
        }
        // Adds nothing when the zone's scenes were used up. The zone counts as used even if none
        // of its scenes could be written.
        unassigned << scenes;
        ++zonesUsed;
    }
    // The action's last command carries the refresh: the last add, or the last removal if nothing
    // was added. It may still be blocked, and an emit from a blocked object reaches nobody. Null
    // means nothing was changed, and no refresh follows.
    QKvlUndoCommand *final = last ? static_cast<QKvlUndoCommand *>(last) : lastRemoval;
    if (final)
        final->blockSignals(false);

    QStringList lines;
    // The scenes went through the next pages only when every one found a
    // page; otherwise the ones left out are named.
    if (spread && unassigned.isEmpty())
        lines << pageLimitLine(spreadLimit) + QLatin1Char(' ') + sceneWord("Your scenes have been added through the next pages.");
    if (!unassigned.isEmpty())
        lines << namedLine(unassigned, true, "was not added to the device", "were not added to the device",
                           "All of the device's pages are full.", "All of the device's pages are full.");
    if (pagesExhausted)
        lines << pagesExhaustedLine();
    if (zonesExhausted)
        lines << sceneWord("Too many zones") + QStringLiteral(": ")
                     + sceneWord("Your device can only contain %1 zone(s)").arg(zoneMax);
    if (!empty.isEmpty())
        lines << namedLine(empty, true, "is empty", "are empty", "It cannot be written into the device.",
                           "They cannot be written into the device.");
    tell(lines);
    if (final)
        emit final->updateView();
    endUndoMacro();
}

void QtKvlStandAloneSceneView::onAddSelectedButtonClicked(bool)
{
    CSAControllerDevice *device = targetDevice();
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (!device || !manager)
        return;
    // The page view may show a follower's page while targetDevice() has chosen the leader. Such a
    // page doesn't belong to the device being written, so it is not used as a destination.
    CSADevicePage *current = currentPage();
    if (current && current->device() != device)
        current = nullptr;
    QList<CSceneArchi *> already;
    QList<CSceneArchi *> empty;
    QStringList placedLines;
    QList<CArea *> groupZones;
    QList<QList<CSceneArchi *>> groups;
    for (CSceneArchi *scene : m_tree->selectedScenes()) {
        if (!scene)
            continue;
        if (device->pageOfScene(scene)) {
            already << scene;
            continue;
        }
        if (!usable(scene)) {
            empty << scene;
            continue;
        }
        // Where pages are zones and the model has no zone per page, a zone stays on the page it
        // already has. Its scenes are refused with a line unless that page is the current one.
        const QList<CSADevicePage *> linked = device->pagesOfObject(scene->area());
        if (!linked.isEmpty() && linked.first() != current && device->pagesAreZones()
            && !sStandAloneModelInfo::hasZonePerPage(device->deviceType())) {
            placedLines << QStringLiteral("Scenes from \"%1\" zone cannot be added to more than one page")
                               .arg(scene->area() ? scene->area()->getName() : QString());
            continue;
        }
        // Scenes whose zone has its first page locked are left out without a message.
        if (!linked.isEmpty() && linked.first()->isLocked())
            continue;
        // The two lists run in parallel, one group per zone in order of first appearance: A1, B1,
        // A2 give the zones A, B and the groups {A1, A2}, {B1}.
        int g = groupZones.indexOf(scene->area());
        if (g < 0) {
            groupZones << scene->area();
            groups << QList<CSceneArchi *>();
            g = groups.size() - 1;
        }
        groups[g] << scene;
    }
    QStringList lines = placedLines;
    if (!already.isEmpty())
        lines << namedLine(already, false, "was already added to the device", "were already added to the device",
                           "It cannot be written twice into the device.",
                           "They cannot be written twice into the device.");
    if (!empty.isEmpty())
        lines << namedLine(empty, false, "is empty", "are empty", "It cannot be written into the device.",
                           "They cannot be written into the device.");
    AddSASceneCommand *last = nullptr;
    bool limited = false;
    int limit = 0;
    bool pagesExhausted = false;
    // Told only if no scene was left to place and no zone was refused; it can still follow the
    // lines about scenes that are present or empty.
    if (groups.isEmpty() && placedLines.isEmpty()) {
        lines << sceneWord("No valid scenes to write") + QLatin1Char('.');
    } else {
        for (int k = 0; k < groups.size() && k < device->pageCount(); ++k) {
            CArea *zone = groupZones.at(k);
            // Like every other path, a locked page is never written.
            CSADevicePage *page = nullptr;
            // The destination is looked for in three steps: the current page if it is free or
            // already has this zone, then an unlocked page linked to the zone, then the first
            // unlocked page without a zone.
            if (current && !current->isLocked() && (!current->zone() || current->zone() == zone))
                page = current;
            for (CSADevicePage *linked : device->pagesOfObject(zone)) {
                if (page)
                    break;
                if (!linked->isLocked())
                    page = linked;
            }
            for (int p = 0; !page && p < device->pageCount(); ++p) {
                CSADevicePage *free = device->pageAt(p);
                if (!free->zone() && !free->isLocked())
                    page = free;
            }
            // Goes on instead of stopping, since a later zone may still have a linked page of its
            // own.
            if (!page) {
                pagesExhausted = true;
                continue;
            }
            QList<CSAConfigScene *> entries;
            for (CSceneArchi *scene : groups.at(k)) {
                // Scenes over the limit are counted out one by one. If the page was already full
                // no entry remains, and the zone gets no command.
                if (page->maxScenes() >= 1 && page->sceneCount() + entries.size() + 1 > page->maxScenes()) {
                    limited = true;
                    limit = page->maxScenes();
                    continue;
                }
                entries << manager->newConfigScene(scene, compressionFor(device, 0.1f));
            }
            if (entries.isEmpty())
                continue;
            auto *command = new AddSASceneCommand(entries, page, insertionIndex(page));
            connectCommand(command);
            // Pushed inside the loop so the next zone sees this page as taken when it looks for a
            // free one. There is no macro around the loop, so two zones make two undo steps.
            pushBlocked(command);
            last = command;
        }
    }
    if (limited)
        lines << pageLimitLine(limit);
    if (pagesExhausted)
        lines << pagesExhaustedLine();
    tell(lines);
    if (last)
        emit last->updateView();
}

void QtKvlStandAloneSceneView::onRemoveAllButtonClicked(bool)
{
    CSAControllerDevice *device = targetDevice();
    if (!device)
        return;
    beginUndoMacro(sceneWord("Clear all"));
    QKvlUndoCommand *last = clearUnlockedPages(device);
    // The returned command is still blocked if more than one page was cleared, so it is opened
    // before the emit. Null means there was nothing to clear and no refresh is needed.
    if (last) {
        last->blockSignals(false);
        emit last->updateView();
    }
    endUndoMacro();
}

// ------------------------------------------------------------ the window

QtKvlStandAloneSceneView *QtKvlStandAloneSceneView::install(QTrovaPro2MainWindow *window)
{
    if (!window || !window->hasDocksAndViews())
        return nullptr;
    QWidget *place = window->placeOf(QTrovaPro2MainWindow::StandAloneSceneView);
    auto *view = new QtKvlStandAloneSceneView(place ? place : window);
    window->setView(QTrovaPro2MainWindow::StandAloneSceneView, view);
    // The hooks below live in the view and may be called while the window or page view is going
    // away. Held as QPointer these then read as null, and the hooks answer with an empty list,
    // null or no action.
    QPointer<QTrovaPro2MainWindow> host(window);
    // Read once, here: a page view that the window gets later would not be noticed, and device,
    // page and table selection would stay empty.
    QPointer<QtKvlStandAlonePageView> pages(qobject_cast<QtKvlStandAlonePageView *>(window->standAlonePageView()));

    view->zones = [host]() {
        QList<CArea *> list;
        CShowArchi *show = host ? host->project() : nullptr;
        for (int i = 0; show && i < show->getNumberOfAreas(); ++i) {
            if (CArea *zone = show->getArea(i))
                list << zone;
        }
        return list;
    };
    view->zoneScenes = [host](CArea *zone) {
        QList<CSceneArchi *> list;
        CShowArchi *show = host ? host->project() : nullptr;
        if (!show || !zone)
            return list;
        // Scenes of another kind than CSceneArchi fail the cast and are left out, so the tree
        // doesn't list them.
        for (CScene *scene : show->getScenesOfArea(zone)) {
            if (auto *archi = dynamic_cast<CSceneArchi *>(scene))
                list << archi;
        }
        return list;
    };
    // Until the device view chooses, the device is the one the page view
    // shows.
    view->currentDevice = [pages]() { return pages ? pages->device() : nullptr; };
    view->currentPage = [pages]() { return pages ? pages->currentPage() : nullptr; };
    view->tableSelection = [pages]() {
        return pages ? pages->pageTabs()->sceneTable()->selectedScenes() : QList<CSAConfigScene *>();
    };
    view->showMessage = [host](const QString &title, const QString &text) {
        if (host)
            host->onHardwareMessage(title, text);
    };
    view->showScenesProperties = [host](const QList<CSceneArchi *> &scenes) {
        if (host)
            host->showScenes(scenes);
    };
    view->clearSelection = [host]() {
        if (host)
            host->clearSelection();
    };
    // The page tabs get the same list as this view, so commands from either side refresh the same
    // views.
    const QList<QObject *> views = QtKvlStandAlonePageView::commandViews(window);
    view->setUpdateViews(views);
    if (pages) {
        pages->pageTabs()->setUpdateViews(views);
        // The drop hook is stored in the table, not in this view, so it needs its own guarded
        // pointer in case the view goes first.
        QPointer<QtKvlStandAloneSceneView> target(view);
        pages->pageTabs()->sceneTable()->dropScenes = [target](const QList<CSceneArchi *> &scenes, int row) {
            if (!target)
                return;
            // The null page means the current one, and the row becomes the insertion index. An
            // empty list takes the second branch and ends without a command or message.
            if (scenes.size() == 1)
                target->onWriteSingleScene(scenes.first(), nullptr, row);
            else
                target->onWriteManyScenes(scenes, nullptr, row);
        };
        // The tree's marks follow the page shown.
        QObject::connect(pages, &QtKvlStandAlonePageView::currentPageIndexChanged, view,
                         [target]() {
                             if (target)
                                 target->updateView(false);
                         });
    }
    // The window's own refresh reaches OnUpdateView (it calls every view).
    QObject::connect(window, &QTrovaPro2MainWindow::projectReplaced, view, [view]() { view->updateView(true); });
    // The rows point into the project: they go when it goes, not when a
    // dialog (the patch window) asks the others to close.
    QObject::connect(window, &QTrovaPro2MainWindow::projectReleasing, view, &QtKvlStandAloneSceneView::clearTree);
    // The first fill, placed last because it reads the zones and scenes through the hooks set
    // above.
    view->updateView(true);
    return view;
}
