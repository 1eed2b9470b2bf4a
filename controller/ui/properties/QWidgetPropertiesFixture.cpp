/*
 * Shows and edits the common properties of one or more selected plan fixtures. updateProperties()
 * compares the selection with its first fixture and fills the editors, marking a differing value
 * with a dash, an empty field, no combo choice or "Different". An edit goes from its slot through
 * editParams(), which gathers the altered parameter records into one undo command; zone moves and
 * profile swaps use commands of their own. The fixture pointers can go stale after an undo, so
 * dropStaleFixtures() runs before they are used. Editors are disconnected while they are filled,
 * so a refresh never counts as an edit.
 */
#include "QWidgetPropertiesFixture.h"

#include "CArea.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CShowArchi.h"
#include "CTrovaPro2DmxFixture.h"
#include "ChangeFixtureAreaCommand.h"
#include "ChangeFixtureParamCommand.h"
#include "PropertiesShowLookup.h"
#include "QClearableButton.h"
#include "QFixtureView.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesListItem.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlWord.h"
#include "KvlUndoStack.h"
#include "QDialogAddLedStrip.h"
#include "QDialogAddMatrix.h"
#include "QtKvlProfileFinderDialog.h"
#include "SwapTP2FixtureCommand.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace {

QString fixturePanelTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text));
}

// One runner is shared by all panels. It stays empty until setDialogRunner() sets it, and the
// profile swap then falls back to the dialog's own exec(). Being a function-local static, it is
// built at the first call, whatever the start-up order.
QWidgetPropertiesFixture::DialogRunner &fixturePanelRunner()
{
    static QWidgetPropertiesFixture::DialogRunner runner;
    return runner;
}

// Shape values in combo order.
constexpr int FIXTURE_PANEL_SHAPES[] = {1, 0, 2};

} // namespace

// With no fixture left after the nulls are removed, the constructor returns before making any
// editor. m_name then tells the other methods whether the editors exist, so it must stay among the
// first things made here.
QWidgetPropertiesFixture::QWidgetPropertiesFixture(const QList<CFixture *> &fixtures, QWidgetPropertiesView *dock)
    : QWidgetProperties(dock)
    , m_dock(dock)
    , m_fixtures(fixtures)
{
    m_fixtures.removeAll(nullptr);
    if (m_fixtures.isEmpty())
        return;
    QTrovaPro2MainWindow *window = dock ? dock->mainWindow() : nullptr;
    // Read once, at construction: position, size and shape can be edited only if the plan builder
    // tab is current at that moment. Without a dock or window they stay disabled.
    const bool builder = window && window->isPlanBuilderTab();

    m_name = new QLineEdit(this);
    addItem(fixturePanelTr("Name"), m_name);
    m_zone = new QKvlComboBox(this);
    addItem(fixturePanelTr("Zone"), m_zone);
    m_x = new QLineEdit(this);
    m_x->setObjectName(QStringLiteral("PositionX"));
    addItem(fixturePanelTr("Position X"), m_x);
    m_x->setEnabled(builder);
    m_y = new QLineEdit(this);
    addItem(fixturePanelTr("Position Y"), m_y);
    m_y->setEnabled(builder);
    m_size = new QKvlComboBox(this);
    m_size->addItems({QStringLiteral("XS"), QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"),
                      QStringLiteral("XL"), QStringLiteral("XXL")});
    addItem(fixturePanelTr("Size"), m_size);
    m_size->setEnabled(builder);
    m_shape = new QKvlComboBox(this);
    m_shape->addItems({fixturePanelTr("Square"), fixturePanelTr("Round"), fixturePanelTr("Rectangle")});
    addItem(fixturePanelTr("Shape"), m_shape);
    m_shape->setEnabled(builder);

    auto *pathHolder = new QWidget(this);
    auto *pathLayout = new QHBoxLayout(pathHolder);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    pathLayout->setSpacing(int(QKvlStyle::scaledValue(10)));
    m_profile = new QLineEdit(pathHolder);
    m_profile->setReadOnly(true);
    m_swap = new QImageButton(142, pathHolder, false);
    m_swap->setCheckable(false);
    // Without a glyph for this button it would have no visible face, so it gets a text instead.
    if (QKvlStyle::instance() && QKvlStyle::instance()->glyphResource(142).isEmpty())
        m_swap->setText(QStringLiteral("..."));
    pathLayout->addWidget(m_profile, 1);
    pathLayout->addWidget(m_swap);
    // The row is kept because updateProperties() hides it as a whole, label included, for DALI
    // gear and relays.
    m_profileRow = addItem(fixturePanelTr("FXL Path"), pathHolder);
    m_profileRow->setInfo(fixturePanelTr("This is the path to the FXL profile of your fixture") + QStringLiteral("."));

    m_address = new QClearableButton(this);
    m_address->setObjectName(QStringLiteral("QClickableLabel"));
    addItem(fixturePanelTr("Address"), m_address);
    m_count = new QLabel(this);
    addItem(fixturePanelTr("Number of fixtures"), m_count);
    // Connecting first is harmless: updateProperties() disconnects the editors before filling them
    // and connects them again at its end, which leaves one connection for each.
    connectEditors();
    updateProperties();
}

