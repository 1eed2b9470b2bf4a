/*
 * Shows fixture profiles from four sources (local library, certified cloud list, user's cloud
 * list, open project) in one tree, with one item model and one filter proxy per source. Switching
 * the source takes the view's model away, fills that source's model and gives the view its proxy;
 * the local library is scanned in a worker thread, cloud lists arrive through signals. Selecting a
 * row works out a path and a mode, downloading the profile first if it is a cloud record, and adds
 * mode rows under profiles that have several. Search, sign-in, dragging and the online editor all
 * work on that shared state: m_source, m_loading and the current row.
 */
#include "QtKvlProfileFinderList.h"

#include "BoldDirectoryItemDelegate.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CShow.h"
#include "QBusyIndicator.h"
#include "QDialogMessage.h"
#include "QGlobalIni.h"
#include "QKvlApplication.h"
#include "QKvlStyle.h"
#include "QSortFixtureProxyModel.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2ProgramHost.h"
#include "QtCloudHelper.h"
#include "QtFXL.h"
#include "QtKvlGoogleGateway.h"
#include "sFixtureLibraryInfo.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <memory>

namespace {

// Stored under KindRole and compared by selection, double click, context menu and drag. Scanned
// nodes bring their own kind strings, so these two must match what the scan writes.
const char *const profileFinderFixtureKind = "fixture";
const char *const profileFinderModeKind = "mode";

// A null entry gives an empty string. startDrag relies on this: it passes entry->parent(), which
// is null for a top-level row.
QString profileFinderKind(const QStandardItem *entry)
{
    return entry ? entry->data(QtKvlProfileFinderList::KindRole).toString() : QString();
}

// A profile with the key "spot" and 16 channels gives "spot (16 channels)".
QString profileFinderChannelsTip(const CFXLFixture &profile)
{
    return profile.getFileKey() + QStringLiteral(" (%0 channels)").arg(profile.getNumberOfChannels(-1));
}

} // namespace

