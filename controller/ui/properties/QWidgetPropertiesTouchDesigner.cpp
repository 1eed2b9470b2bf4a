/*
 * Shows and edits a touch device, one of its pages or one of its controls, on three tabs that
 * share a single list of rows. The setters store a selection and switch the tab;
 * updateProperties() then drops pointers to objects that are gone and hides, shows and fills the
 * rows while their signals are disconnected. An edit slot copies the stored settings or control
 * record, changes the copy and pushes an undo command, after which the rows are refilled from the
 * stored values. Automatic navigation can go through a hook instead. A null m_deviceName means
 * that no rows have been built yet, and m_control is set only while exactly one control is
 * selected.
 */
#include "QWidgetPropertiesTouchDesigner.h"

#include "CFXLColorKind.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATouchDevice.h"
#include "CScene.h"
#include "CTouchPage.h"
#include "CTrovaPro2TouchPage.h"
#include "EditTouchDeviceCommand.h"
#include "KvlUndoStack.h"
#include "ModifyTouchControlCommand.h"
#include "ModifyTouchPageCommand.h"
#include "QButtonColor.h"
#include "QDialogMessage.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesListItem.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "sStandAloneModelInfo.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// These limits bound the two grid editors and are tested again in their slots, so change them here
// only.
constexpr int MinGridCells = 1;
constexpr int MaxGridCells = 50;
// Used twice: as the field's maximum length and to cut the simplified text before it is stored.
constexpr int MaxPageNameLength = 20;
// Both values are the item data of the position list, and onAutoNavChanged() accepts no others.
constexpr int NavTop = 32;
constexpr int NavBottom = 64;

QString word(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

int scaled(int value)
{
    return int(QKvlStyle::scaledValue(float(value)));
}

// Whether the device is still in one of the stand-alone configurations.
bool deviceInConfigurations(const CSATouchDevice *device)
{
    // The device pointer is only compared here, never followed, so the search also works for a
    // device that may no longer exist.
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (!device || !manager)
        return false;
    for (int c = 0; c < manager->configCount(); ++c) {
        CSAConfig *config = manager->configAt(c);
        for (int d = 0; config && d < config->deviceCount(); ++d) {
            CSADeviceInterface *leader = config->deviceAt(d);
            if (!leader)
                continue;
            if (leader == device)
                return true;
            // A touch device can be listed as a device of its own or as a follower of one.
            // Followers are searched one level deep.
            for (int f = 0; f < leader->followerCount(); ++f) {
                if (leader->followerAt(f) == device)
                    return true;
            }
        }
    }
    return false;
}

// Target levels: 0 none, 1 zone, 2 scene, 3 explicit zone and scene; -2 not
// a code of the table.
int targetLevel(int code)
{
    // The level decides which entries the targeting list offers. Code 0 is separate because
    // starting a scene needs an explicit zone and scene, while the other scene codes may use the
    // last affected one. Codes 12 to 20 belong to faders, so 15 gives 2, whereas 21 gives -2 and
    // is refused as a trigger.
    switch (code) {
    case -1:
    case 1:
    case 2:
    case 3: return 2;
    case 0: return 3;
    case 4:
    case 5:
    case 7: return 1;
    case 6:
    case 8:
    case 9:
    case 10:
    case 11: return 0;
    default: return code >= 12 && code <= 20 ? 2 : -2;
    }
}

// This is the order shown to the user: pause (3) comes before reset (2). Row and code therefore
// differ, and the code travels as item data instead of being taken from the row number.
const int ButtonCodes[] = {0, 1, 3, 2, 4, 5};

} // namespace

// A code without a text, such as 7 or 21, yields a null string. The trigger list uses these texts
// for button and fader codes alike.
QString QWidgetPropertiesTouchDesigner::targetText(int code)
{
    switch (code) {
    case 0: return word("Start Scene");
    case 1: return word("Stop Scene");
    case 2: return word("Reset Scene");
    case 3: return word("Pause Scene");
    case 4: return word("Next Scene");
    case 5: return word("Previous Scene");
    case 6: return word("Standby");
    case 8: return word("Specific page");
    case 9: return word("Next page");
    case 10: return word("Previous page");
    case 11: return word("Show/Hide Navigation Bar");
    case 12: return word("Dimmer");
    case 13: return word("Speed");
    case 14: return word("Hue");
    case 15: return word("Saturation");
    case 16: return word("Color Temperature");
    case 17: return word("Red");
    case 18: return word("Green");
    case 19: return word("Blue");
    case 20: return word("Extra Color");
    default: return QString();
    }
}

// The dock is recognised from the parent. With another parent m_dock is null, and the code that
// needs the dock or its main window tests for that.
QWidgetPropertiesTouchDesigner::QWidgetPropertiesTouchDesigner(CSATouchDevice *device, QWidget *parent)
    : QWidgetProperties(parent)
    , m_dock(qobject_cast<QWidgetPropertiesView *>(parent))
    , m_device(device)
{
    m_tabBar = new QTabBar(this);
    m_tabBar->setDrawBase(false);
    m_tabBar->addTab(word("Device"));
    m_tabBar->addTab(word("Page"));
    m_tabBar->addTab(word("Control"));
    // Position 0 puts the tabs above the rows, which are added to the same panel.
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->insertWidget(0, m_tabBar);
    // Without a device the panel has just its tab bar. setTouchDevice() builds the rows when it
    // first receives a device.
    if (!device) {
        qDebug() << "QWidgetPropertiesTouch initialized with NULL device !";
    } else {
        buildDeviceRows();
        buildControlRows();
    }
    // Without a device updateProperties() returns early, so this call is what connects the tab
    // bar. With one, the refresh disconnects these connections and makes them anew.
    connectEditors();
    updateProperties();
}

