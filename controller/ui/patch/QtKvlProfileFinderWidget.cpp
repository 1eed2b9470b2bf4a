/*
 * Puts the profile finder together from a tool bar, a column of source buttons and the profile
 * tree, and routes signals between them. The tree holds the source, the selection and the loading
 * state; the widget follows them and disables its search, import and source controls while a load
 * runs. A selection in the tree is turned into a profile of the current show and sent on. An
 * import checks and copies files, has the tree reload, and keeps the file to select in
 * m_pendingSelection until that reload has ended, because the new entries are not in the tree
 * before then.
 */
#include "QtKvlProfileFinderWidget.h"

#include "CFXLFixture.h"
#include "CFXLProfileFile.h"
#include "CShow.h"
#include "QBusyIndicator.h"
#include "QControlSearchBox.h"
#include "QDialogMessage.h"
#include "QImageButton.h"
#include "QKvlApplication.h"
#include "QKvlStyle.h"
#include "QSortFixtureProxyModel.h"
#include "QtFXL.h"
#include "QtKvlGoogleGateway.h"
#include "QtKvlProfileFinderList.h"
#include "sFixtureLibraryInfo.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QSaveFile>
#include <QStandardItem>
#include <QStyleOption>
#include <QVBoxLayout>

QtKvlProfileFinderWidget::QtKvlProfileFinderWidget(QWidget *parent)
    : QWidget(parent)
{
    // Registered with Qt's meta-type system so that values of this type can travel through queued
    // signal connections.
    qRegisterMetaType<sFixtureLibraryInfo>("RemoteFXLInfo");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const int five = int(QKvlStyle::scaledValue(5));
    const QSize sixteen(int(QKvlStyle::scaledValue(16)), int(QKvlStyle::scaledValue(16)));

    auto *toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("StandardToolBar"));
    auto *bar = new QHBoxLayout(toolBar);
    bar->setContentsMargins(five, five, five, five);
    bar->setSpacing(five);
    m_search = new QControlSearchBox(toolBar);
    m_search->setPlaceholderText(tr("Search for fixtures"));
    m_refresh = new QImageButton(109, toolBar);
    m_refresh->setFixedSize(sixteen);
    m_refresh->setIconSize(sixteen);
    m_refresh->setCheckable(false);
    m_refresh->setToolTip(tr("Refresh the library"));
    // Disabled until the list reports cloudUpdateFinished; onLoadingChanged leaves this button
    // alone.
    m_refresh->setEnabled(false);
    m_import = new QImageButton(108, toolBar);
    m_import->setFixedSize(sixteen);
    m_import->setIconSize(sixteen);
    m_import->setCheckable(false);
    m_import->setToolTip(tr("Import a fixture file from your disk"));
    bar->addWidget(m_search);
    bar->addWidget(m_refresh);
    bar->addWidget(m_import);
    layout->addWidget(toolBar);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The list first: it starts reading the local library now.
    m_list = new QtKvlProfileFinderList(this);
    auto *column = new QVBoxLayout;
    const int ten = int(QKvlStyle::scaledValue(10));
    column->setContentsMargins(ten, ten, ten, ten);
    column->setSpacing(ten);
    m_sources = new QButtonGroup(this);
    m_sources->setExclusive(true);
    // The user's own cloud list is where the user signs in: it is always
    // offered.
    const struct
    {
        int glyph;
        const char *tip;
        int id;
        bool shown;
    } sources[] = {
        {107, QT_TR_NOOP("Display your local fixtures"), 0, true},
        {106, QT_TR_NOOP("Display the public cloud fixtures"), 1, true},
        {105, QT_TR_NOOP("Display your user cloud fixtures"), 2, true},
        {104, QT_TR_NOOP("Display your project fixtures"), 3, true},
    };
    // The table only marks the tips for translation, tr() translates them here. The ids equal the
    // list's Source values, so a button id can go straight into setSource() and source() finds the
    // button again.
    for (const auto &source : sources) {
        auto *button = new QImageButton(source.glyph, this);
        button->setCheckable(true);
        button->setFixedSize(sixteen);
        button->setIconSize(sixteen);
        button->setToolTip(tr(source.tip));
        button->setVisible(source.shown);
        m_sources->addButton(button, source.id);
        column->addWidget(button);
    }
    column->addStretch();
    body->addLayout(column);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("VLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    body->addWidget(line);
    body->addWidget(m_list, 1);
    layout->addLayout(body, 1);
    // With no source set yet source() is -1, no button has that id and none is pressed.
    if (QAbstractButton *current = m_sources->button(m_list->source()))
        current->setChecked(true);

    connect(m_search, &QLineEdit::textChanged, m_list, &QtKvlProfileFinderList::onSearch);
    connect(m_list, &QtKvlProfileFinderList::patchListSelectionChanged, this,
            &QtKvlProfileFinderWidget::onPatchListSelectionChanged);
    // The index carried by doubleClicked is dropped, so a double click and the Enter key end in
    // the same slot.
    connect(m_list, &QAbstractItemView::doubleClicked, this, &QtKvlProfileFinderWidget::onTreeFixtureDoubleClick);
    connect(m_list, &QtKvlProfileFinderList::enterKeyPressed, this, &QtKvlProfileFinderWidget::onTreeFixtureDoubleClick);
    connect(m_list, &QtKvlProfileFinderList::cloudUpdateFinished, this,
            &QtKvlProfileFinderWidget::onFixtureListCloudUpdateFinished);
    connect(m_list, &QtKvlProfileFinderList::loadingChanged, this, &QtKvlProfileFinderWidget::onLoadingChanged);
    connect(m_refresh, &QAbstractButton::clicked, this, &QtKvlProfileFinderWidget::onRefreshClicked);
    connect(m_import, &QAbstractButton::clicked, this, &QtKvlProfileFinderWidget::onImportClicked);
    // idClicked comes from user clicks only, so setChecked() below does not run this again. The
    // exclusive group has already pressed the new button by now, which is why a refusal has to
    // move the press back.
    connect(m_sources, &QButtonGroup::idClicked, this, [this](int id) {
        if (!m_list->setSource(id)) {
            // Refused while a load runs: the button of the shown source stays down.
            if (QAbstractButton *shown = m_sources->button(m_list->source()))
                shown->setChecked(true);
        }
    });
    // A loadingChanged sent while the list was being constructed came before the connection above,
    // so the state is fetched once by hand.
    onLoadingChanged(m_list->isLoading());
}