QtKvlProfileFinderList::QtKvlProfileFinderList(QWidget *parent)
    : QTreeView(parent)
{
    qRegisterMetaType<sFixtureLibraryInfo>("sFixtureLibraryInfo");
    setObjectName(QStringLiteral("ControlFixtureList"));
    setAnimated(true);
    setExpandsOnDoubleClick(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new BoldDirectoryItemDelegate(this));
    setHeaderHidden(true);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    header()->setStretchLastSection(false);

    // The source constants index both arrays, so the loop count must match the number of sources.
    // The models belong to the parent widget when there is one and can outlive the list; the
    // proxies belong to the list.
    for (int i = 0; i < 4; ++i) {
        m_models[i] = new QStandardItemModel(0, 1, parent ? static_cast<QObject *>(parent) : this);
        m_proxies[i] = new QSortFixtureProxyModel(this);
        m_proxies[i]->setSourceModel(m_models[i]);
    }

    m_busy = new QBusyIndicator(this);
    m_busy->setSpinnerSize(int(QKvlStyle::scaledValue(44)));
    m_busy->setContentsMargins(3, 3, 3, 3);
    m_busy->hide();

    // The layout sits on the tree view itself, so the login panel covers the rows while it is
    // shown and must be hidden before a model is presented.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_loginPanel = new QWidget(this);
    auto *panel = new QVBoxLayout(m_loginPanel);
    const int three = int(QKvlStyle::scaledValue(3));
    panel->setContentsMargins(three, three, three, three);
    panel->setSpacing(int(QKvlStyle::scaledValue(10)));
    panel->addStretch();
    auto *label = new QLabel(tr("Log in to display your user cloud fixtures"), m_loginPanel);
    label->setObjectName(QStringLiteral("LogInLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    panel->addWidget(label);
    auto *row = new QHBoxLayout;
    auto *login = new QPushButton(tr("Log In").toUpper(), m_loginPanel);
    login->setObjectName(QStringLiteral("DialogBorderlessButton"));
    login->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    login->setMinimumWidth(int(QKvlStyle::scaledValue(80)));
    connect(login, &QPushButton::clicked, this, &QtKvlProfileFinderList::onLogInClicked);
    row->addWidget(login);
    panel->addLayout(row);
    panel->addStretch();
    layout->addWidget(m_loginPanel);
    m_loginPanel->hide();

    // Connected before the first setSource below, so that the end of a scan started there is
    // heard.
    connect(&m_scan, &QFutureWatcherBase::finished, this, &QtKvlProfileFinderList::onLocalScanFinished);
    if (QtCloudHelper *cloud = QtCloudHelper::instance()) {
        connect(cloud, &QtCloudHelper::fileDownloadFinished, this, &QtKvlProfileFinderList::onCloudFileDownloadFinished);
        connect(cloud, &QtCloudHelper::updateFinished, this, &QtKvlProfileFinderList::onCloudUpdateFinished);
    }
    // Has to follow the creation of the models, the busy indicator and the login panel, because a
    // reload uses all of them.
    setSource(LocalSource);
    if (QtCloudHelper *cloud = QtCloudHelper::instance())
        cloud->setProcessEvents(true);
}

QtKvlProfileFinderList::~QtKvlProfileFinderList()
{
    // The scan owns nothing of the list; its result is dropped.
    disconnect(&m_scan, nullptr, this, nullptr);
    // Taking the model away clears the selection; the finder and its dialog
    // around the list are being destroyed and hear nothing of it.
    const QSignalBlocker quiet(this);
    setModel(nullptr);
}

// The MIME format shared by startDrag, which writes it, dragEnterEvent, which looks for it, and
// droppedProfile, which reads it.
QString QtKvlProfileFinderList::dragKey()
{
    return QStringLiteral("FXLFixture");
}

// A source outside 0 to 3 gives null instead of reading past the array; modelForSource keeps the
// same rule.
QSortFixtureProxyModel *QtKvlProfileFinderList::proxyForSource(int source) const
{
    return source >= 0 && source < 4 ? m_proxies[source] : nullptr;
}

QStandardItemModel *QtKvlProfileFinderList::modelForSource(int source) const
{
    return source >= 0 && source < 4 ? m_models[source] : nullptr;
}

// The row counts in the unsorted model, not in the view: the proxy sorts and filters, so row 0
// here may be shown elsewhere. A row that does not exist gives null.
QStandardItem *QtKvlProfileFinderList::localTopEntry(int row) const
{
    return m_models[LocalSource]->item(row);
}

// The view works with proxy indexes, so an entry of the model has to be mapped before it can be
// selected or scrolled to. A null entry gives an invalid index.
QModelIndex QtKvlProfileFinderList::mapLocalEntry(QStandardItem *entry) const
{
    return entry ? m_proxies[LocalSource]->mapFromSource(entry->index()) : QModelIndex();
}

// Signals changes only. The flag is stored before the signal, so a slot that calls setSource or
// onSearch already meets the new state.
void QtKvlProfileFinderList::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged(loading);
}

// The result tells whether the list is on the wanted source. During a local scan, asking for the
// public cloud returns false and changes nothing, while asking for the local source again returns
// true without a second scan.
bool QtKvlProfileFinderList::setSource(int source)
{
    if (source == m_source)
        return true;
    if (m_loading)
        return false;
    m_source = source;
    return reloadSource();
}

// Rebuilds the current source from scratch and drops the selection. False means that a scan is
// still running or that the list was destroyed while the busy indicator stopped; in the second
// case no member may be touched any more. True does not promise rows: a scan may have just begun,
// or the login panel may be showing.
bool QtKvlProfileFinderList::reloadSource()
{
    if (m_loading)
        return false;
    // The view lets go of the model before it is cleared and refilled, so it does not follow the
    // single row changes.
    setModel(nullptr);
    m_selectedPath.clear();
    m_selectedMode = -1;
    if (m_source == LocalSource) {
        m_busy->setGeometry(rect());
        m_busy->start(tr("Loading FXL profiles") + QStringLiteral("..."));
        m_models[LocalSource]->clear();
        // Raised before the future is handed over, because onLocalScanFinished drops a result that
        // arrives while the flag is down.
        setLoading(true);
        // The worker receives only the path and returns plain nodes. Model items are built
        // afterwards in onLocalScanFinished, so the worker touches neither the view nor its
        // models.
        m_scan.setFuture(QtConcurrent::run(&ProfileFinderScan::scan, QtFXL::getLibraryPath()));
        return true;
    }
    // Without valid access showsUserCloud has already put up the login panel or the waiting text,
    // so there is nothing to load; the change of source still counts as done.
    if (m_source == UserCloudSource && !showsUserCloud())
        return true;
    if (m_source == PublicCloudSource || m_source == UserCloudSource) {
        QtCloudHelper *cloud = QtCloudHelper::instance();
        const bool publicList = m_source == PublicCloudSource;
        const QString updating = publicList ? tr("Updating the list of Certified FXL profiles")
                                            : tr("Updating the list of FXL profiles");
        m_busy->setGeometry(rect());
        // While an update runs, the rows of the last load stay visible under the indicator.
        // onCloudUpdateFinished calls this method again when the new list is there.
        const bool running = cloud && (publicList ? cloud->isCertifiedUpdateRunning() : cloud->isUserUpdateRunning());
        if (running) {
            m_busy->start(updating + QStringLiteral("..."));
            m_loginPanel->hide();
            setModel(m_proxies[m_source]);
            return true;
        }
        // A list already held is shown without asking the server. Only an empty one leads to a
        // request, and only if the internet can be reached.
        const bool hasList = cloud && !(publicList ? cloud->certifiedProfiles() : cloud->userProfiles()).isEmpty();
        if (hasList) {
            m_busy->start((publicList ? tr("Loading Certified FXL profiles") : tr("Loading FXL profiles"))
                          + QStringLiteral("..."));
        } else if (cloud && cloud->isInternetReachable()) {
            m_busy->start(updating + QStringLiteral("..."));
            if (publicList || isSignedIn())
                cloud->updateList(publicList ? QtCloudHelper::CertifiedList : QtCloudHelper::UserList, true);
        } else {
            m_busy->start(tr("No internet access") + QStringLiteral("."));
        }
        // Runs in all three cases above. With an empty list it just clears the old rows, and the
        // next check then leaves the indicator and its text in place.
        loadCloudLibrary(m_source);
        if (!m_searchText.isEmpty())
            m_proxies[m_source]->setFilterRegularExpression(m_searchText);
        // The order of the two tests matters: with no rows the indicator is not stopped, so
        // "Updating" or "No internet access" stays readable over the empty view.
        if (m_models[m_source]->rowCount() > 0 && !stopBusyIndicator())
            return false;
        m_loginPanel->hide();
        setModel(m_proxies[m_source]);
        expandForFilter();
        viewport()->update();
        return true;
    }
    if (m_source == ProjectSource) {
        // The project's own profiles, so that they can be found again; no
        // word of another source's stays over them.
        loadProjectProfiles();
        if (!m_searchText.isEmpty())
            m_proxies[ProjectSource]->setFilterRegularExpression(m_searchText);
        if (m_busy->isRunning() && !stopBusyIndicator())
            return false;
        m_loginPanel->hide();
        setModel(m_proxies[ProjectSource]);
        expandForFilter();
    }
    viewport()->update();
    return true;
}

// The entry belongs to the caller until it is appended to a model or to another entry. Each entry
// needs a kind, since the event handlers decide by it what a row can do.
QStandardItem *QtKvlProfileFinderList::newEntry(const QString &text, const QString &kind) const
{
    auto *entry = new QStandardItem(QIcon(), text);
    entry->setEditable(false);
    entry->setDragEnabled(true);
    entry->setData(kind, KindRole);
    return entry;
}

// Works depth first: the children are hung under the entry before it joins its parent, so a whole
// branch is added in one step. Empty search texts and paths leave their role unset, which later
// reads back as an empty string and marks rows such as folders as having no file.
void QtKvlProfileFinderList::appendNodes(QStandardItem *parent, const QVector<ProfileFinderScan::Node> &nodes)
{
    for (const ProfileFinderScan::Node &node : nodes) {
        QStandardItem *entry = newEntry(node.text, node.kind);
        if (!node.searchText.isEmpty())
            entry->setData(node.searchText, SearchRole);
        if (!node.path.isEmpty())
            entry->setData(node.path, PathRole);
        appendNodes(entry, node.children);
        parent->appendRow(entry);
    }
}

// Returns false when the list no longer exists. Callers have to return at once in that case,
// without reading a member or emitting a signal.
bool QtKvlProfileFinderList::stopBusyIndicator()
{
    // Stopping lets pending events run: a dialog holding this list that was
    // closed and deleted later may go meanwhile.
    const QPointer<QtKvlProfileFinderList> alive(this);
    m_busy->stop();
    return !alive.isNull();
}

// Turns the scan's nodes into items and puts them on show. A result is used only while a local
// load is open; any other is dropped.
void QtKvlProfileFinderList::onLocalScanFinished()
{
    if (!m_loading || m_source != LocalSource || m_scan.isCanceled())
        return;
    const QVector<ProfileFinderScan::Node> nodes = m_scan.result();
    QStandardItemModel *model = m_models[LocalSource];
    model->clear();
    {
        // With the model's signals blocked, thousands of rows are added without a notification for
        // each. The proxy therefore knows nothing of them and has to be given its source anew
        // below.
        const QSignalBlocker blocker(model);
        appendNodes(model->invisibleRootItem(), nodes);
    }
    // The proxy learns of the whole model at once.
    m_proxies[LocalSource]->setSourceModel(nullptr);
    m_proxies[LocalSource]->setSourceModel(model);
    // Applies the text typed during the scan, which onSearch had only stored.
    m_proxies[LocalSource]->setFilterRegularExpression(m_searchText);
    m_proxies[LocalSource]->sort(0, Qt::AscendingOrder);
    m_loginPanel->hide();
    // m_loading is still set while pending events run here, so setSource refuses a change to
    // another source and the steps below still fit m_source.
    if (!stopBusyIndicator())
        return;
    setModel(m_proxies[LocalSource]);
    expandForFilter();
    viewport()->update();
    // Comes last, so that slots of loadingChanged find the finished tree and may switch the source
    // at once.
    setLoading(false);
}

// Asks only whether a token is present. showsUserCloud uses the gateway's isAccessValid instead,
// so the two can answer differently.
bool QtKvlProfileFinderList::isSignedIn() const
{
    QtKvlGoogleGateway *gateway = QtKvlGoogleGateway::instance();
    return gateway && !gateway->accessToken().isEmpty();
}

// Builds brand, folder and profile rows from the records the cloud helper holds. The certified
// list is read only when no update of it is running, otherwise the model stays empty. Brand rows
// exist for the certified list alone; the user's folders and profiles hang directly under the
// root.
void QtKvlProfileFinderList::loadCloudLibrary(int source)
{
    QStandardItemModel *model = m_models[source];
    model->clear();
    QtCloudHelper *cloud = QtCloudHelper::instance();
    if (!cloud)
        return;
    QtCloudHelper::ProfileList list;
    if (source == PublicCloudSource) {
        if (!cloud->isCertifiedUpdateRunning())
            list = cloud->certifiedProfiles();
    } else {
        list = cloud->userProfiles();
    }
    const QStringList brands = list.uniqueKeys();
    for (const QString &brand : brands) {
        QStandardItem *brandEntry = model->invisibleRootItem();
        if (source == PublicCloudSource) {
            brandEntry = newEntry(brand.toUpper(), QStringLiteral("brand"));
            brandEntry->setData(ProfileFinderScan::searchText(brand), SearchRole);
            model->invisibleRootItem()->appendRow(brandEntry);
        }
        // Keyed by the upper-case category, so "Spot" and "SPOT" within one brand share one
        // folder. The table starts empty for each brand, which keeps equal categories of different
        // brands apart.
        QHash<QString, QStandardItem *> folders;
        const QList<sFixtureLibraryInfo> records = list.values(brand);
        for (const sFixtureLibraryInfo &record : records) {
            QStandardItem *parent = brandEntry;
            if (!record.sCategory.isEmpty()) {
                const QString folder = record.sCategory.toUpper();
                parent = folders.value(folder);
                if (!parent) {
                    parent = newEntry(folder, QStringLiteral("folder"));
                    brandEntry->appendRow(parent);
                    folders.insert(folder, parent);
                }
            }
            // Only the part after the last slash is shown: "Acme/Spot 250" becomes "spot 250".
            const QString text = QFileInfo(record.sName).fileName().toLower();
            QStandardItem *entry = newEntry(text, QLatin1String(profileFinderFixtureKind));
            // The whole record travels with the row, because downloadProfile and openProfileEditor
            // need it later. The row gets no path, since the file may not be on this computer yet.
            entry->setData(QVariant::fromValue(record), RecordRole);
            entry->setData(ProfileFinderScan::searchText(text), SearchRole);
            // Inserting at the top reverses the order of the records: A, B, C end up as C, B, A.
            // Profiles without a category also land above the folders appended to the same parent.
            parent->insertRow(0, entry);
        }
    }
    emit cloudUpdateFinished();
}

// Lists the profiles of the show that at least one patched fixture uses, one row per file. The
// rows keep the file name and no pointer, so they stay harmless when the show's cache changes;
// selectionChanged looks the name up again.
void QtKvlProfileFinderList::loadProjectProfiles()
{
    QStandardItemModel *model = m_models[ProjectSource];
    model->clear();
    CShow *show = CShow::currentShow();
    if (!show)
        return;
    QList<CFXLFixture *> kept;
    QStringList paths;
    for (CFXLFixture *profile : show->getProfileCache()) {
        // Only kept files are in this list. If the cache holds a file twice, first unused and then
        // used, the first is passed over without being noted and the second still gets its row.
        if (paths.contains(profile->fileName))
            continue;
        bool used = false;
        for (CFixture *fixture : *show->getFixtures()) {
            if (fixture->isPatched() && profile->isSameProfile(fixture->getFXLFixture())) {
                used = true;
                break;
            }
        }
        if (!used)
            continue;
        kept.append(profile);
        paths.append(profile->fileName);
    }
    for (CFXLFixture *profile : qAsConst(kept)) {
        QStandardItem *entry = newEntry(profile->getFileKey(), QLatin1String(profileFinderFixtureKind));
        entry->setData(profile->fileName, PathRole);
        entry->setData(ProfileFinderScan::searchText(profile->getFileKey()), SearchRole);
        model->appendRow(entry);
    }
}

void QtKvlProfileFinderList::loadUserFolder()
{
    QStandardItemModel *model = m_models[UserCloudSource];
    model->clear();
    const QString library = QtFXL::getLibraryPath();
    // The name is joined without a separator, so the library path has to end in one: "/lib/" gives
    // "/lib/_user".
    const QDir folder(library + QStringLiteral("_user"));
    const QFileInfoList files = folder.entryInfoList(QStringList{QStringLiteral("*.fxl2")},
                                                     QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    int count = 0;
    for (const QFileInfo &info : files) {
        // Counted before the test, so exactly MaxEntries files are listed and the rest is left
        // out.
        if (++count > ProfileFinderScan::MaxEntries)
            break;
        QString text = info.fileName().toLower();
        text.remove(QLatin1String(".fxl2"));
        QStandardItem *entry = newEntry(text, QLatin1String(profileFinderFixtureKind));
        // Stored relative to the library, as selectionChanged puts the library path in front
        // again. The file name keeps its upper and lower case here, unlike the shown text, because
        // file systems may tell them apart.
        entry->setData(QStringLiteral("_user/") + info.fileName(), PathRole);
        model->appendRow(entry);
    }
}

// Shows the local user folder in the user cloud's model, without a sign-in. selectionChanged
// treats these rows as local files as long as the source is the user cloud and nobody is signed
// in. Refused during a scan, whose end would replace the model.
void QtKvlProfileFinderList::onOfflineClicked()
{
    if (m_loading)
        return;
    loadUserFolder();
    setModel(m_proxies[UserCloudSource]);
    m_loginPanel->hide();
}

void QtKvlProfileFinderList::onSearch(const QString &text)
{
    // The local model is being replaced while a load runs: the text is kept
    // and applied when it ends.
    m_searchText = text;
    if (m_loading)
        return;
    const QString &pattern = text;
    m_proxies[LocalSource]->setFilterRegularExpression(pattern);
    // An empty cloud model is skipped here: reloadSource applies the stored text once it has
    // filled the model.
    if (m_models[PublicCloudSource]->rowCount() > 0)
        m_proxies[PublicCloudSource]->setFilterRegularExpression(pattern);
    if (m_models[UserCloudSource]->rowCount() > 0)
        m_proxies[UserCloudSource]->setFilterRegularExpression(pattern);
    m_proxies[ProjectSource]->setFilterRegularExpression(pattern);
    expandForFilter();
}

// An empty pattern closes the whole tree. Otherwise two levels are opened, so in a tree of brand,
// folder and profile the matching profiles become visible. Called after the view has its model,
// since without a proxy it does nothing.
void QtKvlProfileFinderList::expandForFilter()
{
    auto *proxy = dynamic_cast<QSortFixtureProxyModel *>(model());
    if (!proxy)
        return;
    if (proxy->filterRegularExpression().pattern().isEmpty()) {
        collapseAll();
        return;
    }
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex top = proxy->index(row, 0);
        expand(top);
        for (int child = 0; child < proxy->rowCount(top); ++child)
            expand(proxy->index(child, 0, top));
    }
}

// Maps the view's current row back to its item in the source model, where the roles are set and
// children can be added. Null when no model is shown or no row is current.
QStandardItem *QtKvlProfileFinderList::currentEntry() const
{
    auto *proxy = dynamic_cast<QSortFixtureProxyModel *>(model());
    const QModelIndex current = currentIndex();
    if (!proxy || !current.isValid())
        return nullptr;
    auto *source = qobject_cast<QStandardItemModel *>(proxy->sourceModel());
    return source ? source->itemFromIndex(proxy->mapToSource(current)) : nullptr;
}

// Adds one row per mode. Callers make sure that the entry has no children yet, otherwise the modes
// would appear twice. Each mode row repeats the path, because selection reads it from the clicked
// row itself.
void QtKvlProfileFinderList::appendModes(QStandardItem *entry, const QString &path, const CFXLFixture &profile)
{
    for (int i = 0; i < profile.modes.size(); ++i) {
        QStandardItem *mode = newEntry(QStringLiteral("Mode %1").arg(i + 1), QLatin1String(profileFinderModeKind));
        mode->setData(path, PathRole);
        // For mode rows SearchRole holds a number instead of a search text. A third mode whose
        // index field is 5 is labelled "Mode 3", and selecting it makes m_selectedMode 5.
        mode->setData(int(profile.modes.at(i)->index), SearchRole);
        entry->appendRow(mode);
    }
    // The modes are what the user picks from now: shown at once.
    if (auto *proxy = dynamic_cast<QSortFixtureProxyModel *>(model()))
        expand(proxy->mapFromSource(entry->index()));
}

// Derives m_selectedPath and m_selectedMode from the current row. A mode of -1 means that none is
// chosen yet: a profile with several modes stays at -1 until one of its mode rows is picked, while
// a profile with fewer than two gets 0 at once.
void QtKvlProfileFinderList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (!selectionModel() || selectionModel()->selectedIndexes().isEmpty()) {
        m_selectedPath.clear();
        m_selectedMode = -1;
        emit patchListSelectionChanged();
        QTreeView::selectionChanged(selected, deselected);
        return;
    }
    QStandardItem *entry = currentEntry();
    if (!entry)
        return;
    // Both are reset before the cases part, so a brand or folder row leaves no path or mode of the
    // previous selection behind.
    m_selectedMode = -1;
    m_selectedPath.clear();
    const QString kind = profileFinderKind(entry);
    if (m_source == ProjectSource) {
        const QString path = entry->data(PathRole).toString();
        if (CShow *show = CShow::currentShow()) {
            for (CFXLFixture *profile : show->getProfileCache()) {
                if (profile->fileName == path) {
                    entry->setToolTip(profileFinderChannelsTip(*profile));
                    m_selectedPath = path;
                }
            }
        }
        // If the profile has left the show's cache since the rows were built, the path is still
        // empty and the mode becomes -1.
        m_selectedMode = m_selectedPath.isEmpty() ? -1 : 0;
        emit patchListSelectionChanged();
    } else if (m_source == LocalSource || (m_source == UserCloudSource && !isSignedIn())) {
        // m_selectedPath stays relative to the library and uses the platform's separators; on
        // Windows "_user/x.fxl2" becomes "_user\x.fxl2". Opening the file and dragging turn it
        // back to forward slashes.
        const QString path = QDir::toNativeSeparators(entry->data(PathRole).toString());
        if (!path.isEmpty()) {
            const QString full = QtFXL::getLibraryPath() + QDir::fromNativeSeparators(path);
            // Read from disk on each selection and gone at the end of the block, so nothing may
            // keep a pointer to it. appendModes copies out only the numbers it needs.
            const CFXLFixture profile(full, true);
            if (profile.modes.size() < 2) {
                entry->setToolTip(profileFinderChannelsTip(profile));
                m_selectedMode = 0;
            } else if (kind == QLatin1String(profileFinderModeKind)) {
                m_selectedMode = entry->data(SearchRole).toInt();
            } else if (!entry->hasChildren()) {
                entry->setDragEnabled(true);
                appendModes(entry, path, profile);
            }
        }
        m_selectedPath = path;
        emit patchListSelectionChanged();
    } else if (kind == QLatin1String(profileFinderFixtureKind) && !entry->data(RecordRole).isNull()) {
        // No patchListSelectionChanged here: path and mode are unknown until the file has arrived,
        // and onCloudFileDownloadFinished emits it then.
        downloadProfile(entry);
    } else {
        // Reached by the mode rows of a downloaded profile, which carry the file's path, and by
        // brand and folder rows, which have none and so end with an empty path and -1.
        m_selectedPath = entry->data(PathRole).toString();
        if (kind == QLatin1String(profileFinderModeKind))
            m_selectedMode = entry->data(SearchRole).toInt();
        else if (!m_selectedPath.isEmpty() && !entry->hasChildren())
            m_selectedMode = 0;
        emit patchListSelectionChanged();
    }
    QTreeView::selectionChanged(selected, deselected);
}

