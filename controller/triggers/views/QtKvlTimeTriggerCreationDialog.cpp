/*
 * Lets the user edit a scene entry's time triggers on a working copy and turns the result into one
 * set of edits on OK. Table lines hold changed settings as pending text, and triggers created here
 * stay in m_newTriggers, owned by the dialog, until accept() hands them over. accept() compares
 * the table with the entry to sort triggers into edited, removed and added, then calls the shared
 * commit handler. OK, Cancel and destruction all end in deleteNewTriggers(), which frees whatever
 * was not handed over.
 */
#include "QtKvlTimeTriggerCreationDialog.h"

#include "CSAConfigScene.h"
#include "CTimeTrigger.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QtKvlTimeTriggerCreationTable.h"
#include "QtKvlTimeTriggerCreationTableItem.h"
#include "QtKvlTimeTriggerDialog.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOption>
#include <QVBoxLayout>

// Shared by all instances and empty until setCommitHandler() is called; accept() copes with the
// empty state.
QtKvlTimeTriggerCreationDialog::CommitHandler QtKvlTimeTriggerCreationDialog::s_commitHandler;

namespace
{
int creationScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}
} // namespace

QtKvlTimeTriggerCreationDialog::QtKvlTimeTriggerCreationDialog(CSAConfigScene *sceneEntry, QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
{
    setObjectName(QStringLiteral("QFeatureWidget"));
    setContentsMargins(0, 0, 0, 0);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setTitle(tr("Time trigger"));

    auto *content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("QtKvlDeviceViewTitle"));
    strip->setFixedHeight(creationScaled(26));
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(creationScaled(5), creationScaled(5), creationScaled(5), creationScaled(5));
    stripLayout->setSpacing(creationScaled(5));
    m_add = new QImageButton(2, strip);
    m_add->setObjectName(QStringLiteral("QImageButtonAdd"));
    m_add->setIconSize(QSize(creationScaled(10), creationScaled(12)));
    m_add->setFixedHeight(creationScaled(16));
    m_add->setFlat(true);
    m_add->setText(tr("Add"));
    m_add->setFixedWidth(m_add->fontMetrics().horizontalAdvance(m_add->text()) + creationScaled(20) + creationScaled(12));
    m_add->setContentsMargins(creationScaled(5), 0, creationScaled(5), 0);
    stripLayout->addWidget(m_add);
    stripLayout->addStretch();
    content->addWidget(strip);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("QtKvlTSATriggerScrollArea"));
    scroll->setWidgetResizable(true);
    m_table = new QtKvlTimeTriggerCreationTable;
    scroll->setWidget(m_table);
    content->addWidget(scroll);
    setContentLayout(content);
    // The content layout fixes the size; these dialogs can grow.
    setResizable(true);
    setMinimumSize(750, 500);

    connect(m_add, &QPushButton::clicked, this, &QtKvlTimeTriggerCreationDialog::onAddButtonClicked);
    // Comes last because it fills m_table, which must exist by then.
    setConfigScene(sceneEntry);
}

QtKvlTimeTriggerCreationDialog::~QtKvlTimeTriggerCreationDialog()
{
    // Covers a dialog destroyed without OK or Cancel. The table is still alive here, since child
    // widgets are deleted later by the base class.
    deleteNewTriggers();
}

void QtKvlTimeTriggerCreationDialog::setCommitHandler(const CommitHandler &handler)
{
    s_commitHandler = handler;
}

void QtKvlTimeTriggerCreationDialog::setConfigScene(CSAConfigScene *sceneEntry)
{
    m_sceneEntry = sceneEntry;
    // Dropping the lines also drops their pending texts, so unsaved edits do not survive a change
    // of entry.
    m_table->clearLines();
    if (!sceneEntry)
        return;
    for (int i = 0; i < sceneEntry->triggerCount(); ++i)
        m_table->addLine(sceneEntry->triggerAt(i));
}

