/*
 * Shows one simulated device as a card: a header with its name, model, universes and serial, a
 * column of page buttons, and the grid of the current page's scenes. setDevice brings the header
 * and buttons in line with the device, then goes through setCurrentPage to syncGrid, which fills
 * the grid. A page click enters the same path at setCurrentPage, and refreshScenes takes the short
 * way to syncGrid while the number of pages is unchanged. Clicks and state changes in the grid are
 * passed on as the card's own signals.
 */
#include "QtKvlSimDeviceItemWidget.h"

#include "CArea.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "SimulatorMetrics.h"
#include "QSceneGrid.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString cardCaption(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

// Adds a "caption: value" line to the column and returns the value label, which starts empty and
// is filled by setDevice.
QLabel *addRow(QVBoxLayout *column, const char *caption, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(simulatorUnits(1));
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(cardCaption(caption) + QStringLiteral(":"), parent));
    auto *value = new QLabel(parent);
    value->setObjectName(QStringLiteral("SimDeviceWidgetBoldLbl"));
    row->addWidget(value, 1);
    column->addLayout(row);
    return value;
}

} // namespace

QtKvlSimDeviceItemWidget::QtKvlSimDeviceItemWidget(CSADeviceInterface *device, QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(simulatorUnits(460));
    setMinimumHeight(simulatorUnits(100));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("SimDeviceWidget"));
    header->setFixedHeight(simulatorUnits(85));
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(simulatorUnits(5), simulatorUnits(5), simulatorUnits(5), simulatorUnits(5));
    headerLayout->setSpacing(simulatorUnits(2));
    m_name = new QLabel(header);
    m_name->setObjectName(QStringLiteral("SimDeviceNameLbl"));
    headerLayout->addWidget(m_name);
    headerLayout->addStretch();
    m_model = addRow(headerLayout, "Model", header);
    m_universes = addRow(headerLayout, "Universe", header);
    m_serial = addRow(headerLayout, "Serial", header);
    outer->addWidget(header);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SimDeviceScrollArea"));
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("SimDeviceContent"));
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    m_pageColumn = new QVBoxLayout;
    m_pageColumn->setSpacing(0);
    m_pageColumn->setAlignment(Qt::AlignTop);
    contentLayout->addLayout(m_pageColumn);
    m_grid = new QSceneGrid(content);
    m_grid->setObjectName(QStringLiteral("QSceneGrid"));
    contentLayout->addWidget(m_grid, 1);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    m_pageGroup = new QButtonGroup(this);
    m_pageGroup->setExclusive(true);
    // idClicked comes from clicks and not from setChecked, so selecting a page in code does not
    // come back through this slot.
    connect(m_pageGroup, &QButtonGroup::idClicked, this,
            &QtKvlSimDeviceItemWidget::onSetCurrentIndex);
    connect(m_grid, &QSceneGrid::sceneClicked, this, &QtKvlSimDeviceItemWidget::onSceneClicked);
    connect(m_grid, &QSceneGrid::sceneStateChanged, this, &QtKvlSimDeviceItemWidget::sceneStateChanged);

    // Must stay last: it writes to the labels, page buttons and grid created above.
    setDevice(device);
}

// A device with a leader is shown through that leader, so name, pages and scenes are the leader's.
// Null when there is no device or the one to show is not a controller, which callers treat as an
// empty card.
CSAControllerDevice *QtKvlSimDeviceItemWidget::shownController() const
{
    if (!m_device)
        return nullptr;
    CSADeviceInterface *shown = m_device->leaderDevice() ? m_device->leaderDevice() : m_device;
    return dynamic_cast<CSAControllerDevice *>(shown);
}

void QtKvlSimDeviceItemWidget::removePageButton(int index)
{
    QPushButton *button = m_pageButtons.takeAt(index);
    m_pageColumn->removeWidget(button);
    m_pageGroup->removeButton(button);
    button->hide();
    // Deletion waits for the event loop because the button may still be handling an event; it is
    // already out of the list, layout and group by then.
    button->deleteLater();
}