bool QWidgetPropertiesFixture::isDali(const CFixture *fixture)
{
    return fixture && fixture->getKind() == 1;
}

bool QWidgetPropertiesFixture::isRelay(const CFixture *fixture)
{
    // The cast gives null for a null pointer as well as for another fixture class, so both answer
    // false.
    auto *dmx = dynamic_cast<const CTrovaPro2DmxFixture *>(fixture);
    return dmx && dmx->isRelay();
}

// Must be paired with disconnectEditors(). A second call without it would connect each slot twice,
// and one edit would then run its slot twice.
void QWidgetPropertiesFixture::connectEditors()
{
    if (!m_name)
        return;
    connect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesFixture::onNameEdited);
    connect(m_x, &QLineEdit::editingFinished, this, &QWidgetPropertiesFixture::onXPosEdited);
    connect(m_y, &QLineEdit::editingFinished, this, &QWidgetPropertiesFixture::onYPosEdited);
    connect(m_size, qOverload<int>(&QKvlComboBox::currentIndexChanged), this,
            &QWidgetPropertiesFixture::onSizeIndexChanged);
    connect(m_shape, qOverload<int>(&QKvlComboBox::currentIndexChanged), this,
            &QWidgetPropertiesFixture::onShapeIndexChanged);
    connect(m_address->labelButton(), &QPushButton::clicked, this, &QWidgetPropertiesFixture::onDMXEdited);
    connect(m_zone, qOverload<int>(&QKvlComboBox::currentIndexChanged), this,
            &QWidgetPropertiesFixture::onAreaIndexChanged);
    connect(m_swap, &QImageButton::clicked, this, &QWidgetPropertiesFixture::onProfileSwapClicked);
}

void QWidgetPropertiesFixture::disconnectEditors()
{
    if (!m_name)
        return;
    // Cuts every connection from these editors to this panel, and leaves those to other receivers.
    // An editor added to connectEditors() must be added here too. The address is listed by its
    // inner label button, since that is the sender of the click.
    for (QObject *editor : {static_cast<QObject *>(m_name), static_cast<QObject *>(m_x),
                            static_cast<QObject *>(m_y), static_cast<QObject *>(m_size),
                            static_cast<QObject *>(m_shape), static_cast<QObject *>(m_address->labelButton()),
                            static_cast<QObject *>(m_zone), static_cast<QObject *>(m_swap)})
        disconnect(editor, nullptr, this, nullptr);
}

