/*
 * Keeps the tabs in an exclusive QButtonGroup and lays them out in a strip inside a scroll area.
 * item() looks a tab up by its group id while its callers pass positions below count(), so ids
 * have to run from 0 to count() - 1 in tab order. addTab() and removeTab() both end in relayout()
 * for the arrows and updateItemFlags() for the delete buttons. A drag passes through enter, move
 * and then leave or drop, which share m_dragFrom, m_dropTarget and m_hoverTarget; -1 means none.
 */
#include "QtKvlCustomTabWidget.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include "AdjustingScrollArea.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QtKvlCustomTabItem.h"
#include "WidgetKit.h"

namespace {
int customTabRowScaled(float v)
{
    return int(QKvlStyle::scaledValue(v));
}

// The first name must match the one QtKvlCustomTabItem puts on its drag. Of the second format only
// the presence is tested; its data is not read here.
const QString customTabRowIndexFormat = QStringLiteral("ButtonIndex");
const QString customTabRowWidgetFormat = QStringLiteral("MoveWidget");
} // namespace

QtKvlCustomTabWidget::QtKvlCustomTabWidget(const QString &title, QWidget *parent, bool showColors)
    : QWidget(parent)
    , m_showColors(showColors)
{
    const auto s = customTabRowScaled;
    m_rowHeight = s(40);
    m_spacing = s(1);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(m_spacing);
    layout->setContentsMargins(m_spacing, 0, 0, 0);

    m_titleWidget = new QWidget(this);
    auto *titleLayout = new QHBoxLayout(m_titleWidget);
    titleLayout->setContentsMargins(s(14), 0, s(14), 0);
    titleLayout->setAlignment(Qt::AlignVCenter);
    m_titleLabel = new QLabel(title, m_titleWidget);
    m_titleLabel->setObjectName(QStringLiteral("title"));
    titleLayout->addWidget(m_titleLabel);
    m_titleWidget->setVisible(!title.isEmpty());

    m_scrollArea = new AdjustingScrollArea(this);
    // The bars are hidden but still hold the scroll position, which the arrow buttons change.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFixedHeight(m_rowHeight);
    m_strip = new QWidget(m_scrollArea);
    m_stripLayout = new QHBoxLayout(m_strip);
    m_stripLayout->setSpacing(m_spacing);
    m_stripLayout->setContentsMargins(0, 0, 0, 0);
    // Ties the strip's size to its tabs, so it grows and shrinks as they come and go.
    m_stripLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_scrollArea->setWidget(m_strip);
    m_strip->installEventFilter(m_scrollArea);

    const int arrowWidth = style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this);
    m_scrollLeft = new QToolButton(this);
    m_scrollLeft->setArrowType(Qt::LeftArrow);
    m_scrollRight = new QToolButton(this);
    m_scrollRight->setArrowType(Qt::RightArrow);
    for (QToolButton *arrow : {m_scrollLeft, m_scrollRight}) {
        // Holding an arrow down repeats its clicked signal and so keeps scrolling.
        arrow->setAutoRepeat(true);
        arrow->setFixedWidth(arrowWidth);
        arrow->hide();
        connect(arrow, &QToolButton::clicked, this, &QtKvlCustomTabWidget::onScrollButtonsClicked);
    }

    m_addButton = new QImageButton(2, this);
    m_addButton->setObjectName(QStringLiteral("QImageButtonKeepChecked"));
    m_addButton->setFixedSize(s(16), s(16));
    m_addButton->setIconSize(QSize(s(16), s(16)));
    m_addButton->setCheckable(false);
    connect(m_addButton, &QAbstractButton::clicked, this, &QtKvlCustomTabWidget::onAddItemClicked);

    layout->addWidget(m_titleWidget);
    layout->addWidget(m_scrollArea, 1);
    layout->addWidget(m_scrollLeft);
    layout->addWidget(m_scrollRight);
    layout->addSpacing(s(10));
    layout->addWidget(m_addButton);
    layout->addStretch();
    setFixedHeight(m_rowHeight);
    setAcceptDrops(true);

    m_menu = new QMenu(QString(), this);
    m_hoverTimer.setInterval(1000);
    m_hoverTimer.setSingleShot(false);
    // The row reacts to the press, not the release. Checking a tab from code does not emit
    // buttonPressed, which is why setCurrentIndex() emits tabItemChanged itself.
    connect(m_group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonPressed), this,
            &QtKvlCustomTabWidget::onItemPressed);
}