// Builds the rows of the device tab and also the single row of the page tab. They are created once
// and afterwards only shown or hidden.
void QWidgetPropertiesTouchDesigner::buildDeviceRows()
{
    const int listWidth = scaled(140);
    m_deviceName = new QLineEdit(this);
    addItem(word("Name"), m_deviceName);
    m_size = new QKvlComboBox(this);
    m_size->setMinimumWidth(listWidth);
    // The kind is stored as item data, which onDeviceSizeChanged() reads back and
    // updateDeviceTab() searches for.
    for (int kind = 0; kind < 3; ++kind)
        m_size->addItem(QtKvlWord::tr(CSATouchDevice::touchDeviceKindName(kind)), kind);
    addItem(word("Size"), m_size);
    m_gridWidth = new QKvlIntEdit(this);
    m_gridWidth->setRange(MinGridCells, MaxGridCells);
    addItem(word("Grid width"), m_gridWidth);
    m_gridHeight = new QKvlIntEdit(this);
    m_gridHeight->setRange(MinGridCells, MaxGridCells);
    addItem(word("Grid height"), m_gridHeight);
    m_theme = new QKvlComboBox(this);
    m_theme->setMinimumWidth(listWidth);
    // The theme is stored as the row number, so the order of these texts is part of the stored
    // value.
    for (const char *t : {"Dark", "Minimalist Dark", "Bright", "Minimalist Bright"})
        m_theme->addItem(word(t));
    addItem(word("Theme"), m_theme);
    m_autoNav = new QKvlComboBox(this);
    m_autoNav->setMinimumWidth(listWidth);
    // The row number is the navigation type: 0 for previous and next buttons, 1 for the bar button
    // and 2 for none. onAutoNavChanged() rejects anything above 2, so a new entry needs that limit
    // raised.
    for (const char *t : {"Prev/Next buttons", "Show/Hide nav bar button", "Not set"})
        m_autoNav->addItem(word(t));
    QWidgetPropertiesListItem *navRow = addItem(word("Auto nav buttons"), m_autoNav);
    const QString info =
        word("For designs with more than one page, this option can automatically add navigation buttons to each page")
        + QStringLiteral(".\n") + word("Options") + QStringLiteral(":") + QStringLiteral("\n") + QStringLiteral("1. ")
        + word("Prev/Next buttons") + QStringLiteral(": ")
        + word("Add previous and next buttons in the left and right corners of each page.These navigate between "
               "pages in the app")
        + QStringLiteral(".\n") + QStringLiteral("2. ") + word("Show/Hide nav bar button") + QStringLiteral(": ")
        + word("Add a menu button to each page that opens a sidebar with page selection buttons")
        + QStringLiteral(".\n") + QStringLiteral("3. ") + word("Not Set") + QStringLiteral(": ")
        + word("No navigation button added. You can add navigation controls manually") + QStringLiteral(".");
    navRow->setInfo(info);
    m_navAlign = new QKvlComboBox(this);
    m_navAlign->setMinimumWidth(listWidth);
    m_navAlign->addItem(word("Top"), NavTop);
    m_navAlign->addItem(word("Bottom"), NavBottom);
    addItem(word("Nav button position"), m_navAlign);
    m_pageName = new QLineEdit(this);
    m_pageName->setMaxLength(MaxPageNameLength);
    addItem(word("Name"), m_pageName);
}

// Creates the editors of every control type at once. updateControlTab() later shows those that fit
// the selected control, so no row is created or deleted when the selection changes.
void QWidgetPropertiesTouchDesigner::buildControlRows()
{
    const int listWidth = scaled(140);
    m_statusRow = new QWidget(this);
    auto *statusLayout = new QHBoxLayout(m_statusRow);
    statusLayout->setContentsMargins(scaled(8), scaled(8), 0, 0);
    m_status = new QLabel(m_statusRow);
    statusLayout->addWidget(m_status);
    addUnlabelledItem(m_statusRow);
    m_type = new QLabel(this);
    addItem(word("Type"), m_type);
    m_controlName = new QLineEdit(this);
    addItem(word("Name"), m_controlName);
    // The pointer is passed by reference, so the helper fills the member itself as it creates the
    // box and adds its row.
    const auto list = [this, listWidth](QKvlComboBox *&box, const char *label) {
        box = new QKvlComboBox(this);
        box->setMinimumWidth(listWidth);
        addItem(word(label), box);
    };
    list(m_trigger, "Trigger");
    list(m_targeting, "Targeting");
    list(m_zone, "Zone");
    list(m_scene, "Scene");
    list(m_pageList, "Page");

    // The colour button and its clear button share one row. The row's editor is this holder, so
    // showing or hiding the colour must name m_colorHolder, not m_color.
    m_colorHolder = new QWidget(this);
    auto *colorLayout = new QHBoxLayout(m_colorHolder);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLayout->addStretch(1);
    m_color = new QButtonColor(m_colorHolder);
    m_color->setPickerMode(false, false);
    m_color->setToolTip(word("Load Color"));
    m_color->setFixedSize(scaled(19), scaled(19));
    colorLayout->addWidget(m_color);
    m_clearColor = new QPushButton(m_colorHolder);
    m_clearColor->setObjectName(QStringLiteral("PropertiesButton"));
    m_clearColor->setToolTip(word("Clear Color"));
    if (QKvlStyle *style = QKvlStyle::instance())
        m_clearColor->setIcon(style->icon(88, false));
    m_clearColor->setIconSize(QSize(scaled(12), scaled(12)));
    m_clearColor->setFixedSize(scaled(18), scaled(18));
    colorLayout->addWidget(m_clearColor);
    addItem(word("Color"), m_colorHolder);

    m_textAlign = new QKvlComboBox(this);
    struct Align
    {
        const char *vertical;
        const char *horizontal;
        int flags;
    };
    // Each number is a vertical part plus a horizontal part: 128, 32 or 64 for center, top or
    // bottom, and 4, 1 or 2 for center, left or right. "Top Left" is 32 + 1 = 33. The first entry
    // has no second word, so it reads "Center" instead of repeating it.
    const Align aligns[] = {{"Center", nullptr, 132}, {"Center", "Left", 129}, {"Center", "Right", 130},
                            {"Top", "Center", 36},    {"Top", "Left", 33},     {"Top", "Right", 34},
                            {"Bottom", "Center", 68}, {"Bottom", "Left", 65},  {"Bottom", "Right", 66}};
    for (const Align &a : aligns) {
        const QString text = a.horizontal ? word(a.vertical) + QLatin1Char(' ') + word(a.horizontal) : word(a.vertical);
        m_textAlign->addItem(text, a.flags);
    }
    addItem(word("Text Alignment"), m_textAlign);
    m_extraColor = new QKvlComboBox(this);
    // Rows follow the table's order without gaps, which lets onExtraColorChanged() use the row
    // number as an index into the table.
    for (const CFXLColorKind &kind : CFXLColorKind::table())
        m_extraColor->addItem(QtKvlWord::tr(kind.name), kind.id);
    addItem(word("Extra Color"), m_extraColor);
}

