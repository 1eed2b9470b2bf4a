/*
 * Gathers the actions of the rules that fire on one date and shows them in a scrollable list with
 * a single OK button. The constructor builds the list widget first, then fillLines() asks the
 * trigger view services for the date's rules and passes their actions to the list, which is
 * refreshed once at the end.
 */
#include "QTimeTriggerListDialog.h"

#include "CSATrigger.h"
#include "CSATriggerCondition.h"
#include "QTimeTriggerList.h"
#include "TriggerViewServices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

QTimeTriggerListDialog::QTimeTriggerListDialog(const QDate &date, QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    , m_date(date)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setObjectName(QStringLiteral("QFeatureWidget"));
    setTitle(QStringLiteral("%1 %2").arg(tr("Calendar triggers for"), date.toString(Qt::DefaultLocaleLongDate)));
    m_list = new QTimeTriggerList(date);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("TimeTriggerListArea"));
    area->setContentsMargins(0, 0, 0, 0);
    area->setWidgetResizable(true);
    area->setWidget(m_list);
    layout->addWidget(area);
    setContentLayout(layout);
    // removeButton() only detaches Cancel from the box and leaves it alive, so it has to be
    // scheduled for deletion as well.
    if (QAbstractButton *cancel = buttonBox()->button(QDialogButtonBox::Cancel)) {
        buttonBox()->removeButton(cancel);
        cancel->deleteLater();
    }
    polishButtons();
    fillLines();
    setMinimumSize(475, 325);
    setResizable(true);
}

void QTimeTriggerListDialog::accept()
{
    QDialog::accept();
}

void QTimeTriggerListDialog::reject()
{
    QDialog::reject();
}

void QTimeTriggerListDialog::fillLines()
{
    const TriggerViewServices &services = triggerViewServices();
    const QList<CSATrigger *> rules = services.rulesOnDate(services.controller(), m_date);
    for (CSATrigger *rule : rules) {
        CSATriggerCondition *event = rule ? rule->event() : nullptr;
        // The rules are checked again here: a null rule, one without an event, one not firing on
        // m_date or one without actions adds no line. A rule with three actions makes three
        // addAction() calls.
        if (!event || !services.firesOn(event->timeTrigger(), m_date) || rule->actionCount() == 0)
            continue;
        for (int i = 0; i < rule->actionCount(); ++i)
            m_list->addAction(rule->actionAt(i));
    }
    m_list->refreshLines();
}
