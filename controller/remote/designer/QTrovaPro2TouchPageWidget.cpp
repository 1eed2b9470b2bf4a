/*
 * Builds, checks and places controls on a page canvas, and adds this controller's menu actions and
 * page buttons. While a palette item is dragged, paletteDropSize() builds a batch on trial and
 * discards it; dropNewControls() then builds the controls anew through makeBatch() or
 * makeSingle(), tests their placement and pushes add commands for undo. The make functions return
 * new controls which the caller must delete or hand to a command. createControlWidget() picks the
 * widget class by control type and links buttons to onClicked(), which turns pages.
 */
#include "QTrovaPro2TouchPageWidget.h"

#include "AddTouchControlCommand.h"
#include "CSATouchDevice.h"
#include "CTouchPage.h"
#include "CTrovaPro2TouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "ColorKindInfo.h"
#include "ITouchDesigner.h"
#include "KvlUndoStack.h"
#include "QBorderlessMessageBox.h"
#include "QKvlGroupUndoCommand.h"
#include "QKvlStyle.h"
#include "QKvlUndoCommand.h"
#include "QTouchButtonControlWidget.h"
#include "QTouchControlWidget.h"
#include "QTrovaPro2RemoteManager.h"
#include "QTrovaPro2TouchButtonControlWidget.h"
#include "QTrovaPro2TouchColorWheelControlWidget.h"
#include "QTrovaPro2TouchFaderControlWidget.h"
#include "QTrovaPro2TouchLabelControlWidget.h"
#include "QtKvlCustomTabWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QRubberBand>

namespace {
const QString kBatchControls = QStringLiteral("BatchControls");
const QString kTouchControlType = QStringLiteral("ControlType");
const int kLargestTarget = 20;
const int kLargestIndex = 9999;
const int kLongestPath = 4096;

QString batchFormat(const char *prefix, int index)
{
    return QLatin1String(prefix) + QString::number(index);
}
} // namespace

QTrovaPro2TouchPageWidget::QTrovaPro2TouchPageWidget(CTouchPage *page, QWidget *parent)
    : QTouchPageWidget(page, parent)
{
    setCellMetrics(QKvlStyle::scaledValue(30.0f), QKvlStyle::scaledValue(3.0f));
    if (QKvlStyle *style = QKvlStyle::instance()) {
        QPalette palette = rubberBand()->palette();
        palette.setBrush(QPalette::Highlight, style->color(90));
        rubberBand()->setPalette(palette);
    }
    m_copyAllAction = new QAction(tr("Copy to all pages"), this);
    connect(m_copyAllAction, &QAction::triggered, this, &QTrovaPro2TouchPageWidget::onCopyAllControls);
    m_selectAllAction = new QAction(tr("Select All"), this);
    m_selectAllAction->setShortcut(QKeySequence::SelectAll);
    // An action's shortcut works only once the action belongs to a widget; being in the context
    // menu alone would not make the key work on the canvas.
    addAction(m_selectAllAction);
    connect(m_selectAllAction, &QAction::triggered, this, &QTrovaPro2TouchPageWidget::onSelectAllControls);
}

void QTrovaPro2TouchPageWidget::setPage(CTouchPage *page)
{
    // Leaves before the manager is told, so setting the same page again causes no update of the
    // remote device.
    if (page == this->page())
        return;
    QTouchPageWidget::setPage(page);
    if (QTrovaPro2RemoteManager *manager = QTrovaPro2RemoteManager::instance())
        manager->onUpdateRemoteDevice();
}

// Gives the designer's view as the object that undo commands refer to, or this canvas when there
// is no designer or it has no view.
QObject *QTrovaPro2TouchPageWidget::commandView()
{
    ITouchDesigner *designer = ITouchDesigner::current();
    QObject *view = designer ? designer->designerView() : nullptr;
    return view ? view : this;
}

QSize QTrovaPro2TouchPageWidget::defaultControlSize(int type) const
{
    return CTrovaPro2TouchControl::defaultGridSize(type);
}