// Finds the row by comparing editors, so it works only for the widget that was handed to addItem()
// or addUnlabelledItem(). Other widgets, such as a child of a holder, give null.
QWidgetPropertiesListItem *QWidgetPropertiesTouchDesigner::rowOf(QWidget *editor) const
{
    if (!editor)
        return nullptr;
    for (QWidgetPropertiesListItem *item : items()) {
        if (item->editor() == editor)
            return item;
    }
    return nullptr;
}

void QWidgetPropertiesTouchDesigner::showRow(QWidget *editor, bool shown)
{
    // An editor without a row is skipped silently, which also covers a null editor.
    if (QWidgetPropertiesListItem *row = rowOf(editor))
        row->setVisible(shown);
}

// The tab bar exists from the constructor on and is always connected; the other editors are
// connected once the rows are built. Call it only after disconnectEditors(), as connections would
// otherwise add up.
void QWidgetPropertiesTouchDesigner::connectEditors()
{
    connect(m_tabBar, &QTabBar::currentChanged, this, &QWidgetPropertiesTouchDesigner::onTabChanged);
    if (!m_deviceName)
        return;
    using Self = QWidgetPropertiesTouchDesigner;
    const auto changed = qOverload<int>(&QComboBox::currentIndexChanged);
    connect(m_deviceName, &QLineEdit::editingFinished, this, &Self::onDeviceNameEdited);
    connect(m_size, changed, this, &Self::onDeviceSizeChanged);
    connect(m_gridWidth, &QKvlIntEdit::valueChanged, this, &Self::onGenericWidthChanged);
    connect(m_gridHeight, &QKvlIntEdit::valueChanged, this, &Self::onGenericHeightChanged);
    connect(m_theme, changed, this, &Self::onThemeChanged);
    connect(m_autoNav, changed, this, &Self::onAutoNavChanged);
    connect(m_navAlign, changed, this, &Self::onNavAlignChanged);
    connect(m_pageName, &QLineEdit::editingFinished, this, &Self::onPageNameEdited);
    connect(m_controlName, &QLineEdit::editingFinished, this, &Self::onControlNameEdited);
    connect(m_trigger, changed, this, &Self::onTriggerChanged);
    connect(m_targeting, changed, this, &Self::onTargetingChanged);
    connect(m_zone, changed, this, &Self::onZoneChanged);
    connect(m_scene, changed, this, &Self::onSceneChanged);
    connect(m_pageList, changed, this, &Self::onPageChanged);
    connect(m_color, qOverload<QKvlColor>(&QButtonColor::colorChanged), this, &Self::onColorChanged);
    connect(m_clearColor, &QPushButton::clicked, this, &Self::onClearColor);
    connect(m_textAlign, changed, this, &Self::onTextAlignmentChanged);
    connect(m_extraColor, changed, this, &Self::onExtraColorChanged);
}

void QWidgetPropertiesTouchDesigner::disconnectEditors()
{
    disconnect(m_tabBar, nullptr, this, nullptr);
    if (!m_deviceName)
        return;
    // This list has to match the connections made in connectEditors(). An editor left out would
    // start its slot while being filled and gain one more connection with every refresh.
    for (QObject *editor : std::initializer_list<QObject *>{
             m_deviceName, m_size, m_gridWidth, m_gridHeight, m_theme, m_autoNav, m_navAlign, m_pageName,
             m_controlName, m_trigger, m_targeting, m_zone, m_scene, m_pageList, m_color, m_clearColor, m_textAlign,
             m_extraColor})
        disconnect(editor, nullptr, this, nullptr);
}

bool QWidgetPropertiesTouchDesigner::isEmpty() const
{
    // Being const, this only reports that the device is gone. checkObjects() is what clears the
    // pointers.
    return !m_device || !deviceInConfigurations(m_device);
}