QImageButton *QtKvlProfileFinderWidget::sourceButton(int source) const
{
    // An id without a button gives null, which qobject_cast passes through.
    return qobject_cast<QImageButton *>(m_sources->button(source));
}

void QtKvlProfileFinderWidget::onLoadingChanged(bool loading)
{
    // While the library is read the search and the sources wait.
    m_search->setEnabled(!loading);
    m_import->setEnabled(!loading);
    for (QAbstractButton *button : m_sources->buttons())
        button->setEnabled(!loading);
    // The path is copied and cleared before it is used, so a further loadingChanged(false) cannot
    // select the same file again.
    if (!loading && !m_pendingSelection.isEmpty()) {
        const QString file = m_pendingSelection;
        m_pendingSelection.clear();
        selectImported(file);
    }
}

void QtKvlProfileFinderWidget::setSearchText(const QString &text)
{
    {
        // Blocking the box keeps textChanged from reaching onSearch(), which is called once at the
        // end instead. Other receivers of the box's signals hear nothing either, so the two icons
        // are set by hand: "par" shows the clear button, an empty text the magnifier.
        const QSignalBlocker blocker(m_search);
        m_search->setText(text);
        m_search->clearButton()->setVisible(!text.isEmpty());
        m_search->magnifier()->setVisible(text.isEmpty());
    }
    m_list->onSearch(text);
}

QString QtKvlProfileFinderWidget::selectedPath() const
{
    return m_list->selectedPath();
}

int QtKvlProfileFinderWidget::selectedMode() const
{
    return m_list->selectedMode();
}

void QtKvlProfileFinderWidget::onTreeFixtureDoubleClick()
{
    emit fixtureDoubleClicked();
}

void QtKvlProfileFinderWidget::onFixtureListCloudUpdateFinished()
{
    m_refresh->setEnabled(true);
}

void QtKvlProfileFinderWidget::onRefreshClicked()
{
    // Disabled before the reload, so that a cloudUpdateFinished sent from within reloadSource()
    // still leaves the button enabled.
    m_refresh->setEnabled(false);
    m_list->reloadSource();
}

// Sends null when nothing is current or the entry has no path, so receivers have to cope with
// null.
void QtKvlProfileFinderWidget::onPatchListSelectionChanged()
{
    if (!m_list->currentIndex().isValid()) {
        emit profileSelectionChanged(nullptr);
        return;
    }
    QString path = QDir::toNativeSeparators(m_list->selectedPath());
    if (path.isEmpty()) {
        emit profileSelectionChanged(nullptr);
        return;
    }
    const QModelIndex current = m_list->currentIndex();
    // A mode sits below an entry of kind "fixture" and keeps its number in SearchRole. For a
    // profile that role holds search text, so mode 0 is taken: the mode entry numbered 3 asks for
    // mode 3, its profile entry for mode 0.
    const int mode = current.parent().data(QtKvlProfileFinderList::KindRole).toString() == QLatin1String("fixture")
                         ? current.data(QtKvlProfileFinderList::SearchRole).toInt()
                         : 0;
    // Paths of library files are relative to the library: "/lib/" and "Brand/Spot.fxl2" give
    // "/lib/Brand/Spot.fxl2". The strings are simply joined, so the library path has to end in a
    // separator. If no such file exists the path goes on as it was.
    const QString full = QtFXL::getLibraryPath() + QDir::fromNativeSeparators(path);
    if (QFileInfo(full).isFile())
        path = full;
    CShow *show = CShow::currentShow();
    // qMax() keeps a negative mode from wrapping in the cast, where -1 would become 255.
    emit profileSelectionChanged(show ? show->getFXLFixture(QDir::fromNativeSeparators(path), quint8(qMax(0, mode)))
                                      : nullptr);
}