// Locks the list until the answer comes, so the row that asked is still the current one then.
// Without a cloud helper it returns before locking, as nothing would unlock the list again.
void QtKvlProfileFinderList::downloadProfile(QStandardItem *entry)
{
    QtCloudHelper *cloud = QtCloudHelper::instance();
    if (!cloud)
        return;
    // Set before the request goes out, so that an answer or a failure always finds the flag and
    // enables the list again.
    m_downloading = true;
    setEnabled(false);
    cloud->downloadProfileAsync(entry->data(RecordRole).value<sFixtureLibraryInfo>());
}

// Completes the selection that downloadProfile left open. The modes are added to the current
// entry, and the same rule as for local files holds: fewer than two modes select mode 0, more wait
// for a pick.
void QtKvlProfileFinderList::onCloudFileDownloadFinished(const QString &, bool success)
{
    m_downloading = false;
    setEnabled(true);
    QtCloudHelper *cloud = QtCloudHelper::instance();
    if (!success || !cloud) {
        QDialogMessage::information(QCoreApplication::applicationName(), cloud ? cloud->lastError() : QString());
        emit cloudUpdateFinished();
        return;
    }
    const QString file = cloud->lastDownloadedFile();
    QStandardItem *entry = currentEntry();
    if (file.isEmpty() || !entry) {
        emit cloudUpdateFinished();
        return;
    }
    if (m_selectedPath.isEmpty())
        m_selectedPath = file;
    // The helper's file name is opened as it is, without the library path that local entries need
    // in front.
    const CFXLFixture profile(file, true);
    if (profile.modes.size() < 2) {
        entry->setToolTip(profileFinderChannelsTip(profile));
        m_selectedMode = 0;
    } else if (!entry->hasChildren()) {
        entry->setDragEnabled(true);
        appendModes(entry, file, profile);
    }
    emit cloudUpdateFinished();
    emit patchListSelectionChanged();
}