void QtKvlTimeTriggerCreationDialog::onAddButtonClicked()
{
    auto *dialog = new QtKvlTimeTriggerDialog(m_sceneEntry, this);
    dialog->setMonthOptionsVisible(false);
    dialog->setAllDayOptionVisible(true);
    auto *trigger = new CTimeTrigger;
    trigger->setSecondTime(0, 0);
    trigger->setThirdTime(0, 0);
    trigger->setModes(CTimeTrigger::TimeOnce, CTimeTrigger::DateEveryDay);
    dialog->setTrigger(trigger);
    dialog->setUndoEnabled(false);
    dialog->setModal(true);
    dialog->show();
    if (dialog->exec() == 1) {
        // The settings must be applied before addLine(), because the new line takes its pending
        // text from the trigger at that moment.
        dialog->trigger().applyTo(*trigger);
        m_table->addLine(trigger);
        m_newTriggers.append(trigger);
    } else {
        delete trigger;
    }
    dialog->deleteLater();
}

void QtKvlTimeTriggerCreationDialog::accept()
{
    if (!m_sceneEntry) {
        deleteNewTriggers();
        QDialog::accept();
        return;
    }
    // Say the entry holds A and B, and the user deletes B's line and adds C: A ends up in edited,
    // B in removed and C in added.
    QList<CTimeTrigger *> kept;
    for (int i = 0; i < m_table->lineCount(); ++i)
        kept.append(m_table->lineAt(i)->trigger());
    // True for a trigger the entry already has, false for one created in this dialog.
    auto held = [this](CTimeTrigger *trigger) {
        for (int i = 0; i < m_sceneEntry->triggerCount(); ++i) {
            if (m_sceneEntry->triggerAt(i) == trigger)
                return true;
        }
        return false;
    };
    for (int i = 0; i < m_table->lineCount(); ++i) {
        QtKvlTimeTriggerCreationTableItem *line = m_table->lineAt(i);
        // A new trigger is unknown to the entry, so its pending text can be written into it
        // directly. Triggers of the entry are left untouched here and travel as texts instead.
        if (!held(line->trigger()))
            line->trigger()->fromString(line->pendingText());
    }
    TimeTriggerEdits edits;
    for (int i = 0; i < m_sceneEntry->triggerCount(); ++i) {
        CTimeTrigger *trigger = m_sceneEntry->triggerAt(i);
        QtKvlTimeTriggerCreationTableItem *line = m_table->lineForTrigger(trigger);
        // An unedited line is listed too, with its pending text still the one taken from the
        // trigger when the line was made. A trigger whose line is gone counts as removed.
        if (kept.contains(trigger) && line)
            edits.edited.append({trigger, line->pendingText(), trigger->toString()});
        else
            edits.removed.append(trigger);
    }
    for (CTimeTrigger *trigger : kept) {
        if (!held(trigger) && m_table->lineForTrigger(trigger)) {
            edits.added.append({trigger, -1});
            // Ends the dialog's ownership; otherwise deleteNewTriggers() below would free a
            // trigger that the handler has just received.
            m_newTriggers.removeOne(trigger);
        }
    }
    if (edits.changesNothing()) {
        // Nothing to record.
    } else if (s_commitHandler) {
        s_commitHandler(m_sceneEntry, edits);
    } else {
        qWarning("QtKvlTimeTriggerCreationDialog: no commit handler; the changes are dropped");
        // The added triggers have already left m_newTriggers, so without a handler they must be
        // freed here.
        for (const TimeTriggerEdits::Added &added : edits.added)
            delete added.trigger;
    }
    // What is left are triggers that were added and whose lines were deleted again before OK.
    deleteNewTriggers();
    QDialog::accept();
}

void QtKvlTimeTriggerCreationDialog::reject()
{
    deleteNewTriggers();
    QDialog::reject();
}

void QtKvlTimeTriggerCreationDialog::deleteNewTriggers()
{
    // A line may still show a trigger that is going: take the lines first.
    for (CTimeTrigger *trigger : qAsConst(m_newTriggers))
        m_table->onLineDeleted(trigger);
    qDeleteAll(m_newTriggers);
    // Emptied because the destructor calls this method again after accept() or reject(), and the
    // same pointers would be deleted twice.
    m_newTriggers.clear();
}

void QtKvlTimeTriggerCreationDialog::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QDialogBorderless::paintEvent(event);
}
