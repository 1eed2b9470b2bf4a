#include "QtKvlBrokenLinkFixerView.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "BrokenLinkEntry.h"
#include "QtKvlBrokenLinkFixerTable.h"
#include "QtKvlBrokenLinkFixerTableItem.h"

QtKvlBrokenLinkFixerView::QtKvlBrokenLinkFixerView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table = new QtKvlBrokenLinkFixerTable;
    m_scroll->setWidget(m_table);
    layout->addWidget(m_scroll);
}

QtKvlBrokenLinkFixerView::~QtKvlBrokenLinkFixerView()
{
    m_table->removeAllRows();
    qDeleteAll(m_entries);
}

int QtKvlBrokenLinkFixerView::addEntry(BrokenLinkEntry *entry)
{
    m_entries.append(entry);
    // Only the new row is made (it shows its entry as it is made): the rows
    // above keep theirs, so filling the list costs one row per entry.
    m_table->addRow(entry);
    return m_entries.size();
}