QtKvlCustomTabWidget::~QtKvlCustomTabWidget() = default;

QtKvlCustomTabItem *QtKvlCustomTabWidget::item(int id) const
{
    return qobject_cast<QtKvlCustomTabItem *>(m_group->button(id));
}

// The id serves both as the group id and as the index the tab carries in a drag; dragEnterEvent()
// compares the two.
void QtKvlCustomTabWidget::addTab(int id, const QString &text, const QColor &color)
{
    auto *tab = new QtKvlCustomTabItem(text, color, m_strip, m_showColors);
    tab->setIndex(id);
    m_group->addButton(tab, id);
    m_stripLayout->addWidget(tab);
    // Queued, because the owner may answer deleteTabItem with removeTab(), which deletes the tab
    // at once. A direct call would destroy the tab and its delete button while that button is
    // still handling its click.
    connect(tab, &QtKvlCustomTabItem::deleteCalled, this, &QtKvlCustomTabWidget::onItemDeleteClicked,
            Qt::QueuedConnection);
    connect(tab, &QtKvlCustomTabItem::editCalled, this, &QtKvlCustomTabWidget::onItemEditClicked);
    connect(tab, &QtKvlCustomTabItem::dragStarted, this, [this, tab]() { m_ownDrag = tab; });
    connect(tab, &QtKvlCustomTabItem::dragEnded, this, [this]() { m_ownDrag = nullptr; });
    relayout();
    updateItemFlags();
}

// Takes a position in the group's list, not an id; a position out of range changes nothing.
void QtKvlCustomTabWidget::removeTab(int index)
{
    const QList<QAbstractButton *> buttons = m_group->buttons();
    if (index < 0 || index >= buttons.size())
        return;
    QAbstractButton *button = buttons.at(index);
    m_group->removeButton(button);
    delete button;
    relayout();
    updateItemFlags();
}

void QtKvlCustomTabWidget::clear()
{
    // The list is a copy, so taking buttons out of the group does not disturb the loop.
    const QList<QAbstractButton *> buttons = m_group->buttons();
    for (QAbstractButton *button : buttons) {
        m_group->removeButton(button);
        delete button;
    }
}

int QtKvlCustomTabWidget::count() const
{
    return m_group->buttons().size();
}

// The id of the checked tab, or -1 when none is checked.
int QtKvlCustomTabWidget::currentIndex() const
{
    return m_group->checkedId();
}

// Announces the tab even if it is already the current one; an index without a tab is ignored
// silently.
void QtKvlCustomTabWidget::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    QtKvlCustomTabItem *tab = item(index);
    if (!tab)
        return;
    tab->setCurrent(true);
    m_currentColor = tab->color();
    emit tabItemChanged(index);
    update();
}

void QtKvlCustomTabWidget::setTabColor(int index, const QColor &color)
{
    if (index < count())
        if (QtKvlCustomTabItem *tab = item(index))
            tab->setColor(color);
}

void QtKvlCustomTabWidget::setTabText(int index, const QString &text)
{
    if (index < count())
        if (QtKvlCustomTabItem *tab = item(index))
            tab->setText(text);
}

void QtKvlCustomTabWidget::addMenuAction(QAction *action)
{
    m_menu->addAction(action);
}

// Also switches drops on or off, which setCanAdd() and setCanDelete() leave alone.
void QtKvlCustomTabWidget::setEditable(bool editable)
{
    m_canAdd = editable;
    m_canDelete = editable;
    setAcceptDrops(editable);
    updateItemFlags();
}

void QtKvlCustomTabWidget::setCanAdd(bool canAdd)
{
    m_canAdd = canAdd;
    updateItemFlags();
}