void QWidgetPropertiesFixture::dropStaleFixtures()
{
    // A fixture an undo took out of the patch (or out of its zone) drops out.
    for (int i = m_fixtures.size() - 1; i >= 0; --i) {
        CFixture *fixture = m_fixtures.at(i);
        // The pointer is looked up before it is dereferenced, because a fixture that left the
        // patch may no longer be valid.
        if (!PropertiesShowLookup::containsFixture(fixture)) {
            m_fixtures.removeAt(i);
            continue;
        }
        // DALI gear is kept on the patch test alone; the zone test below does not apply to it.
        if (isDali(fixture))
            continue;
        CArea *area = fixture->getArea();
        // The zone too is looked up in the show before it is asked for its fixtures.
        if (!area || !PropertiesShowLookup::containsArea(area) || !area->containsFixture(fixture))
            m_fixtures.removeAt(i);
    }
}

// Takes the values updateProperties() derives: positive for a common value, 0 for none, -1 for
// differing ones. Address 5 on bus 2 gives "2:5", or "2:4" for DALI, whose addresses are shown
// from 0. A 0 in either value wins over a -1 in the other.
QString QWidgetPropertiesFixture::addressText(int address, int bus, bool dali)
{
    if (address >= 1 && bus >= 1)
        return QStringLiteral("%1:%2").arg(bus).arg(dali ? address - 1 : address);
    if (address == 0 || bus == 0)
        return fixturePanelTr("None set");
    return fixturePanelTr("Different");
}

void QWidgetPropertiesFixture::updateProperties()
{
    if (!m_name)
        return;
    dropStaleFixtures();
    if (m_fixtures.isEmpty())
        return;
    m_count->setText(QString::number(m_fixtures.size()));
    CFixture *first = m_fixtures.first();
    const CFixtureParams reference = first->getParams();
    QString name = reference.name;
    QString path = isDali(first) || !first->getFXLFixture() ? QString() : first->getFXLFixture()->fileName;
    const CFixtureAddr *firstAddress = first->getAddress();
    // A fixture without an address record counts as address 0 on bus 0, which reads "None set".
    int address = firstAddress ? int(firstAddress->getAddress()) : 0;
    int bus = firstAddress ? int(firstAddress->getUniverse()) : 0;
    bool zoneEditable = !isDali(first);
    const bool profileShown = !isDali(first) && !isRelay(first);
    bool sameX = true;
    bool sameY = true;
    bool sameZone = true;
    int shape = int(reference.shape);
    // The first fixture is the reference, so the loop starts at the second. The markers "-" and -1
    // stick: once set, no later fixture can turn them back into a common value.
    for (int i = 1; i < m_fixtures.size(); ++i) {
        CFixture *fixture = m_fixtures.at(i);
        const CFixtureParams params = fixture->getParams();
        // A single DALI fixture in the selection is enough to lock the zone combo.
        if (isDali(fixture))
            zoneEditable = false;
        if (fixture->getName() != reference.name)
            name = QStringLiteral("-");
        if (params.position.x() != reference.position.x())
            sameX = false;
        if (params.position.y() != reference.position.y())
            sameY = false;
        if (int(params.shape) != int(reference.shape))
            shape = -1;
        const QString otherPath = fixture->getFXLFixture() ? fixture->getFXLFixture()->fileName : QString();
        if (otherPath != path)
            path = QStringLiteral("-");
        const CFixtureAddr *other = fixture->getAddress();
        if (!other || int(other->getAddress()) != address)
            address = -1;
        if (!other || int(other->getUniverse()) != bus)
            bus = -1;
        if (fixture->getArea() != first->getArea())
            sameZone = false;
    }

    // Clearing, filling and setting the combos below emits currentIndexChanged, which would
    // otherwise run the edit slots and push undo steps from a mere refresh.
    disconnectEditors();
    // setText() also resets the modified flag, by which onNameEdited() tells a typed name from a
    // shown one.
    m_name->setText(name);
    m_x->setText(sameX ? QStringLiteral("%1").arg(reference.position.x()) : QString());
    m_y->setText(sameY ? QStringLiteral("%1").arg(reference.position.y()) : QString());
    // The six entries stand for sizes 10 to 60. Size 30 gives index 2, "M"; a size such as 35 or
    // 70 matches no entry and leaves the combo without a choice.
    const int sizeIndex = int(reference.size) / 10 - 1;
    m_size->setCurrentIndex(int(reference.size) % 10 == 0 && sizeIndex >= 0 && sizeIndex < 6 ? sizeIndex : -1);
    // Finds the combo position of the stored value: shape 0 is at index 1, "Round". The -1 of
    // differing shapes matches nothing, so no entry is chosen.
    int shapeIndex = -1;
    for (int i = 0; i < 3; ++i) {
        if (FIXTURE_PANEL_SHAPES[i] == shape)
            shapeIndex = i;
    }
    m_shape->setCurrentIndex(shapeIndex);
    m_zone->clear();
    CShowArchi *show = PropertiesShowLookup::show();
    if (zoneEditable && show) {
        m_zone->setEnabled(true);
        // Zones are added in the show's order, so a combo index is also the zone's index;
        // onAreaIndexChanged() relies on this.
        for (int i = 0; i < show->getNumberOfAreas(); ++i)
            m_zone->addItem(show->getArea(i)->getName());
        m_zone->setCurrentIndex(sameZone ? show->indexOfArea(first->getArea()) : -1);
    } else {
        m_zone->setEnabled(false);
    }
    m_profile->setText(path);
    m_profileRow->setVisible(profileShown);
    const QString text = addressText(address, bus, isDali(first));
    m_address->setTexts(text, text);
    m_address->setFilled(false);
    connectEditors();
}