QTouchControlWidget *QTrovaPro2TouchPageWidget::createControlWidget(CTouchControl *control)
{
    QTouchControlWidget *widget = nullptr;
    switch (control->type()) {
    case CTouchControl::Label:
        widget = new QTrovaPro2TouchLabelControlWidget(control, this);
        break;
    case CTouchControl::Button:
    case CTouchControl::NavigationButton:
    case CTouchControl::ColorButton:
        widget = new QTrovaPro2TouchButtonControlWidget(control, this);
        break;
    case CTouchControl::Fader:
        widget = new QTrovaPro2TouchFaderControlWidget(control, this);
        break;
    case CTouchControl::ColorWheel:
        widget = new QTrovaPro2TouchColorWheelControlWidget(control, this);
        break;
    default:
        widget = QTouchPageWidget::createControlWidget(control);
        break;
    }
    // The cast also catches buttons made by the base class in the default case. Other widgets give
    // null here and stay unconnected.
    if (auto *button = qobject_cast<QTouchButtonControlWidget *>(widget))
        connect(button, &QTouchButtonControlWidget::clicked, this, &QTrovaPro2TouchPageWidget::onClicked);
    return widget;
}

bool QTrovaPro2TouchPageWidget::isSizeAllowed(int type, const QSize &size) const
{
    // A colour wheel may have any square size, so 4 x 4 passes and 4 x 5 does not. A navigation
    // button has exactly one size, and types without a case are not restricted here.
    switch (type) {
    case CTouchControl::Button:
    case CTouchControl::Fader:
        return size.width() >= 2 && size.height() >= 2;
    case CTouchControl::ColorWheel:
        return size.width() == size.height();
    case CTouchControl::NavigationButton:
        return size == QSize(2, 2);
    default:
        return true;
    }
}

bool QTrovaPro2TouchPageWidget::paletteDropSize(const QMimeData *data, QSize *size) const
{
    if (!data || !data->hasFormat(kBatchControls))
        return QTouchPageWidget::paletteDropSize(data, size);
    int type = 0;
    int w = 0;
    int h = 0;
    // A batch gives the size of the whole batch; the batch itself must be
    // one this canvas can make.
    if (!page() || !readNumber(data, kTouchControlType, -1, -1, &type)
        || !readNumber(data, QStringLiteral("CustomWidth"), 1, page()->gridWidth(), &w)
        || !readNumber(data, QStringLiteral("CustomHeight"), 1, page()->gridHeight(), &h))
        return false;
    // The trial batch only shows whether the data can be built; its cell does not matter, and the
    // controls are deleted at once. The size is written only after this succeeds.
    const QList<CTouchControl *> probe = makeBatch(data, QPoint(0, 0));
    const bool made = !probe.isEmpty();
    qDeleteAll(probe);
    if (!made)
        return false;
    *size = QSize(w, h);
    return true;
}

QList<CTouchControl *> QTrovaPro2TouchPageWidget::makeBatch(const QMimeData *data, const QPoint &cell) const
{
    // An unknown kind gives an empty list, the same result as bad data, so callers need just one
    // test for refusal.
    const QByteArray kind = data->data(kBatchControls);
    if (kind == "RGBFaders")
        return makeFaderBatch(data, cell);
    if (kind == "ColorGrid")
        return makeColorBatch(data, cell);
    return {};
}