void QtKvlCustomTabWidget::setCanDelete(bool canDelete)
{
    m_canDelete = canDelete;
    updateItemFlags();
}

void QtKvlCustomTabWidget::updateItemFlags()
{
    // The set of tabs may have changed, so remembered drag positions no longer hold. With
    // m_dragFrom at -1 a tab drag still under way is refused by dragMoveEvent() until it enters
    // again.
    m_dragFrom = -1;
    m_dropTarget = -1;
    m_addButton->setVisible(m_canAdd);
    const int n = count();
    for (int i = 0; i < n; ++i) {
        QtKvlCustomTabItem *tab = item(i);
        if (!tab)
            continue;
        bool disabled;
        // Protection 0 keeps the first tab, protection 1 keeps the last one left, and other values
        // leave it to m_canDelete alone. With three tabs and deleting allowed, 0 hides the delete
        // button on tab 0 only, while 1 shows all three until a single tab remains.
        if (i == 0 && m_deleteProtection == 0)
            disabled = true;
        else if (n == 1 && m_deleteProtection == 1)
            disabled = true;
        else
            disabled = !m_canDelete;
        tab->setDeleteDisabled(disabled);
        tab->refresh();
    }
}

void QtKvlCustomTabWidget::relayout()
{
    int sum = 0;
    const QList<QAbstractButton *> buttons = m_group->buttons();
    for (QAbstractButton *button : buttons)
        sum += button->sizeHint().width();
    if (buttons.size() > 1)
        sum += m_stripLayout->spacing() * (buttons.size() - 1);
    // isHidden() is true only for a title hidden on purpose; isVisible() would also be false
    // before the row itself is first shown.
    const int titleWidth = m_titleWidget->isHidden() ? 0 : m_titleWidget->width();
    // The arrows' widths are taken off even while they are hidden, so showing them cannot change
    // the outcome. With a width of 400, an add button of 16, two arrows of 16, no title and a
    // scaled 30, the room is 322: three tabs of 80 with gaps of 1 need 242 and fit, five need 404
    // and bring up the arrows.
    const int room = width() - m_addButton->width() - titleWidth - m_scrollLeft->width() - m_scrollRight->width() -
                     customTabRowScaled(30);
    if (room < sum) {
        m_scrollArea->resize(room, m_rowHeight);
        m_scrollLeft->show();
        m_scrollRight->show();
        m_scrollLeft->setEnabled(true);
        m_scrollRight->setEnabled(true);
    } else {
        m_scrollArea->resize(sum, m_rowHeight);
        m_scrollLeft->hide();
        m_scrollRight->hide();
    }
}

void QtKvlCustomTabWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void QtKvlCustomTabWidget::onItemPressed(QAbstractButton *button)
{
    auto *tab = qobject_cast<QtKvlCustomTabItem *>(button);
    // Set before the signal, so that a listener can already read currentColor().
    if (tab)
        m_currentColor = tab->color();
    update();
    emit tabItemChanged(m_group->id(button));
}

void QtKvlCustomTabWidget::onItemEditClicked()
{
    if (auto *button = qobject_cast<QAbstractButton *>(sender()))
        emit editTabItem(m_group->id(button));
}

void QtKvlCustomTabWidget::onItemDeleteClicked()
{
    if (auto *button = qobject_cast<QAbstractButton *>(sender()))
        emit deleteTabItem(m_group->id(button));
}

void QtKvlCustomTabWidget::onScrollButtonsClicked()
{
    QScrollBar *bar = m_scrollArea->horizontalScrollBar();
    // No range check is needed below: the scroll bar clamps the value to its own limits.
    const int step = customTabRowScaled(100);
    if (sender() == m_scrollLeft)
        bar->setValue(bar->value() - step);
    else if (sender() == m_scrollRight)
        bar->setValue(bar->value() + step);
}

// The owner is expected to call addTab() while insertTabItem is being emitted, so that the last
// tab is the new one. If it adds nothing, the existing last tab is selected; in an empty row the
// index is -1 and nothing happens.
void QtKvlCustomTabWidget::onAddItemClicked()
{
    emit insertTabItem();
    setCurrentIndex(count() - 1);
}

