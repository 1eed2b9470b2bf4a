/*
 * Shows one responder as a list tile and carries the clicks on its two buttons back to it. refresh
 * copies the label, address, identify state and import tick from the responder into the widgets;
 * in the other direction the buttons' toggled signals reach slots that write to the responder. The
 * manager's updateFixture signal also leads to refresh when it names the responder shown here.
 * setFixture only stores the pointer, so a call to refresh has to follow it.
 */
#include "QtKvlRDMFixtureWidget.h"

#include "CDmxAddr.h"
#include "CRdmFixture.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QtKvlRDMManager.h"
#include "QtKvlWord.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

QtKvlRDMFixtureWidget::QtKvlRDMFixtureWidget(QWidget *parent)
    : QWidgetFoldableListItem(parent)
{
    setObjectName(QStringLiteral("QtKvlRDMFixtureWidget"));
    if (QKvlStyle *style = QKvlStyle::instance()) {
        setIconPixmap(QPixmap::fromImage(style->iconImage(92, styleColor(8)))
                          .scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    fillColor = styleColor(49);
    pressedFillColor = styleColor(51);
    // Kept so that setSelected can put the normal text colour back after a selection.
    plainTextColor = textColor;
    auto *row = new QHBoxLayout(this);
    const int four = int(QKvlStyle::scaledValue(4));
    row->setContentsMargins(four, 2, four, 2);
    row->setSpacing(four);
    row->addStretch(1);
    identify = new QImageButton(62, this);
    identify->setObjectName(QStringLiteral("RdmIdentifyButton"));
    identify->setCheckable(true);
    identify->setToolTip(QtKvlWord::tr(QStringLiteral("Identify")));
    importTick = new QImageButton(33, 34, this);
    importTick->setObjectName(QStringLiteral("RdmImportButton"));
    importTick->setCheckable(true);
    importTick->setToolTip(QtKvlWord::tr(QStringLiteral("Import")));
    const QSize icon(int(QKvlStyle::scaledValue(14)), int(QKvlStyle::scaledValue(14)));
    identify->setIconSize(icon);
    importTick->setIconSize(icon);
    identify->setFixedSize(icon + QSize(4, 4));
    importTick->setFixedSize(icon + QSize(4, 4));
    row->addWidget(identify);
    row->addWidget(importTick);
    // Both buttons stay hidden until refresh finds a responder to act on.
    identify->hide();
    importTick->hide();
    // Queued, so the slot runs from the event loop after the click has been handled. The tile may
    // have lost its responder by then, which is why both button slots test shown first.
    connect(identify, &QAbstractButton::toggled, this, &QtKvlRDMFixtureWidget::onToggleOnOffFixture,
            Qt::QueuedConnection);
    connect(importTick, &QAbstractButton::toggled, this, &QtKvlRDMFixtureWidget::onImportChecked,
            Qt::QueuedConnection);
    if (QtKvlRDMManager *rdm = QtKvlRDMManager::instance())
        connect(rdm, &QtKvlRDMManager::updateFixture, this, &QtKvlRDMFixtureWidget::onFixtureUpdate,
                Qt::QueuedConnection);
}

void QtKvlRDMFixtureWidget::setFixture(CRdmFixture *fixture)
{
    shown = fixture;
}

void QtKvlRDMFixtureWidget::refresh()
{
    if (shown) {
        // Clamped before the cast, since a quint8 would wrap: the initial -1 becomes 0 instead of
        // 255, and 300 becomes 255 instead of 44.
        const CDmxAddr address(shown->startAddress(), quint8(qBound(0, showUniverse, 255)));
        setText(QStringLiteral("%1 (%2)").arg(shown->label(), address.toString()));
        setName(QStringLiteral("%1: %2\n%3: %4\n%5: %6")
                    .arg(QtKvlWord::tr(QStringLiteral("Name")), shown->label(),
                         QtKvlWord::tr(QStringLiteral("Address")), shown->startAddressText(),
                         QtKvlWord::tr(QStringLiteral("RDM UID")), shown->uidText()));
        setToolTip(name());
        identify->show();
        {
            // The state comes from the responder here; without the blocker, toggled would send it
            // straight back as a new identify command.
            const QSignalBlocker block(identify);
            identify->setChecked(shown->identifyState());
        }
        QtKvlRDMManager *rdm = QtKvlRDMManager::instance();
        // The tick is offered only when the manager can import the responder and isNewFixture
        // returns exactly 1.
        const bool importable = rdm && rdm->canImport(shown) && shown->isNewFixture() == 1;
        importTick->setVisible(importable);
        // Lasts to the end of this branch, so that setting the tick does not run onImportChecked.
        // A tick hidden as not importable is cleared on the button only; the responder's own
        // importChecked stays as it was.
        const QSignalBlocker block(importTick);
        importTick->setChecked(importable && shown->importChecked());
    } else {
        setText(QString());
        setName(QString());
        setToolTip(QString());
        identify->hide();
        importTick->hide();
    }
    renderTile();
    update();
}

void QtKvlRDMFixtureWidget::setSelected(bool selected)
{
    if (selected == selectedTile)
        return;
    selectedTile = selected;
    // The style's highlight, as selected rows of the other lists show it.
    fillColor = styleColor(selected ? 3 : 49);
    textColor = selected ? palette().color(QPalette::HighlightedText) : plainTextColor;
    renderTile();
    update();
}

void QtKvlRDMFixtureWidget::onFixtureUpdate(CRdmFixture *fixture)
{
    // Each tile hears of each updated responder and picks out its own. The null test keeps a tile
    // without a responder from matching a null one.
    if (fixture && fixture == shown)
        refresh();
}

void QtKvlRDMFixtureWidget::onImportChecked(bool checked)
{
    if (!shown)
        return;
    // Stored before the signal goes out, so that a directly connected receiver already reads the
    // new state from the responder.
    shown->setImportChecked(checked);
    emit toggleImportFixture(shown, checked);
}

void QtKvlRDMFixtureWidget::onToggleOnOffFixture(bool on)
{
    if (shown)
        shown->setIdentify(on);
}