// Drops pointers to a device, page or control that no longer exists, going from the device
// downwards because pages and controls are looked up through it. A true result vouches for the
// device alone: m_page and m_control can still be null and need their own test.
bool QWidgetPropertiesTouchDesigner::checkObjects()
{
    if (m_device && !deviceInConfigurations(m_device))
        m_device = nullptr;
    if (!m_device) {
        m_page = nullptr;
        m_controls.clear();
        m_control = nullptr;
        return false;
    }
    const QList<CTrovaPro2TouchPage *> &pages = m_device->pages();
    bool pageFound = false;
    for (CTrovaPro2TouchPage *p : pages)
        pageFound = pageFound || static_cast<CTouchPage *>(p) == m_page;
    // A page that was deleted, or that belongs to a previously shown device, is forgotten here.
    if (!pageFound)
        m_page = nullptr;
    // Pointers are only compared until they are found in a page's list.
    QList<CTouchControl *> kept;
    for (CTouchControl *control : qAsConst(m_controls)) {
        for (CTrovaPro2TouchPage *p : pages) {
            if (p->controls().contains(control)) {
                kept.append(control);
                break;
            }
        }
    }
    // The remaining controls keep their selection order. If one of three was deleted, two are left
    // and the tab still reports a multiple selection; if one of two was deleted, the remaining one
    // becomes editable.
    m_controls = kept;
    if (m_control && !m_controls.contains(m_control))
        m_control = nullptr;
    return true;
}

// The page pointer is not reset here; checkObjects() drops it during the refresh if the new device
// does not have that page.
void QWidgetPropertiesTouchDesigner::setTouchDevice(CSATouchDevice *device)
{
    m_device = device;
    m_controls.clear();
    m_control = nullptr;
    // This happens at most once, for a panel that was created without a device. The refresh
    // started by setCurrentTab() then fills and connects the new rows.
    if (device && !m_deviceName) {
        buildDeviceRows();
        buildControlRows();
    }
    setCurrentTab(DeviceTab);
}

void QWidgetPropertiesTouchDesigner::setTouchPage(CTouchPage *page)
{
    // Selecting the same page again keeps the selected controls, while another page makes them
    // meaningless and clears them.
    if (page != m_page) {
        m_page = page;
        m_controls.clear();
        m_control = nullptr;
    }
    setCurrentTab(PageTab);
}

// m_control is left to updateControlTab(), which sets it when the list holds exactly one control
// that still exists.
void QWidgetPropertiesTouchDesigner::setTouchControls(const QList<CTouchControl *> &controls)
{
    m_controls = controls;
    setCurrentTab(ControlTab);
}

void QWidgetPropertiesTouchDesigner::setCurrentTab(int tab)
{
    if (tab < DeviceTab || tab > ControlTab)
        return;
    if (m_tabBar->currentIndex() != tab) {
        // A tab set by the program must not run onTabChanged(), which would report a new selection
        // kind to the dock and refresh a second time.
        QSignalBlocker blocker(m_tabBar);
        m_tabBar->setCurrentIndex(tab);
    }
    m_tab = tab;
    updateProperties();
}

// Runs when the user picks a tab, as setCurrentTab() blocks the signal for its own changes. The
// dock is told the kind of selection before the rows are refreshed.
void QWidgetPropertiesTouchDesigner::onTabChanged(int index)
{
    if (index < DeviceTab || index > ControlTab)
        return;
    m_tab = index;
    if (m_dock) {
        // Indexed by tab, so the order must stay device, page, control, as the tabs were added.
        static const int kinds[] = {sPropertiesSelection::Device, sPropertiesSelection::TouchPage,
                                    sPropertiesSelection::TouchControls};
        m_dock->setSelectionKind(kinds[index]);
    }
    updateProperties();
}

void QWidgetPropertiesTouchDesigner::updateProperties()
{
    // This comes before the early return, so the panel is disabled during a live preview and
    // enabled afterwards even if it has nothing to show.
    setEnabled(!m_hooks.isLivePreview());
    if (!checkObjects() || !m_deviceName)
        return;
    // Filling the editors would otherwise run their slots and push commands for values that were
    // merely displayed. The three updates all run, because each also hides its own rows when its
    // tab is not the current one.
    disconnectEditors();
    updateDeviceTab();
    updatePageTab();
    updateControlTab();
    connectEditors();
}

void QWidgetPropertiesTouchDesigner::updateDeviceTab()
{
    const bool shown = m_tab == DeviceTab;
    for (QWidget *editor : {static_cast<QWidget *>(m_deviceName), static_cast<QWidget *>(m_size),
                            static_cast<QWidget *>(m_theme), static_cast<QWidget *>(m_autoNav),
                            static_cast<QWidget *>(m_navAlign)})
        showRow(editor, shown);
    // The grid can be edited only on a device of the generic size.
    const bool generic = shown && m_device->deviceSize() == CSATouchDevice::GenericController;
    showRow(m_gridWidth, generic);
    showRow(m_gridHeight, generic);
    if (!shown)
        return;
    m_deviceName->setText(m_device->name());
    // The placeholder shows the name of the size while the device has no name of its own.
    m_deviceName->setPlaceholderText(QtKvlWord::tr(m_device->deviceSizeName()));
    m_size->setCurrentIndex(m_size->findData(m_device->deviceSize()));
    // A stored theme outside the list selects nothing instead of a wrong entry: with four themes,
    // 0 to 3 are shown and 4 gives -1.
    m_theme->setCurrentIndex(m_device->theme() >= 0 && m_device->theme() < m_theme->count() ? m_device->theme() : -1);
    m_autoNav->setCurrentIndex(
        m_device->autoNavType() >= 0 && m_device->autoNavType() < m_autoNav->count() ? m_device->autoNavType() : -1);
    const int align = m_navAlign->findData(m_device->autoNavAlign());
    // An unknown position leaves the list as it was. onAutoNavChanged() reads this list too and
    // needs one of its two values, so it is not set to -1.
    if (align >= 0)
        m_navAlign->setCurrentIndex(align);
    if (generic) {
        m_gridWidth->setValue(m_device->genericWidth());
        m_gridHeight->setValue(m_device->genericHeight());
    }
}

