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
    syncRows();
    return m_entries.size();
}

void QtKvlBrokenLinkFixerView::syncRows()
{
    const QList<QtKvlBrokenLinkFixerTableItem *> &rows = m_table->rows();
    for (int i = 0; i < m_entries.size(); ++i) {
        if (i < rows.size()) {
            rows.at(i)->setEntry(m_entries.at(i));
            rows.at(i)->refresh();
        } else {
            m_table->addRow(m_entries.at(i));
        }
    }
}