void QtKvlCustomTabWidget::onDragTabChanged()
{
    // click() runs through buttonPressed to tabItemChanged before it returns, so listeners can ask
    // isDragSwitching() whether a hovering drag, not the user's click, caused the change.
    m_dragSwitching = true;
    if (m_hoverTarget >= 0 && m_hoverTarget < count())
        if (QAbstractButton *button = m_group->button(m_hoverTarget))
            button->click();
    m_dragSwitching = false;
}

QAction *QtKvlCustomTabWidget::execMenu(const QPoint &globalPos)
{
    return m_menu->exec(globalPos);
}

void QtKvlCustomTabWidget::contextMenuEvent(QContextMenuEvent *event)
{
    if (count() == 0)
        return;
    QWidget *hit = childAt(event->pos());
    QtKvlCustomTabItem *tab = nullptr;
    // The widget under the mouse may be a child of a tab, such as its delete button, so the search
    // climbs the parents until it meets a tab or the row.
    for (QWidget *w = hit; w && w != this; w = w->parentWidget()) {
        if ((tab = qobject_cast<QtKvlCustomTabItem *>(w)))
            break;
    }
    if (!tab || !isOwnItem(tab))
        return;
    const int index = m_group->buttons().indexOf(tab);
    if (QAction *action = execMenu(event->globalPos()))
        emit actionTriggered(index, action);
}

bool QtKvlCustomTabWidget::isOwnItem(QObject *object) const
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    return button && m_group->buttons().contains(button);
}

// A tab of another row is a valid source but fails isOwnItem() and gives null. m_ownDrag steps in
// only when the event names no tab as its source.
QtKvlCustomTabItem *QtKvlCustomTabWidget::draggedItem(const QDropEvent *event) const
{
    auto *tab = qobject_cast<QtKvlCustomTabItem *>(event->source());
    if (!tab)
        tab = m_ownDrag.data();
    return tab && isOwnItem(tab) ? tab : nullptr;
}

// The tabs live in the scrolled strip, while drag positions and painting use the row's
// coordinates, so the rectangle has to be mapped.
QRect QtKvlCustomTabWidget::buttonRect(QAbstractButton *button) const
{
    return QRect(button->mapTo(const_cast<QtKvlCustomTabWidget *>(this), QPoint(0, 0)), button->size());
}

void QtKvlCustomTabWidget::stopHoverTimer()
{
    m_hoverTimer.stop();
    // Each widget drag that enters connects the timer anew; a connection left behind would make
    // one timeout click twice.
    disconnect(m_hoverConnection);
}