void QWidgetPropertiesTouchDesigner::updatePageTab()
{
    const bool shown = m_tab == PageTab;
    showRow(m_pageName, shown);
    if (!shown)
        return;
    // With no page chosen, the page reported as current by the hook is taken over. It stays in
    // m_page, so a name typed afterwards applies to that page.
    if (!m_page && m_hooks.currentPageIndex.isSet())
        m_page = m_device->pageAt(m_hooks.currentPageIndex());
    m_pageName->setText(m_page ? m_page->name() : QString());
}

// The status row is not included, because updateControlTab() decides on it separately.
void QWidgetPropertiesTouchDesigner::hideControlRows()
{
    for (QWidget *editor :
         {static_cast<QWidget *>(m_type), static_cast<QWidget *>(m_controlName), static_cast<QWidget *>(m_trigger),
          static_cast<QWidget *>(m_targeting), static_cast<QWidget *>(m_zone), static_cast<QWidget *>(m_scene),
          static_cast<QWidget *>(m_pageList), m_colorHolder, static_cast<QWidget *>(m_textAlign),
          static_cast<QWidget *>(m_extraColor)})
        showRow(editor, false);
}

// The zones and scenes that a control can target belong to the leading controller. The result is
// null without a device, and also when the leader is missing or is not a controller, so callers
// have to test it.
CSAControllerDevice *QWidgetPropertiesTouchDesigner::leader() const
{
    return m_device ? dynamic_cast<CSAControllerDevice *>(m_device->leaderDevice()) : nullptr;
}

// Starts from all rows hidden, shows those of the control's type, and then fills only the lists
// whose rows ended up shown.
void QWidgetPropertiesTouchDesigner::updateControlTab()
{
    hideControlRows();
    if (m_tab != ControlTab) {
        showRow(m_statusRow, false);
        return;
    }
    // Clearing m_control makes the control slots do nothing while no control or several are
    // selected; the status row says which of the two it is.
    if (m_controls.size() != 1) {
        m_control = nullptr;
        m_status->setText(m_controls.size() > 1 ? word("Multiple Selection") : word("No Selection"));
        showRow(m_statusRow, true);
        return;
    }
    m_control = m_controls.first();
    const CTouchControl::params &record = m_control->getParams();
    const int code = record.target;
    showRow(m_statusRow, false);
    showRow(m_type, true);
    showRow(m_controlName, true);
    m_controlName->setText(record.name);

    // Types that have no trigger leave this list empty, and the search for the code further down
    // then selects nothing.
    m_trigger->clear();
    bool targeting = false;
    bool zoneScene = false;
    switch (record.type) {
    case CTouchControl::Label:
        m_type->setText(word("Label"));
        showRow(m_colorHolder, true);
        showRow(m_textAlign, true);
        break;
    case CTouchControl::Button: {
        m_type->setText(word("Trigger Button"));
        for (int c : ButtonCodes)
            m_trigger->addItem(targetText(c), c);
        CSAControllerDevice *controller = leader();
        // Standby is offered only when the leading controller's model has such a button.
        if (controller && sStandAloneModelInfo::hasStandbyButton(controller->deviceType()))
            m_trigger->addItem(targetText(6), 6);
        showRow(m_trigger, true);
        // Start (0) names its zone and scene directly and needs no targeting list. Standby (6)
        // targets nothing. For the other codes fillTargeting() decides whether the zone and scene
        // rows appear.
        if (code == 0) {
            zoneScene = true;
        } else if (code != 6) {
            targeting = true;
        }
        break;
    }
    case CTouchControl::Fader:
        m_type->setText(word("Fader"));
        for (int c = 12; c <= 20; ++c)
            m_trigger->addItem(targetText(c), c);
        showRow(m_trigger, true);
        // The extra colour list matters for code 20 alone, the fader that controls the extra
        // colour.
        showRow(m_extraColor, code == 20);
        targeting = true;
        zoneScene = true;
        break;
    case CTouchControl::ColorWheel:
        m_type->setText(word("Color Wheel"));
        targeting = true;
        zoneScene = true;
        break;
    case CTouchControl::NavigationButton:
        m_type->setText(word("Navigation Button"));
        // Only a button leading to a specific page (8) has a name and a target page to edit.
        showRow(m_controlName, code == 8);
        showRow(m_pageList, code == 8);
        break;
    case CTouchControl::ColorButton:
        m_type->setText(word("Color Button"));
        showRow(m_controlName, false);
        showRow(m_colorHolder, true);
        targeting = true;
        zoneScene = true;
        break;
    default: break;
    }
    // These defaults have to be set before fillTargeting(), which overrides the zone and scene
    // rows according to the stored indexes.
    showRow(m_targeting, targeting);
    showRow(m_zone, zoneScene);
    showRow(m_scene, zoneScene);
    // A code outside the list leaves no item current.
    m_trigger->setCurrentIndex(m_trigger->findData(code));
    if (targeting)
        fillTargeting(record);

    // isHidden() tells whether the row itself was hidden. isVisible() would also be false while
    // the whole panel is off screen, and the list would then stay unfilled.
    if (!rowOf(m_pageList)->isHidden()) {
        m_pageList->clear();
        for (CTrovaPro2TouchPage *p : m_device->pages())
            m_pageList->addItem(p->name(), p->identity());
        const int index = m_pageList->findData(record.pageId);
        // A page identifier that is not found shows the first page, or nothing if the device has
        // none. The record is not changed by this.
        m_pageList->setCurrentIndex(index >= 0 ? index : (m_pageList->count() ? 0 : -1));
    }
    CSAControllerDevice *controller = leader();
    if (!rowOf(m_zone)->isHidden()) {
        m_zone->clear();
        if (record.zoneIndex >= 0 && controller) {
            // A missing page still gets an empty entry, so that the row number remains equal to
            // the zone index.
            for (int p = 0; p < controller->pageCount(); ++p)
                m_zone->addItem(controller->pageAt(p) ? controller->pageAt(p)->name() : QString());
            m_zone->setCurrentIndex(record.zoneIndex < m_zone->count() ? record.zoneIndex : -1);
        }
    }
    if (!rowOf(m_scene)->isHidden()) {
        m_scene->clear();
        CSADevicePage *zone = controller && record.zoneIndex >= 0 ? controller->pageAt(record.zoneIndex) : nullptr;
        if (zone) {
            // As with zones, an entry without a scene is added with an empty text to keep rows and
            // scene indexes in step.
            for (int s = 0; s < zone->sceneCount(); ++s) {
                CSAConfigScene *entry = zone->sceneAt(s);
                CScene *scene = entry ? entry->scene() : nullptr;
                m_scene->addItem(scene ? scene->getName() : QString());
            }
            m_scene->setCurrentIndex(record.sceneIndex >= 0 && record.sceneIndex < m_scene->count() ? record.sceneIndex
                                                                                                   : -1);
        }
    }
    m_controlName->setPlaceholderText(m_device->controlText(m_control));
    m_color->setColor(QKvlColor(record.color), false);
    const int align = m_textAlign->findData(record.textAlign);
    // An alignment outside the list is displayed as the first entry, "Center", and remains stored
    // as it is.
    m_textAlign->setCurrentIndex(align >= 0 ? align : 0);
    if (!rowOf(m_extraColor)->isHidden())
        m_extraColor->setCurrentIndex(m_extraColor->findData(record.extraColorId));
}