void QtKvlProfileFinderList::onCloudUpdateFinished(bool success)
{
    if (m_downloading) {
        // The client reports a failed profile request this way too.
        m_downloading = false;
        setEnabled(true);
    }
    if (success) {
        // Only a cloud source is rebuilt. With the local library or the project on show a reload
        // would throw away the user's selection for a list that is not visible.
        if (m_source == PublicCloudSource || m_source == UserCloudSource)
            reloadSource();
        emit cloudUpdateFinished();
        return;
    }
    if (!stopBusyIndicator())
        return;
    QtCloudHelper *cloud = QtCloudHelper::instance();
    QDialogMessage::information(QCoreApplication::applicationName(), cloud ? cloud->lastError() : QString());
    emit cloudUpdateFinished();
}

// True means that access is valid and the caller may load; nothing on screen has changed then.
// False means that the view has been dealt with here, by the waiting text while a reply is pending
// or else by the login panel.
bool QtKvlProfileFinderList::showsUserCloud()
{
    // The user's own list needs a signed-in user: until then the source
    // offers the sign-in, or says that it waits for it.
    QtKvlGoogleGateway *gateway = QtKvlGoogleGateway::instance();
    if (gateway && gateway->isAccessValid())
        return true;
    m_busy->setGeometry(rect());
    if (gateway && gateway->awaitingReply() && gateway->client()) {
        m_loginPanel->hide();
        m_busy->start(tr("Waiting for user to log in..."));
        return false;
    }
    if (!stopBusyIndicator())
        return false;
    m_loginPanel->show();
    viewport()->update();
    return false;
}