QList<CTouchControl *> QTrovaPro2TouchPageWidget::makeFaderBatch(const QMimeData *data, const QPoint &cell) const
{
    QList<CTouchControl *> made;
    int count = 0;
    if (!readNumber(data, QStringLiteral("NumFaders"), 1, MaxBatchFaders, &count))
        return made;
    for (int i = 0; i < count; ++i) {
        int target = 0;
        // One unreadable entry refuses the whole batch; the controls made so far are deleted
        // because nothing else holds them yet.
        if (!readNumber(data, batchFormat("Target_", i), 12, kLargestTarget, &target)) {
            qDeleteAll(made);
            return {};
        }
        int kind = 0;
        // Only target 20 needs a colour kind. Comparing the id that comes back with the one asked
        // for refuses a number that has no entry of its own.
        if (target == kLargestTarget
            && (!readNumber(data, batchFormat("Color_", i), 1, 1000, &kind) || colorKindInfo(kind).id != kind)) {
            qDeleteAll(made);
            return {};
        }
        CTouchControl *c = page()->createControl(CTouchControl::Fader);
        // Faders stand side by side in one row: at a width of 2 cells they start 0, 2, 4 and 6
        // cells from the drop cell.
        c->setGridPos(cell + QPoint(i * c->gridSize().width(), 0));
        CTouchControl::params record = c->getParams();
        record.textAlign = Qt::AlignCenter;
        c->setParams(record);
        c->setTarget(target);
        if (c->target() == kLargestTarget) {
            // Fetched again after setTarget(), so that writing the record back does not restore
            // values from before that call.
            record = c->getParams();
            record.extraColorId = kind;
            c->setParams(record);
        }
        c->setSelected(true);
        made.append(c);
    }
    return made;
}

QList<CTouchControl *> QTrovaPro2TouchPageWidget::makeColorBatch(const QMimeData *data, const QPoint &cell) const
{
    QList<CTouchControl *> made;
    int count = 0;
    if (!readNumber(data, QStringLiteral("NumColors"), 1, MaxBatchColors, &count))
        return made;
    int rowWidth = 0;
    // The row width is optional here: when it is absent or out of range it counts as 0, and the
    // buttons go into a single column.
    if (!readNumber(data, QStringLiteral("CustomWidth"), 1, MaxGridSide, &rowWidth))
        rowWidth = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray text = data->data(batchFormat("Color_", i));
        const QColor color(QString::fromLatin1(text.left(64)));
        // At most 64 bytes are parsed as a colour, and the length test then refuses longer text
        // even if its beginning names a valid colour.
        if (text.isEmpty() || text.size() > 64 || !color.isValid()) {
            qDeleteAll(made);
            return {};
        }
        CTouchControl *c = page()->createControl(CTouchControl::ColorButton);
        const QSize size = c->gridSize();
        // A row narrower than one button still holds one button.
        const int perRow = qMax(1, rowWidth / qMax(1, size.width()));
        // Fills row by row. With a row width of 6 and buttons 2 wide, three fit in a row, so
        // button 4 goes to column 1 of row 1, 2 cells right and one button height down.
        c->setGridPos(cell + QPoint((i % perRow) * size.width(), (i / perRow) * size.height()));
        CTouchControl::params record = c->getParams();
        record.color = color;
        c->setParams(record);
        c->setSelected(true);
        made.append(c);
    }
    return made;
}