// Fills the targeting list and shows the zone and scene rows that the stored indexes call for. An
// index of -1 stands for the last affected zone or scene. onTargetingChanged() translates the item
// data back into indexes, so the two have to agree on these numbers.
void QWidgetPropertiesTouchDesigner::fillTargeting(const CTouchControl::params &record)
{
    m_targeting->clear();
    switch (targetLevel(record.target)) {
    case 2:
        m_targeting->addItem(word("Last affected Scene"), 2);
        m_targeting->addItem(word("Zone"), 1);
        m_targeting->addItem(word("Scene"), 3);
        // Zone -1 selects "Last affected Scene". Zone 1 with scene -1 selects "Zone" and shows the
        // zone row alone. Zone 1 with scene 4 selects "Scene" and shows both rows.
        m_targeting->setCurrentIndex(m_targeting->findData(record.zoneIndex < 0 ? 2 : record.sceneIndex < 0 ? 1 : 3));
        showRow(m_scene, record.sceneIndex != -1);
        showRow(m_zone, record.zoneIndex != -1);
        break;
    case 1:
        m_targeting->addItem(word("Last affected Zone"), 0);
        m_targeting->addItem(word("Zone"), 1);
        m_targeting->setCurrentIndex(m_targeting->findData(record.zoneIndex >= 0 ? 1 : 0));
        // Next and previous scene act on a whole zone, so no scene is offered at this level.
        showRow(m_scene, false);
        showRow(m_zone, record.zoneIndex != -1);
        break;
    case 0:
        if (record.target == 6) {
            showRow(m_zone, false);
            showRow(m_scene, false);
        }
        break;
    case -2:
        // A code this program does not know: nothing to target.
        showRow(m_targeting, false);
        showRow(m_zone, false);
        showRow(m_scene, false);
        break;
    // Level 3, which is code 0, adds no entries and leaves the zone and scene rows as the caller
    // set them.
    default: break;
    }
}

void QWidgetPropertiesTouchDesigner::message(const QString &title, const QString &text)
{
    // A handler, when set, receives the text in place of the dialog.
    if (m_messageHandler)
        m_messageHandler(title, text);
    else
        QDialogMessage::information(title, text);
}

// Tells whether every page's controls fit the new grid. A flag replaces that dimension with the
// page's own, so that only the edited one is put to the test. For a new width of 10, the caller
// passes (10, 0) with pageHeight set, and a page of 12 by 8 is tested against 10 by 8.
bool QWidgetPropertiesTouchDesigner::gridFits(const QSize &grid, bool pageHeight, bool pageWidth) const
{
    for (CTrovaPro2TouchPage *p : m_device->pages()) {
        const QSize size(pageWidth ? p->gridWidth() : grid.width(), pageHeight ? p->gridHeight() : grid.height());
        if (!p->fitsGridSize(size))
            return false;
    }
    return true;
}

// The editor still shows the refused value when the message appears, so the refresh afterwards
// restores the stored one.
void QWidgetPropertiesTouchDesigner::warnGrid(int width, int height)
{
    message(word("Warning!"), word("Please move all controls into a %0x%1 grid to select this device size.")
                                  .arg(width)
                                  .arg(height));
    updateProperties();
}

// Expects a complete settings record, since the command takes all of it and not just the changed
// field. Callers therefore start from getSettings(). The window is null when the panel is not in a
// dock.
void QWidgetPropertiesTouchDesigner::pushDeviceEdit(const CSATouchDeviceSettings &settings)
{
    QTrovaPro2MainWindow *window = m_dock ? m_dock->mainWindow() : nullptr;
    auto *command = new EditTouchDeviceCommand(m_device, settings, nullptr, window);
    pushAndRefresh(command, {this, m_dock});
}