QString QtKvlProfileFinderList::signInFailureText()
{
    QtKvlGoogleGateway *gateway = QtKvlGoogleGateway::instance();
    QlcTarvenholtConnect *client = gateway ? gateway->client() : nullptr;
    if (!client)
        return tr("Signing in is not available in this installation") + QStringLiteral(".");
    // Asked before the general error, so that a refused certificate is reported in its own words.
    if (client->certificateRefused())
        return tr("The certificate of the sign-in service is not trusted") + QStringLiteral(".");
    return QlcTarvenholtConnect::errorString(client->lastError()) + QStringLiteral(".");
}

// Brings the login panel back before the message appears, so the user can try again afterwards.
void QtKvlProfileFinderList::onSignInFailed()
{
    if (!stopBusyIndicator())
        return;
    setModel(nullptr);
    m_loginPanel->show();
    QDialogMessage::information(QCoreApplication::applicationName(), signInFailureText());
}

void QtKvlProfileFinderList::onLogInClicked()
{
    m_loginPanel->hide();
    m_busy->setGeometry(rect());
    m_busy->start(tr("Waiting for user to log in..."));
    QtKvlGoogleGateway *gateway = QtKvlGoogleGateway::instance();
    if (!gateway)
        return;
    QString brand;
    auto *window = qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow());
    if (window && window->programHost())
        brand = window->programHost()->brandCode();
    gateway->setApplication(QCoreApplication::applicationName(), brand);
    // Connected before the request, so an early answer is not missed. This slot runs on each
    // click, and the unique connection keeps a second attempt from calling the handlers twice.
    connect(gateway, &QtKvlGoogleGateway::accessGranted, this, &QtKvlProfileFinderList::onSignInResult,
            Qt::UniqueConnection);
    connect(gateway, &QtKvlGoogleGateway::accessFailed, this, &QtKvlProfileFinderList::onSignInFailed,
            Qt::UniqueConnection);
    gateway->requestAccess(false);
    // Without a sign-in configuration nothing answers.
    if (!gateway->client())
        onSignInFailed();
}