void QtKvlSimDeviceItemWidget::setDevice(CSADeviceInterface *device)
{
    // The device given is kept, not its leader, so each refresh looks the leader up again.
    m_device = device;
    CSAControllerDevice *shown = shownController();
    if (!shown) {
        m_currentPage = -1;
        m_name->clear();
        m_model->clear();
        m_serial->clear();
        m_universes->clear();
        // Taken from the end so that the remaining buttons keep group ids equal to their list
        // positions.
        while (!m_pageButtons.isEmpty())
            removePageButton(m_pageButtons.size() - 1);
        setCurrentPage(-1);
        return;
    }
    const int pages = shown->pageCount();
    // Updates, adds and removes buttons in one pass. The bound is read again each time and a
    // removal does not advance i: with 2 pages and 4 buttons, index 2 is removed twice, then the
    // loop ends.
    for (int i = 0; i < std::max(pages, int(m_pageButtons.size()));) {
        if (i >= pages) {
            removePageButton(i);
            // Losing a page returns the card to the first one, even if the current page still
            // exists.
            if (!m_pageButtons.isEmpty())
                m_currentPage = 0;
            continue;
        }
        if (i >= m_pageButtons.size()) {
            auto *button = new QPushButton(this);
            button->setCheckable(true);
            button->setObjectName(QStringLiteral("StandardListItem_Small"));
            button->setMinimumWidth(simulatorUnits(120));
            // The id is the page index, which idClicked later hands to onSetCurrentIndex.
            m_pageGroup->addButton(button, i);
            // Inserting into the layout also moves the button from the card to the scrolled
            // content widget.
            m_pageColumn->insertWidget(i, button);
            m_pageButtons.append(button);
            if (m_currentPage < 0)
                m_currentPage = 0;
        }
        QPushButton *button = m_pageButtons.at(i);
        const CSADevicePage *page = shown->pageAt(i);
        const QString text = QStringLiteral("  ") + (page ? page->name() : QString());
        // Text and style sheet are set only when they differ, which spares a new layout and
        // restyling at each refresh.
        if (button->text() != text)
            button->setText(text);
        const CArea *zone = page ? page->zone() : nullptr;
        const QString sheet = zone ? QStringLiteral("QWidget { border-left: 4px solid %1; };").arg(zone->getColor().name())
                                   : QStringLiteral("QWidget { border-left: 4px solid transparent; };");
        if (button->styleSheet() != sheet)
            button->setStyleSheet(sheet);
        ++i;
    }
    // Keeps the page within range. With no pages this gives 0, which syncGrid finds out of range
    // and answers by clearing the grid.
    setCurrentPage(std::max(0, std::min(m_currentPage, pages - 1)));

    const CSADevice *data = dynamic_cast<const CSADevice *>(shown);
    const CSAConfig *config = data ? data->owner() : nullptr;
    const int position = config ? config->indexOfDevice(shown) : -1;
    // Positions are shown from 1, so index 0 reads "1. name"; a device not found in a
    // configuration reads "0. name".
    m_name->setText(QStringLiteral("%1. %2").arg(position + 1).arg(shown->name()));
    m_model->setText(data ? data->modelName() : QString());
    m_serial->setText(data ? data->serial() : QString());
    QStringList numbers;
    if (data) {
        for (int u = 0; u < data->universeCount(true); ++u) {
            // Targets count from 0 and are shown from 1: targets 0 and 3 read "1| 4". Null
            // universes are skipped.
            if (const CSADeviceUniverse *universe = data->universeAt(u))
                numbers.append(QString::number(universe->target() + 1));
        }
    }
    m_universes->setText(numbers.join(QStringLiteral("| ")));
}

void QtKvlSimDeviceItemWidget::setCurrentPage(int index)
{
    m_currentPage = index;
    // An index without a button, such as -1 for an empty card, leaves the buttons alone but still
    // updates the grid.
    if (QPushButton *button = pageButton(index)) {
        // Checking the button here would otherwise make the group report a toggle as if the user
        // had switched pages.
        const QSignalBlocker blocker(m_pageGroup);
        button->setChecked(true);
    }
    syncGrid();
}

void QtKvlSimDeviceItemWidget::syncGrid()
{
    CSAControllerDevice *shown = shownController();
    CSADevicePage *page = shown ? shown->pageAt(m_currentPage) : nullptr;
    if (!page || m_currentPage < 0 || m_currentPage >= shown->pageCount()) {
        m_grid->clear();
        return;
    }
    const int scenes = page->sceneCount();
    for (int i = 0; i < scenes; ++i) {
        CSAConfigScene *entry = page->sceneAt(i);
        // Existing cells are reused and only the difference is added or removed: going from 5
        // scenes to 3 resets cells 0 to 2, then removes 4 and 3.
        if (i < m_grid->count())
            m_grid->setItem(i, entry);
        else
            m_grid->addItem(entry);
    }
    while (m_grid->count() > scenes)
        m_grid->removeItem(m_grid->count() - 1);
}

void QtKvlSimDeviceItemWidget::refreshScenes()
{
    CSAControllerDevice *shown = shownController();
    // Only a changed page count rebuilds the card; renamed pages or new header data wait for
    // OnUpdateView. Either branch syncs the grid before its items are updated.
    if (m_pageButtons.size() != (shown ? shown->pageCount() : 0))
        setDevice(m_device);
    else
        syncGrid();
    m_grid->updateItems();
}

void QtKvlSimDeviceItemWidget::OnUpdateView()
{
    QTimerLocker lock(QStringLiteral("QtKvlSimDeviceItemWidget::OnUpdateView"));
    setDevice(m_device);
}

void QtKvlSimDeviceItemWidget::onSetCurrentIndex(int index)
{
    QTimerLocker lock(QStringLiteral("QtKvlSimDeviceItemWidget::onSetCurrentIndex"));
    setCurrentPage(index);
    m_grid->updateItems();
}

void QtKvlSimDeviceItemWidget::onSceneClicked(CSAConfigScene *entry)
{
    emit sceneClicked(entry);
}