void QWidgetPropertiesTouchDesigner::onDeviceNameEdited()
{
    if (checkObjects()) {
        const QString name = simplifiedName(m_deviceName->text());
        // An empty or unchanged name is not stored, and the refresh at the end shows the old one
        // again.
        if (!name.isEmpty() && name != m_device->name()) {
            CSATouchDeviceSettings settings;
            m_device->getSettings(settings);
            settings.name = name;
            pushDeviceEdit(settings);
        }
    }
    // Losing focus makes a QLineEdit emit editingFinished again, so the slot can be entered a
    // second time from here. The comparison with the stored name keeps that pass from adding
    // another undo step.
    if (m_deviceName && m_deviceName->hasFocus())
        m_deviceName->clearFocus();
    updateProperties();
}

void QWidgetPropertiesTouchDesigner::onDeviceSizeChanged(int index)
{
    if (!checkObjects())
        return;
    bool ok = false;
    const int kind = m_size->itemData(index).toInt(&ok);
    // A row without a number as its data, such as index -1, fails the conversion and is treated
    // like an unknown or unchanged size.
    if (!ok || kind < CSATouchDevice::SmallPanel || kind > CSATouchDevice::GenericController
        || kind == m_device->deviceSize()) {
        updateProperties();
        return;
    }
    const QSize grid = m_device->gridSizeOfKind(kind);
    // A size is refused as soon as one page has controls outside its grid; nothing is moved or
    // deleted to make them fit.
    if (!gridFits(grid, false, false)) {
        warnGrid(grid.width(), grid.height());
        return;
    }
    CSATouchDeviceSettings settings;
    m_device->getSettings(settings);
    settings.deviceSize = kind;
    pushDeviceEdit(settings);
}

void QWidgetPropertiesTouchDesigner::onGenericWidthChanged(int width)
{
    if (!checkObjects())
        return;
    if (width < MinGridCells || width > MaxGridCells || width == m_device->genericWidth()) {
        updateProperties();
        return;
    }
    // The height given here is a dummy, as gridFits() takes each page's own height instead.
    if (!gridFits(QSize(width, 0), true, false)) {
        warnGrid(width, m_device->genericHeight());
        return;
    }
    CSATouchDeviceSettings settings;
    m_device->getSettings(settings);
    settings.genericWidth = width;
    pushDeviceEdit(settings);
}

void QWidgetPropertiesTouchDesigner::onGenericHeightChanged(int height)
{
    if (!checkObjects())
        return;
    if (height < MinGridCells || height > MaxGridCells || height == m_device->genericHeight()) {
        updateProperties();
        return;
    }
    // The mirror case of the width: the pages' own widths are used and only the new height is
    // tested.
    if (!gridFits(QSize(0, height), false, true)) {
        warnGrid(m_device->genericWidth(), height);
        return;
    }
    CSATouchDeviceSettings settings;
    m_device->getSettings(settings);
    settings.genericHeight = height;
    pushDeviceEdit(settings);
}

void QWidgetPropertiesTouchDesigner::onThemeChanged(int index)
{
    if (!checkObjects())
        return;
    // The row number is stored as the theme, so -1 from an empty selection has to be rejected.
    if (index < 0 || index >= m_theme->count() || index == m_device->theme()) {
        updateProperties();
        return;
    }
    CSATouchDeviceSettings settings;
    m_device->getSettings(settings);
    settings.theme = index;
    pushDeviceEdit(settings);
}

// Type and position are stored together, and this slot serves both lists: it takes the type as
// argument and reads the position from the other list. It does nothing if neither differs from the
// device.
void QWidgetPropertiesTouchDesigner::onAutoNavChanged(int index)
{
    if (!checkObjects())
        return;
    const int align = m_navAlign->currentData().toInt();
    if (index < 0 || index > 2 || (align != NavTop && align != NavBottom)
        || (index == m_device->autoNavType() && align == m_device->autoNavAlign())) {
        updateProperties();
        return;
    }
    // When the hook is set it takes over the whole change and no command is pushed from here.
    // Otherwise only the two settings are edited.
    if (m_hooks.placeAutoNavigation.isSet()) {
        m_hooks.placeAutoNavigation(index, align);
        // Refused or done, the lists show what the device now has.
        updateProperties();
        return;
    }
    CSATouchDeviceSettings settings;
    m_device->getSettings(settings);
    settings.autoNavType = index;
    settings.autoNavAlign = align;
    pushDeviceEdit(settings);
}

void QWidgetPropertiesTouchDesigner::onNavAlignChanged(int)
{
    // Passing the current type lets a change of position go through the same checks.
    onAutoNavChanged(m_autoNav->currentIndex());
}

void QWidgetPropertiesTouchDesigner::onPageNameEdited()
{
    if (checkObjects() && m_page) {
        // The text is cut after it has been simplified, so the stored name has at most 20
        // characters whatever the field contained.
        const QString name = simplifiedName(m_pageName->text()).left(MaxPageNameLength);
        if (!name.isEmpty() && name != m_page->name()) {
            CTouchPage::params record = m_page->getParams();
            record.name = name;
            auto *command = new ModifyTouchPageCommand(m_page, record, this, nullptr);
            // Only the view is listed for refreshing, because this panel refreshes itself at the
            // end of the slot.
            pushAndRefresh(command, {m_hooks.view});
        }
    }
    if (m_pageName && m_pageName->hasFocus())
        m_pageName->clearFocus();
    updateProperties();
}

// m_control must not be null here; callers test it after checkObjects(). The record has to be a
// full copy of the control's parameters with the edit applied.
void QWidgetPropertiesTouchDesigner::pushControlEdit(const CTouchControl::params &record)
{
    QTrovaPro2MainWindow *window = m_dock ? m_dock->mainWindow() : nullptr;
    auto *command = new ModifyTouchControlCommand(m_control, record, window, nullptr);
    pushAndRefresh(command, {this, m_hooks.view});
}