// A grant may come while the gateway still awaits a reply; then the waiting text simply stays.
// With valid access only the list is requested, and the rows appear when onCloudUpdateFinished
// reloads the source.
void QtKvlProfileFinderList::onSignInResult()
{
    QtKvlGoogleGateway *gateway = QtKvlGoogleGateway::instance();
    if (gateway && gateway->awaitingReply()) {
        setModel(nullptr);
        m_busy->start(tr("Waiting for user to log in..."));
        return;
    }
    if (!stopBusyIndicator())
        return;
    setModel(nullptr);
    if (gateway && gateway->isAccessValid()) {
        if (QtCloudHelper *cloud = QtCloudHelper::instance())
            cloud->updateList(QtCloudHelper::UserList, false);
    } else {
        m_loginPanel->show();
    }
}

// Without a setting, only scheme and host of the default service address are used, not its path or
// port. A configured address is returned as it stands and judged by editorUrl.
QUrl QtKvlProfileFinderList::editorBase()
{
    // The program's settings file, where the cloud library's other settings are.
    QGlobalIni settings;
    const QUrl fallback(QString::fromLatin1(QtCloudServiceSettings::defaultBaseUrl));
    QUrl base(settings.value(QStringLiteral("CloudLibrary/editorUrl"), QString()).toString());
    if (base.isEmpty()) {
        base.setScheme(fallback.scheme());
        base.setHost(fallback.host());
    }
    return base;
}