// Calls change for each fixture with a copy of its parameters; it alters the copy and returns
// true, or returns false if the fixture already has the value. Only altered fixtures enter the
// command, so one edit of many fixtures is one undo step. withOutputs also refreshes the views
// outside the plan that are affected, as for a name.
template <class Change>
void QWidgetPropertiesFixture::editParams(QWidget *editor, Change change, bool withOutputs)
{
    dropStaleFixtures();
    if (m_fixtures.isEmpty())
        return;
    // Keeps the editor silent until this method returns, so the refresh caused by the push cannot
    // start the same edit again.
    QSignalBlocker blocker(editor);
    QList<CFixture *> changed;
    QList<CFixtureParams> records;
    for (CFixture *fixture : qAsConst(m_fixtures)) {
        CFixtureParams params = fixture->getParams();
        if (change(fixture, params)) {
            changed.append(fixture);
            records.append(params);
        }
    }
    // Nothing differs, so no undo step is made; the refresh puts the normal text back into the
    // editor.
    if (changed.isEmpty()) {
        updateProperties();
        return;
    }
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    auto *command = new ChangeFixtureParamCommand(changed, records, nullptr, window ? window->fixtureView() : nullptr);
    QList<QObject *> views{m_dock};
    if (withOutputs && window) {
        views.append(window->triggerTabView());
        // The DALI scene editor names the gear its blocks play to.
        if (std::any_of(changed.cbegin(), changed.cend(), [](CFixture *fixture) { return isDali(fixture); }))
            views.append(window->daliWidget());
    }
    pushAndRefresh(command, views);
}

void QWidgetPropertiesFixture::onNameEdited()
{
    const QString text = m_name->text();
    const QString name = simplifiedName(text);
    // With several fixtures a "-" (they differ) that was not edited renames
    // nobody; an empty name renames nobody either.
    if (name.isEmpty() || !m_name->isModified()) {
        updateProperties();
        return;
    }
    // Cleared before the push, so that a further editingFinished, such as the focus loss after
    // Return, does not apply the name again.
    m_name->setModified(false);
    editParams(m_name, [name](CFixture *fixture, CFixtureParams &params) {
        if (fixture->getName() == name)
            return false;
        params.name = name;
        return true;
    }, true);
}

