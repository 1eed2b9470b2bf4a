/*
 * Builds a form inside a resizable scroll area and appends rows to it. Both add functions wrap the
 * editor in a row item, insert it above the closing stretch and record it in m_items in the order
 * shown.
 */
#include "QWidgetPropertiesList.h"

#include "QKvlStyle.h"
#include "QWidgetPropertiesListItem.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidgetPropertiesList::QWidgetPropertiesList(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QWidgetProperties"));
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setAlignment(Qt::AlignTop);
    m_scrollArea = new QScrollArea(this);
    m_mainLayout->addWidget(m_scrollArea, 1);

    auto *content = new QWidget(m_scrollArea);
    m_contentLayout = new QVBoxLayout(content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(1);
    m_contentLayout->setAlignment(Qt::AlignTop);
    // Rows go in above this stretch: they stay at the top of the area.
    m_contentLayout->addStretch(1);
    // The scroll area takes ownership of the content; being resizable, it fits the content to its
    // own width, so the rows fill it.
    m_scrollArea->setWidget(content);
    m_scrollArea->setWidgetResizable(true);
    setMinimumWidth(int(QKvlStyle::scaledValue(300)));
    // The list takes the height it is given; its rows stay at the top.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

QWidgetPropertiesListItem *QWidgetPropertiesList::addItem(const QString &label, QWidget *editor, int stretch)
{
    auto *item = new QWidgetPropertiesListItem(this, stretch);
    item->setLabelAndEditor(label, editor);
    // The last layout entry is the stretch, so count() - 1 is the place just above it: with two
    // rows count() is 3 and the new row goes in at index 2. The layout also makes the content
    // widget the row's parent.
    m_contentLayout->insertWidget(m_contentLayout->count() - 1, item, 0);
    m_items.append(item);
    return item;
}

QWidgetPropertiesListItem *QWidgetPropertiesList::addUnlabelledItem(QWidget *editor, int stretch)
{
    auto *item = new QWidgetPropertiesListItem(this, stretch);
    item->setEditor(editor);
    m_contentLayout->insertWidget(m_contentLayout->count() - 1, item, 0);
    m_items.append(item);
    return item;
}