// Reads and checks every entry before it creates the control, so each early return has nothing to
// delete. Keep new checks above createControl().
CTouchControl *QTrovaPro2TouchPageWidget::makeSingle(const QMimeData *data, const QPoint &cell) const
{
    int type = 0;
    if (!readNumber(data, kTouchControlType, 0, CTouchControl::ColorButton, &type))
        return nullptr;
    int width = 0;
    int height = 0;
    // A custom size counts only when both sides are given; with just one of them the control keeps
    // the size it was created with.
    const bool sized = data->hasFormat(QStringLiteral("CustomWidth")) && data->hasFormat(QStringLiteral("CustomHeight"));
    if (sized
        && (!readNumber(data, QStringLiteral("CustomWidth"), 1, page()->gridWidth(), &width)
            || !readNumber(data, QStringLiteral("CustomHeight"), 1, page()->gridHeight(), &height)))
        return nullptr;
    int target = -1;
    const bool targeted = data->hasFormat(QStringLiteral("TargetType"));
    if (targeted && !readNumber(data, QStringLiteral("TargetType"), -1, kLargestTarget, &target))
        return nullptr;
    int scene = -1;
    int zone = -1;
    const bool hasScene = data->hasFormat(QStringLiteral("SceneIndex"));
    const bool hasZone = data->hasFormat(QStringLiteral("ZoneIndex"));
    if ((hasScene && !readNumber(data, QStringLiteral("SceneIndex"), -1, kLargestIndex, &scene))
        || (hasZone && !readNumber(data, QStringLiteral("ZoneIndex"), -1, kLargestIndex, &zone)))
        return nullptr;
    const bool hasImage = data->hasFormat(QStringLiteral("CustomImagePath"));
    const QByteArray image = data->data(QStringLiteral("CustomImagePath"));
    if (hasImage && image.size() > kLongestPath)
        return nullptr;

    CTouchControl *c = page()->createControl(type);
    if (sized)
        c->setGridSize(QSize(width, height));
    if (targeted)
        c->setTarget(target);
    c->setGridPos(cell);
    CTouchControl::params record = c->getParams();
    record.textAlign = Qt::AlignCenter;
    c->setParams(record);
    c->setSelected(true);
    if (hasImage)
        c->setIcon(QString::fromUtf8(image), false);
    // The record is read anew because the icon may have been set since the last copy, and writing
    // back the old one could undo that.
    record = c->getParams();
    ITouchDesigner *designer = ITouchDesigner::current();
    CSATouchDevice *device = designer ? designer->touchDevice() : nullptr;
    // A new navigation button starts out pointing at the device's first page. With no device or no
    // pages, its page id stays as created.
    if (type == CTouchControl::NavigationButton && device && device->pageCount() > 0)
        record.pageId = device->pageAt(0)->identity();
    if (hasScene)
        record.sceneIndex = scene;
    if (hasZone)
        record.zoneIndex = zone;
    c->setParams(record);
    return c;
}

void QTrovaPro2TouchPageWidget::dropNewControls(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!page() || !data)
        return;
    const QPoint cell = dropCell();
    QList<CTouchControl *> made;
    if (data->hasFormat(kBatchControls))
        made = makeBatch(data, cell);
    else if (CTouchControl *single = makeSingle(data, cell))
        made.append(single);
    // Data that cannot be built ends the drop without a message; only a bad placement is reported
    // to the user.
    if (made.isEmpty())
        return;
    // The drag tested the palette's area; what the drop makes must fit too.
    QList<CTouchControl::params> records;
    for (CTouchControl *c : qAsConst(made))
        records.append(c->getParams());
    // The controls are tested together, so a batch is placed whole or not at all. On failure this
    // list is their only holder and they must be deleted here.
    if (!page()->isPlacementValid(made, records, true)) {
        qDeleteAll(made);
        QBorderlessMessageBox::information(tr("Warning!"), tr("This position or size is invalid."));
        return;
    }
    // Done only once the drop is certain, so a refused drop leaves the user's selection alone. The
    // new controls were already marked as selected when made.
    clearSelection();
    if (data->hasFormat(kBatchControls)) {
        auto *group = new QKvlGroupUndoCommand(this, nullptr);
        for (CTouchControl *c : qAsConst(made)) {
            // Each add command becomes a child of the group, which makes the batch a single undo
            // step. The group ends up with the text of its last child.
            auto *child = new AddTouchControlCommand(c, false, this, group);
            group->setText(child->text());
        }
        pushUndoCommand(group);
        // The command is fetched from the stack because Qt may merge a pushed command into the one
        // before and delete it, so the group pointer must not be used after the push. In Qt an id
        // of -1 means that a command does not merge.
        if (QKvlUndoCommand *last = lastUndoCommand())
            last->setMergeId(-1);
    } else {
        pushUndoCommand(new AddTouchControlCommand(made.first(), false, commandView()));
    }
    updateSelection();
}

void QTrovaPro2TouchPageWidget::onSelectAllControls()
{
    if (!selectionList()) {
        warnNoSelection();
        return;
    }
    *selectionList() = controlWidgets();
    updateSelection();
}