// Sets the horizontal position alone: entering 30 for fixtures at (10, 5) and (20, 7) puts them at
// (30, 5) and (30, 7). Only whole numbers are taken; "12.5" is refused and the old value shown
// again.
void QWidgetPropertiesFixture::onXPosEdited()
{
    bool ok = false;
    const int x = m_x->text().trimmed().toInt(&ok);
    // An empty or non-numeric field moves nothing.
    if (!ok) {
        updateProperties();
        return;
    }
    editParams(m_x, [x](CFixture *, CFixtureParams &params) {
        if (params.position.x() == x)
            return false;
        params.position.setX(x);
        return true;
    }, false);
}

void QWidgetPropertiesFixture::onYPosEdited()
{
    bool ok = false;
    const int y = m_y->text().trimmed().toInt(&ok);
    if (!ok) {
        updateProperties();
        return;
    }
    editParams(m_y, [y](CFixture *, CFixtureParams &params) {
        if (params.position.y() == y)
            return false;
        params.position.setY(y);
        return true;
    }, false);
}

void QWidgetPropertiesFixture::onSizeIndexChanged(int index)
{
    // The reverse of the index computed in updateProperties(): index 2, "M", gives size 30.
    const quint32 size = index >= 0 ? quint32(10 * (index + 1)) : 0;
    editParams(m_size, [size](CFixture *, CFixtureParams &params) {
        if (params.size == size)
            return false;
        params.size = size;
        return true;
    }, false);
}

void QWidgetPropertiesFixture::onShapeIndexChanged(int index)
{
    // The reverse of FIXTURE_PANEL_SHAPES: index 0 gives 1, index 1 gives 0 and index 2 gives 2.
    // Table, combo texts and this line must change together.
    const quint32 shape = index == 0 ? 1 : index == 1 ? 0 : 2;
    editParams(m_shape, [shape](CFixture *, CFixtureParams &params) {
        if (params.shape == shape)
            return false;
        params.shape = shape;
        return true;
    }, false);
}

// Moves the fixtures that are not yet in the chosen zone, as one command; those already there are
// left out of it. If all are there, the panel is only refreshed.
void QWidgetPropertiesFixture::onAreaIndexChanged(int index)
{
    dropStaleFixtures();
    CShowArchi *show = PropertiesShowLookup::show();
    CArea *area = show ? show->getArea(index) : nullptr;
    if (!area || m_fixtures.isEmpty())
        return;
    QSignalBlocker blocker(m_zone);
    QList<CFixture *> moving;
    for (CFixture *fixture : qAsConst(m_fixtures)) {
        if (fixture->getArea() != area)
            moving.append(fixture);
    }
    if (moving.isEmpty()) {
        updateProperties();
        return;
    }
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    auto *command = new ChangeFixtureAreaCommand(show, moving, area, nullptr, window ? window->fixtureView() : nullptr);
    pushAndRefresh(command, {m_dock});
}

void QWidgetPropertiesFixture::onDMXEdited()
{
    dropStaleFixtures();
    // The patch dialog opens for the lowest kind in the selection: kinds 2 and 1 give 1, kinds 0
    // and 2 give 0. With no fixture left it opens for kind 2.
    int kind = 2;
    for (CFixture *fixture : qAsConst(m_fixtures))
        kind = qMin(kind, fixture->getKind());
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    if (auto *plan = qobject_cast<QFixtureView *>(window ? window->fixtureView() : nullptr))
        plan->openPatchDialog(kind);
}

// Replaces the way swap dialogs are run, for every panel at once. The runner must return a dialog
// result as exec() does; an empty one brings exec() back.
void QWidgetPropertiesFixture::setDialogRunner(DialogRunner runner)
{
    fixturePanelRunner() = std::move(runner);
}

void QWidgetPropertiesFixture::onAngleEdited()
{
    updateProperties();
}

