#include "QtKvlBrokenLinkFixerTable.h"

#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "QKvlStyle.h"
#include "QtKvlBrokenLinkFixerTableItem.h"

namespace {
int brokenLinkTableScaled(int v)
{
    return QKvlStyle::instance() ? int(QKvlStyle::instance()->scaled(v)) : v;
}
} // namespace

QtKvlBrokenLinkFixerTable::QtKvlBrokenLinkFixerTable(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, brokenLinkTableScaled(1), 0, 0);
    outer->setSpacing(0);
    outer->setAlignment(Qt::AlignTop);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(brokenLinkTableScaled(1));
    m_rowsLayout->setAlignment(Qt::AlignTop);
    outer->addLayout(m_rowsLayout);
    outer->addStretch(1);
}

QtKvlBrokenLinkFixerTable::~QtKvlBrokenLinkFixerTable() = default;

void QtKvlBrokenLinkFixerTable::addRow(BrokenLinkEntry *entry)
{
    auto *row = new QtKvlBrokenLinkFixerTableItem(entry, this);
    m_rowsLayout->addWidget(row);
    m_rows.append(row);
}

void QtKvlBrokenLinkFixerTable::refreshRows()
{
    for (QtKvlBrokenLinkFixerTableItem *row : qAsConst(m_rows))
        row->refresh();
}

void QtKvlBrokenLinkFixerTable::removeAllRows()
{
    // From the top: the layout and the table's children find each row going
    // at their front, so emptying a long list costs one step per row.
    while (!m_rows.isEmpty())
        removeRowAt(0);
}

void QtKvlBrokenLinkFixerTable::removeRowAt(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    // The layout lets go of a row as the row goes.
    delete m_rows.takeAt(index);
}

void QtKvlBrokenLinkFixerTable::removeRowOf(BrokenLinkEntry *entry)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i)->entry() == entry) {
            removeRowAt(i);
            return;
        }
    }
}

void QtKvlBrokenLinkFixerTable::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