void QWidgetPropertiesTouchDesigner::onControlNameEdited()
{
    if (checkObjects() && m_control) {
        const QString name = m_controlName->text();
        // Unlike device and page names, this text is stored as typed and may be empty. An empty
        // field then shows the placeholder text supplied by the device.
        if (name != m_control->name()) {
            CTouchControl::params record = m_control->getParams();
            record.name = name;
            pushControlEdit(record);
        }
    }
    if (m_controlName && m_controlName->hasFocus())
        m_controlName->clearFocus();
    updateProperties();
}

void QWidgetPropertiesTouchDesigner::onTriggerChanged(int index)
{
    if (!checkObjects() || !m_control || index < 0)
        return;
    bool ok = false;
    const int code = m_trigger->itemData(index).toInt(&ok);
    if (!ok || targetLevel(code) == -2 || code == m_control->target()) {
        updateProperties();
        return;
    }
    CTouchControl::params record = m_control->getParams();
    record.target = code;
    // Start Scene has no "last affected" choice, so a missing index becomes the first one: zone 2
    // with scene -1 turns into zone 2 with scene 0. Indexes that are already set are kept.
    if (code == 0) {
        if (record.zoneIndex == -1)
            record.zoneIndex = 0;
        if (record.sceneIndex == -1)
            record.sceneIndex = 0;
    }
    // The extra colour fader needs a colour to control. An id of 0 is replaced by the table's
    // first entry, provided the table has one.
    if (code == 20 && record.extraColorId == 0 && !CFXLColorKind::table().isEmpty())
        record.extraColorId = CFXLColorKind::table().first().id;
    pushControlEdit(record);
}

void QWidgetPropertiesTouchDesigner::onTargetingChanged(int index)
{
    if (!checkObjects() || !m_control || index < 0)
        return;
    CTouchControl::params record = m_control->getParams();
    // Both "last affected" entries, 0 for zones and 2 for scenes, clear the two indexes. The
    // explicit entries start at the first zone, and at its first scene for 3, whatever was chosen
    // before; the zone and scene lists then refine the choice.
    switch (m_targeting->itemData(index).toInt()) {
    case 0:
    case 2: record.zoneIndex = -1; record.sceneIndex = -1; break;
    case 1: record.zoneIndex = 0; record.sceneIndex = -1; break;
    case 3: record.zoneIndex = 0; record.sceneIndex = 0; break;
    default: updateProperties(); return;
    }
    pushControlEdit(record);
}

void QWidgetPropertiesTouchDesigner::onZoneChanged(int index)
{
    if (!checkObjects() || !m_control || index < 0 || index == m_control->zoneIndex())
        return;
    CTouchControl::params record = m_control->getParams();
    record.zoneIndex = index;
    CSAControllerDevice *controller = leader();
    // The scene index refers to the chosen zone and has to exist there. Scene 5 becomes 0 in a
    // zone of three scenes and -1 in a zone without scenes, while an index that fits is kept.
    if (CSADevicePage *zone = controller ? controller->pageAt(index) : nullptr) {
        if (zone->sceneCount() == 0)
            record.sceneIndex = -1;
        else if (record.sceneIndex >= zone->sceneCount())
            record.sceneIndex = 0;
    }
    pushControlEdit(record);
}

void QWidgetPropertiesTouchDesigner::onSceneChanged(int index)
{
    // Clearing a selection gives -1, which in the record would mean the last affected scene, so it
    // is ignored.
    if (!checkObjects() || !m_control || index < 0)
        return;
    CTouchControl::params record = m_control->getParams();
    record.sceneIndex = index;
    pushControlEdit(record);
}

void QWidgetPropertiesTouchDesigner::onPageChanged(int index)
{
    if (!checkObjects() || !m_control || index < 0)
        return;
    // The target page is stored by its identity and not by its row, so the stored value does not
    // depend on the order of the pages.
    const QString uid = m_pageList->itemData(index).toString();
    if (uid == m_control->pageId())
        return;
    CTouchControl::params record = m_control->getParams();
    record.pageId = uid;
    pushControlEdit(record);
}

void QWidgetPropertiesTouchDesigner::onTextAlignmentChanged(int index)
{
    if (!checkObjects() || !m_control || index < 0)
        return;
    const int flags = m_textAlign->itemData(index).toInt();
    if (flags == m_control->textAlign())
        return;
    CTouchControl::params record = m_control->getParams();
    record.textAlign = flags;
    pushControlEdit(record);
}

void QWidgetPropertiesTouchDesigner::onExtraColorChanged(int index)
{
    const QVector<CFXLColorKind> &table = CFXLColorKind::table();
    // The row is used directly as a table index, so the upper bound is tested as well.
    if (!checkObjects() || !m_control || index < 0 || index >= table.size())
        return;
    if (table.at(index).id == m_control->extraColorId())
        return;
    CTouchControl::params record = m_control->getParams();
    record.extraColorId = table.at(index).id;
    pushControlEdit(record);
}

void QWidgetPropertiesTouchDesigner::onColorChanged(const QKvlColor &color)
{
    if (!checkObjects() || !m_control)
        return;
    // The picked colour is reduced to a plain QColor, the form in which the control stores it,
    // before the two are compared.
    const QColor shown = color.mixToQColor();
    if (shown == m_control->color())
        return;
    CTouchControl::params record = m_control->getParams();
    record.color = shown;
    pushControlEdit(record);
}

void QWidgetPropertiesTouchDesigner::onClearColor()
{
    // An invalid QColor means that the control has no colour of its own. Clearing it a second time
    // would change nothing, so no undo step is added.
    if (!checkObjects() || !m_control || !m_control->color().isValid())
        return;
    CTouchControl::params record = m_control->getParams();
    record.color = QColor();
    pushControlEdit(record);
}