// Sorts the selection into groups, asks for one new profile per group that has fixtures, and
// replaces each group with one command. A cancelled dialog skips its own group only. The accepted
// swaps together form one undo step.
void QWidgetPropertiesFixture::onProfileSwapClicked()
{
    dropStaleFixtures();
    if (m_fixtures.isEmpty())
        return;
    // Strips and matrices of DMX and LED-pixel fixtures, then the others
    // (no DALI gear, no relay).
    enum { DmxStrips, PixelStrips, DmxMatrices, PixelMatrices, Others, GroupCount };
    QList<CFixture *> groups[GroupCount];
    for (CFixture *fixture : qAsConst(m_fixtures)) {
        const CFXLFixture *profile = fixture->getFXLFixture();
        // A fixture without a profile gets type -1, so it can only land in the last group.
        const int type = profile ? profile->fixtureType : -1;
        const int kind = fixture->getKind();
        // Type 10 is a strip and 11 a matrix; kind 0 is DMX and 2 LED pixel. A type 10 fixture of
        // kind 2 thus goes to PixelStrips.
        if (type == 10 && (kind == 0 || kind == 2))
            groups[kind == 0 ? DmxStrips : PixelStrips].append(fixture);
        else if (type == 11 && (kind == 0 || kind == 2))
            groups[kind == 0 ? DmxMatrices : PixelMatrices].append(fixture);
        else if (!isDali(fixture) && !isRelay(fixture))
            groups[Others].append(fixture);
    }
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    auto run = [](QDialog *dialog) { return fixturePanelRunner() ? fixturePanelRunner()(dialog) : dialog->exec(); };
    // The step opens with its first swap: cancelled dialogs leave no step.
    bool opened = false;
    QList<CFixture *> swapped;
    auto pushSwap = [&opened, &swapped](SwapTP2FixtureCommand *command) {
        if (!opened) {
            beginUndoMacro(fixturePanelTr("Swap profile"));
            opened = true;
        }
        // The new fixtures are collected before the push; the command is not touched after it.
        swapped += command->newFixtures();
        pushUndoCommand(command);
    };
    const char *titles[] = {"Edit DMX Strip", "Edit Led Pixel Strip", "Edit DMX Matrix", "Edit Led Pixel Matrix"};
    // Counts through the enum, so the four strip and matrix groups must stay first and in the
    // order of the titles.
    for (int g = DmxStrips; g <= PixelMatrices; ++g) {
        if (groups[g].isEmpty())
            continue;
        const int kind = g == DmxStrips || g == DmxMatrices ? 0 : 2;
        CFixture *first = groups[g].first();
        QDialogAddLight *dialog = nullptr;
        if (g == DmxStrips || g == PixelStrips) {
            auto *strip = new QDialogAddLedStrip(kind, window);
            // The dialog starts from the first fixture's name, index and profile, but the profile
            // it returns is applied to the whole group.
            strip->setCurrentFixture(first->getName(), int(first->getIndex()), first->getFXLFixture());
            dialog = strip;
        } else {
            auto *matrix = new QDialogAddMatrix(kind, window);
            matrix->setCurrentFixture(first->getName(), int(first->getIndex()), first->getFXLFixture());
            dialog = matrix;
        }
        dialog->setTitle(fixturePanelTr(titles[g]));
        dialog->setSwapMode(true);
        dialog->updateControls();
        if (run(dialog) == QDialog::Accepted && dialog->profile)
            pushSwap(new SwapTP2FixtureCommand(groups[g], dialog->profile, nullptr, window));
        delete dialog;
    }
    if (!groups[Others].isEmpty()) {
        // The other fixtures take a library profile chosen in the finder.
        QString path;
        auto *finder = new QtKvlProfileFinderDialog(window);
        if (run(finder) == QDialog::Accepted)
            path = finder->selectedPath;
        finder->deleteLater();
        CShowArchi *show = PropertiesShowLookup::show();
        // Without a path, a show or a profile for that path, this group is left as it is.
        CFXLFixture *profile = !path.isEmpty() && show ? show->getFXLFixture(path, 0) : nullptr;
        if (profile)
            pushSwap(new SwapTP2FixtureCommand(groups[Others], profile, nullptr, window));
    }
    // No swap was pushed, so no macro is open and there is none to end.
    if (!opened)
        return;
    endUndoMacro();
    // The dock shows the new fixtures (this panel goes).
    if (window)
        window->showFixtures(swapped);
    else
        updateProperties();
}