void QTrovaPro2TouchPageWidget::onCopyAllControls()
{
    ITouchDesigner *designer = ITouchDesigner::current();
    CSATouchDevice *device = designer ? designer->touchDevice() : nullptr;
    if (!device || !page())
        return;
    // The early return stands above this line, so each macro begun here reaches endUndoMacro().
    // All pages' copies then undo in one step.
    beginUndoMacro(tr("Copy all pages"));
    const QList<CTouchControl *> sources = selectedControls();
    int failed = 0;
    for (CTrovaPro2TouchPage *target : device->pages()) {
        // The shown page already holds the originals, so it gets no copies.
        if (target == page())
            continue;
        QList<CTouchControl *> copies;
        QList<CTouchControl::params> records;
        for (CTouchControl *c : sources) {
            CTouchControl *copy = target->duplicateControl(c, true);
            if (!copy)
                continue;
            copies.append(copy);
            records.append(c->getParams());
        }
        if (copies.isEmpty())
            continue;
        // Each page takes all its copies or none. With five pages, one of them occupied, three of
        // the four others get copies and the message counts 1.
        if (target->isPlacementValid(copies, records, false)) {
            pushUndoCommand(new AddTouchControlCommand(copies, true, this));
        } else {
            qDeleteAll(copies);
            ++failed;
        }
    }
    if (failed > 0)
        QBorderlessMessageBox::information(
            tr("Warning!"),
            tr("Unable to paste to %0 of the pages because grid position is occupied.")
                .replace(QLatin1String("%0"), QString::number(failed)));
    endUndoMacro();
    setCurrentCellRect(QRect());
}

void QTrovaPro2TouchPageWidget::onDeleteControls()
{
    deleteSelectedControls(commandView());
}

void QTrovaPro2TouchPageWidget::onClicked()
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot finds
    // no button and does nothing.
    auto *button = qobject_cast<QTouchButtonControlWidget *>(sender());
    if (!button || !button->control() || button->control()->type() != CTouchControl::NavigationButton)
        return;
    ITouchDesigner *designer = ITouchDesigner::current();
    QtKvlCustomTabWidget *tabs = designer ? designer->pageTabWidget() : nullptr;
    if (!tabs)
        return;
    const int n = tabs->count();
    const int c = tabs->currentIndex();
    const int target = button->control()->target();
    if (n == 1)
        return;
    // Both directions wrap around. With three tabs, target 9 on tab 2 goes to tab 0, and target 10
    // on tab 0 gets -1 and goes to tab 2. Target 8 is handled in the button widget's setOn().
    if (target == 9) {
        tabs->setCurrentIndex(c + 1 < n ? c + 1 : 0);
    } else if (target == 10) {
        int i = c - 1;
        if (i < 0)
            i = n - 1;
        tabs->setCurrentIndex(i);
    }
}

void QTrovaPro2TouchPageWidget::contextMenuEvent(QContextMenuEvent *event)
{
    if (!prepareContextMenu(event->pos()))
        return;
    QMenu *menu = contextMenu();
    menu->addAction(m_selectAllAction);
    if (selectionList() && !selectionList()->isEmpty()) {
        menu->addAction(deleteAction());
        menu->addAction(copyAction());
        ITouchDesigner *designer = ITouchDesigner::current();
        CSATouchDevice *device = designer ? designer->touchDevice() : nullptr;
        // With a single page there is nowhere to copy to, since the copy skips the page on show.
        m_copyAllAction->setEnabled(device && device->pageCount() > 1);
        menu->addAction(m_copyAllAction);
    }
    // Paste is listed even with nothing selected, and is greyed out while the clipboard is empty.
    pasteAction()->setEnabled(!clipboard().isEmpty());
    menu->addAction(pasteAction());
    // popup() returns at once while the menu stays open, so the menu has to outlive this function.
    menu->popup(event->globalPos());
}