void QtKvlCustomTabWidget::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(customTabRowIndexFormat)) {
        // Only a tab of this row may be reordered, and only by its own index.
        const QByteArray data = mime->data(customTabRowIndexFormat);
        QtKvlCustomTabItem *tab = draggedItem(event);
        if (data.size() != 1 || !tab) {
            event->ignore();
            return;
        }
        // Read as signed to match the byte the tab wrote: index 200 arrives as -56 and is refused
        // by the range check, and 300 arrives as 44 and fails the comparison with the tab's own
        // index.
        const int from = int(qint8(data.at(0)));
        if (from < 0 || from >= count() || from != tab->index() || (!m_firstTabMovable && from == 0)) {
            event->ignore();
            return;
        }
        m_dragFrom = from;
        event->acceptProposedAction();
        return;
    }
    if (mime->hasFormat(customTabRowWidgetFormat)) {
        m_hoverTarget = -1;
        stopHoverTimer();
        m_hoverConnection = connect(&m_hoverTimer, &QTimer::timeout, this, &QtKvlCustomTabWidget::onDragTabChanged);
        m_hoverTimer.start();
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void QtKvlCustomTabWidget::dragMoveEvent(QDragMoveEvent *event)
{
    const QList<QAbstractButton *> buttons = m_group->buttons();
    QList<QPair<int, int>> spans;
    for (QAbstractButton *button : buttons) {
        const QRect r = buttonRect(button);
        // Spans include their left edge and exclude their right one. With tabs of 80 and a gap of
        // 1 they are 0 to 79 and 81 to 160, so x = 80 hits neither and the previous target stays.
        spans.append(qMakePair(r.left(), r.left() + r.width()));
    }
    const int x = event->pos().x();
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(customTabRowIndexFormat)) {
        if (m_dragFrom < 0 || spans.isEmpty()) {
            event->ignore();
            return;
        }
        // The target is the position the tab will have after the move. Left of all tabs it is the
        // first place, right of them the last; when the first tab is fixed, place 0 is never
        // offered, so hovering over tab 0 gives 1.
        if (x < spans.first().first) {
            m_dropTarget = m_firstTabMovable ? 0 : 1;
        } else if (x >= spans.last().second) {
            m_dropTarget = count() - 1;
        } else {
            for (int i = 0; i < spans.size(); ++i) {
                if (spans.at(i).first <= x && x < spans.at(i).second) {
                    m_dropTarget = m_firstTabMovable ? i : qMax(i, 1);
                    break;
                }
            }
        }
        event->acceptProposedAction();
    } else if (mime->hasFormat(customTabRowWidgetFormat)) {
        if (spans.isEmpty() || x < spans.first().first || x >= spans.last().second) {
            event->ignore();
        } else {
            for (int i = 0; i < spans.size(); ++i) {
                if (spans.at(i).first <= x && x < spans.at(i).second) {
                    m_hoverTarget = m_group->id(buttons.at(i));
                    break;
                }
            }
            event->acceptProposedAction();
        }
    } else {
        event->ignore();
    }
    update();
}

void QtKvlCustomTabWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    // m_dragFrom may stay, since coming back into the row passes through dragEnterEvent(), which
    // checks the drag again.
    m_dropTarget = -1;
    m_hoverTarget = -1;
    stopHoverTimer();
    update();
    QWidget::dragLeaveEvent(event);
}

void QtKvlCustomTabWidget::dropEvent(QDropEvent *event)
{
    if (event->mimeData()->hasFormat(customTabRowIndexFormat)) {
        const int n = count();
        const bool valid = draggedItem(event) && m_dragFrom >= 0 && m_dragFrom < n && m_dropTarget >= 0 &&
                           m_dropTarget < n;
        if (valid && m_dropTarget != m_dragFrom) {
            // Copied because the owner may add or remove tabs in answer to tabMoved, and
            // updateItemFlags() then resets both members to -1.
            const int from = m_dragFrom;
            const int to = m_dropTarget;
            emit tabMoved(from, to);
            // The row does not reorder anything itself; the owner must have done so during the
            // signal for this to select the moved tab.
            setCurrentIndex(to);
        }
        m_dragFrom = -1;
        m_dropTarget = -1;
        // A drop on the tab's own place is accepted too, just without a move.
        if (valid)
            event->acceptProposedAction();
        else
            event->ignore();
        update();
    }
    stopHoverTimer();
}

void QtKvlCustomTabWidget::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
    // Only tab drags set m_dropTarget, so a hovering widget shows no marker, nor does a tab over
    // its own place.
    if (m_dropTarget < 0 || m_dropTarget == m_dragFrom)
        return;
    QAbstractButton *button = m_group->button(m_dropTarget);
    if (!button)
        return;
    const QRect r = buttonRect(button);
    // The marker fills the gap where the tab will land: behind the target when moving right,
    // before it when moving left. For a target covering 81 to 160 with a spacing of 1, that is x =
    // 161 or x = 80.
    const int x = m_dragFrom < m_dropTarget ? r.right() + 1 : r.left() - m_spacing;
    QPainter painter(this);
    // Without an installed style the marker falls back to plain blue.
    const QColor marker = QKvlStyle::instance() ? QKvlStyle::instance()->color(48) : QColor(Qt::blue);
    painter.fillRect(QRect(x, 0, m_spacing, r.bottom()), marker);
}