// Returns an empty address as a refusal unless the base is valid, uses https and names a host, and
// the uid is not empty. With the base path "/lib/" and the uid "a/b" the path becomes
// "/lib/editor/a%2Fb/properties".
QUrl QtKvlProfileFinderList::editorUrl(const QUrl &base, const QString &uid)
{
    if (!base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty() || uid.isEmpty())
        return QUrl();
    QString path = base.path(QUrl::FullyEncoded);
    // Without this a base path ending in a slash would give "//editor".
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // The uid is one path segment whatever it holds.
    path += QStringLiteral("/editor/") + QString::fromLatin1(QUrl::toPercentEncoding(uid))
            + QStringLiteral("/properties");
    QUrl url(base);
    url.setQuery(QString());
    url.setFragment(QString());
    // The path is already percent-encoded, and strict mode takes it so. Decoded mode would encode
    // the percent sign again and turn "%2F" into "%252F".
    url.setPath(path, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

void QtKvlProfileFinderList::openProfileEditor()
{
    QStandardItem *entry = currentEntry();
    if (!entry)
        return;
    // A row without a record yields a default record with an empty uid, and the method ends
    // quietly.
    const QString uid = entry->data(RecordRole).value<sFixtureLibraryInfo>().sUid;
    if (uid.isEmpty())
        return;
    const QUrl url = editorUrl(editorBase(), uid);
    // Only an https address is opened: another one in the settings is
    // refused with words that name the setting.
    if (!url.isValid()) {
        QDialogMessage::information(QCoreApplication::applicationName(),
                                    tr("The address of the online profile editor (setting \"CloudLibrary/editorUrl\") "
                                       "is not an https address: the profile is not opened."));
        return;
    }
    QDesktopServices::openUrl(url);
}

// Offered only where rows carry cloud records, and only on profile rows, not on brands, folders or
// modes.
void QtKvlProfileFinderList::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_source != PublicCloudSource && !(m_source == UserCloudSource && isSignedIn()))
        return;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid() || index.data(KindRole).toString() != QLatin1String(profileFinderFixtureKind))
        return;
    // openProfileEditor works on the current row, so the clicked one has to become current first.
    // If it was not selected before, this also runs selectionChanged and with it the download of
    // the profile.
    setCurrentIndex(index);
    QMenu menu(this);
    QAction *edit = menu.addAction(tr("Edit profile online..."));
    connect(edit, &QAction::triggered, this, &QtKvlProfileFinderList::openProfileEditor);
    menu.exec(event->globalPos());
}