void QtKvlProfileFinderWidget::onImportClicked()
{
    auto *dialog = new QFileDialog(QKvlApplication::mainWindow(), tr("Import fixture files"), QDir::homePath(),
                                   tr("Fixture Files") + QStringLiteral(" (*.fxl2)"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setModal(true);
    if (dialog->exec() == QDialog::Accepted)
        importFiles(dialog->selectedFiles());
    // The main window is the dialog's parent and would otherwise keep each used dialog until it is
    // destroyed itself.
    dialog->deleteLater();
}

// Tests the source first and touches the target last, so a rejected file changes nothing in the
// library. Each failure writes a text to error, which must not be null.
bool QtKvlProfileFinderWidget::importFile(const QString &source, const QString &target, QString *error)
{
    const QFileInfo info(source);
    // The size is tested before reading, so an oversized file is never loaded into memory. A file
    // of exactly 16777216 bytes still passes.
    if (!info.isFile() || info.size() > MaxImportSize) {
        *error = tr("The file is not a fixture file or is too large.");
        return false;
    }
    QByteArray bytes;
    if (!CFXLProfileFile::readFile(source, bytes, error))
        return false;
    // Only what reads as a profile goes into the library.
    {
        const CFXLFixture probe(source, true);
        if (!probe.isValid()) {
            *error = probe.errorString().isEmpty() ? tr("The file is not a fixture file.") : probe.errorString();
            return false;
        }
    }
    // The conditions stop at the first failure, so commit() runs only after a complete write.
    // Without it QSaveFile discards its temporary file and an existing target keeps its content.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Each file is handled on its own: a failed or declined one is skipped and not counted, so three
// files with one declined give 2. If none was copied there is no reload.
int QtKvlProfileFinderWidget::importFiles(const QStringList &files)
{
    const QString library = QtFXL::getLibraryPath();
    int copied = 0;
    for (const QString &source : files) {
        const QString folder = library + QStringLiteral("_imported");
        if (!QDir().mkpath(folder)) {
            QDialogMessage::information(tr("An error occurred"), tr("Unable to import selected file ") + source);
            continue;
        }
        // Only the file name is kept, so equally named files from different folders meet at one
        // target and the second one raises the overwrite question.
        const QString target = folder + QLatin1Char('/') + QFileInfo(source).fileName();
        const QFileInfo targetInfo(target);
        if (targetInfo.exists()) {
            // A file imported onto itself stays as it is.
            if (targetInfo.canonicalFilePath() == QFileInfo(source).canonicalFilePath())
                continue;
            if (!QDialogMessage::question(tr("Import Fixture"),
                                          tr("A fixture file with the same name already exists.\nWould you like to "
                                             "overwrite it ?")))
                continue;
        }
        QString error;
        if (!importFile(source, target, &error)) {
            QDialogMessage::information(tr("An error occurred"), tr("Unable to import selected file ") + source);
            continue;
        }
        ++copied;
    }
    if (copied == 0)
        return 0;
    if (m_list->source() == QtKvlProfileFinderList::LocalSource)
        m_list->busyIndicator()->start(tr("Update Local Library..."));
    // Set before the reload, because loadingChanged(false) may arrive while reloadSource() is
    // still running.
    m_pendingSelection = files.first();
    // If the reload was refused, or no load is running once it returns, no later signal can be
    // counted on. The indicator is then stopped and onLoadingChanged() called by hand; it does
    // nothing more if the pending file was already used.
    if (!m_list->reloadSource() || !m_list->isLoading()) {
        if (m_list->source() == QtKvlProfileFinderList::LocalSource)
            m_list->busyIndicator()->stop();
        onLoadingChanged(m_list->isLoading());
    }
    return copied;
}

void QtKvlProfileFinderWidget::selectImported(const QString &file)
{
    // Imported files show up in the local tree only. With another source shown the request is
    // dropped, as the caller has already cleared it.
    if (m_list->source() != QtKvlProfileFinderList::LocalSource)
        return;
    // Only the last suffix is cut off, so "Spot.v2.fxl2" is looked up as "Spot.v2". The entry's
    // text has to match that, apart from case.
    const QString name = QFileInfo(file).completeBaseName();
    // The end of the top level is found by localTopEntry() returning null, not by a row count.
    for (int row = 0;; ++row) {
        QStandardItem *top = m_list->localTopEntry(row);
        if (!top)
            return;
        if (top->text().compare(QLatin1String("_imported"), Qt::CaseInsensitive) != 0)
            continue;
        for (int child = 0; child < top->rowCount(); ++child) {
            QStandardItem *entry = top->child(child);
            if (entry->text().compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const QModelIndex index = m_list->mapLocalEntry(entry);
            m_list->setCurrentIndex(index);
            // The row is selected explicitly, since what setCurrentIndex() selects depends on the
            // view's selection mode.
            m_list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            m_list->scrollTo(index);
            return;
        }
        return;
    }
}

// A direct QWidget subclass does not draw a style sheet background by itself; drawing PE_Widget
// through the style does it.
void QtKvlProfileFinderWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