void QtKvlProfileFinderList::keyPressEvent(QKeyEvent *event)
{
    // Enter on a row is reported by the signal alone and does not reach the tree view. With no
    // current row the key is handled as usual.
    if ((event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) && currentIndex().isValid()) {
        emit enterKeyPressed();
        return;
    }
    QTreeView::keyPressEvent(event);
}

// Only a profile without mode rows or a mode row reaches the base class, which emits
// doubleClicked. Elsewhere the double click just opens or closes the current row, so a brand, a
// folder or a profile with listed modes is not taken as a final choice.
void QtKvlProfileFinderList::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    const QString kind = index.data(KindRole).toString();
    // On empty space the kind is an empty string, so the model is not asked at all; it may be null
    // at that moment.
    const bool leaf = kind == QLatin1String(profileFinderFixtureKind) && !model()->hasChildren(index);
    if (leaf || kind == QLatin1String(profileFinderModeKind)) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    if (currentIndex().isValid())
        setExpanded(currentIndex(), !isExpanded(currentIndex()));
}

// Puts the address of a profile held by the show into the drag data. Without a selected path the
// drag carries no data, so dragEnterEvent turns it away.
void QtKvlProfileFinderList::startDrag(Qt::DropActions)
{
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    if (m_selectedPath.isEmpty()) {
        drag->setMimeData(data);
        drag->exec(Qt::IgnoreAction);
        return;
    }
    QStandardItem *entry = currentEntry();
    // The mode is the row's position under its profile: "Mode 3" is row 2 and gives 2. A profile
    // row, whose parent is a folder, a brand or nothing, gives 0.
    const int mode = entry && profileFinderKind(entry->parent()) == QLatin1String(profileFinderFixtureKind)
                         ? entry->row()
                         : 0;
    CShow *show = CShow::currentShow();
    CFXLFixture *profile = show ? show->getFXLFixture(QDir::fromNativeSeparators(m_selectedPath), quint8(mode))
                                : nullptr;
    // A drag that is never executed has to be deleted by hand. The data is deleted separately
    // because it passes to the drag only with setMimeData.
    if (!profile) {
        delete data;
        delete drag;
        return;
    }
    const quintptr address = reinterpret_cast<quintptr>(profile);
    // The bytes are the pointer value itself, 8 of them on a 64-bit system, and mean something
    // only inside this process.
    data->setData(dragKey(), QByteArray(reinterpret_cast<const char *>(&address), sizeof(address)));
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

CFXLFixture *QtKvlProfileFinderList::droppedProfile(const QDropEvent *event)
{
    return event ? droppedProfile(event->mimeData(), event->source()) : nullptr;
}

// Gives the dragged profile or null. The source has to be a list of this class; a drag from
// another program has no source object and is refused, even if it uses the same format.
CFXLFixture *QtKvlProfileFinderList::droppedProfile(const QMimeData *data, const QObject *source)
{
    if (!data || !qobject_cast<const QtKvlProfileFinderList *>(source))
        return nullptr;
    const QByteArray bytes = data->data(dragKey());
    quintptr address = 0;
    // The size must match exactly before the copy below, which reads that many bytes.
    if (bytes.size() != int(sizeof(address)))
        return nullptr;
    memcpy(&address, bytes.constData(), sizeof(address));
    CShow *show = CShow::currentShow();
    if (!show)
        return nullptr;
    // Only a profile the show holds: the bytes are never trusted alone.
    for (CFXLFixture *profile : show->getProfileCache()) {
        // The address is only compared and not followed, so a profile that left the cache during
        // the drag gives null.
        if (reinterpret_cast<quintptr>(profile) == address)
            return profile;
    }
    return nullptr;
}

// Looks at the format alone; whether the data leads to a profile is settled on the drop by
// droppedProfile.
void QtKvlProfileFinderList::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(dragKey()))
        event->accept();
    else
        event->ignore();
}

void QtKvlProfileFinderList::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // The indicator is in no layout, so it has to follow the size of the list by hand.
    m_busy->setGeometry(rect());
}
