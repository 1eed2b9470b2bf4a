/*
 * Builds one page of notice rows for the library picked in the combo box. addLibrary() only stores
 * an entry; refresh() then fills the combo from the list and builds the page, so it has to be
 * called once the libraries are in. After that each change of the combo's index runs refresh()
 * again, which replaces the whole page.
 */
#include "QLicenceWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QTextEdit>
#include <QVBoxLayout>

#include "QKvlStyle.h"
#include "WidgetKit.h"

namespace {
int licenceWidgetScaled(int v)
{
    return QKvlStyle::instance() ? int(QKvlStyle::instance()->scaled(v)) : v;
}
} // namespace

QLicenceWidget::QLicenceWidget(QWidget *parent)
    : QWidget(parent)
{
    const int s10 = licenceWidgetScaled(10);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(s10, s10, s10, s10);
    m_layout->setSpacing(s10);
    m_header = new QLabel(kvlTr("This software is using the following libraries") + QStringLiteral(":"), this);
    m_combo = new QComboBox(this);
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_combo);
    connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QLicenceWidget::onCurrentLibraryIndexChanged);
}

void QLicenceWidget::addLibrary(const QLicenceLibrary &library)
{
    m_libraries.append(library);
}

int QLicenceWidget::currentIndex() const
{
    return m_combo->currentIndex();
}

void QLicenceWidget::onCurrentLibraryIndexChanged(int)
{
    refresh();
}

void QLicenceWidget::refresh()
{
    // deleteLater() frees the old page only once the event loop runs, so it is taken out of the
    // layout here and the pointer cleared; with no libraries page() then stays null.
    if (m_page) {
        m_layout->removeWidget(m_page);
        m_page->deleteLater();
        m_page = nullptr;
    }
    // An empty combo reports -1; taken as 0, the first refresh() shows the first library.
    const int i = qMax(0, m_combo->currentIndex());
    if (i >= m_libraries.size())
        return;
    {
        // clear(), addItem() and setCurrentIndex() emit currentIndexChanged, which would enter
        // refresh() again from within itself.
        const QSignalBlocker blocker(m_combo);
        m_combo->clear();
        for (const QLicenceLibrary &library : m_libraries)
            m_combo->addItem(library.name);
        m_combo->setCurrentIndex(i);
    }
    const int s10 = licenceWidgetScaled(10);
    m_page = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(m_page);
    pageLayout->setContentsMargins(s10, s10, s10, s10);
    pageLayout->setSpacing(s10);
    m_layout->addWidget(m_page, 1);
    const QLicenceLibrary &library = m_libraries.at(i);
    if (library.items.isEmpty()) {
        pageLayout->addStretch();
    } else {
        bool textBlockAdded = false;
        for (const QLicenceItem &item : library.items) {
            // A text block shows its value alone; a label set on it is not used.
            if (item.textBlock) {
                auto *edit = new QTextEdit(m_page);
                edit->setReadOnly(true);
                edit->setPlainText(item.value);
                QFont font(QStringLiteral("Courier"));
                font.setPointSize(s10);
                edit->setFont(font);
                edit->setFontPointSize(s10);
                pageLayout->addWidget(edit, 1);
                textBlockAdded = true;
                continue;
            }
            auto *row = new QHBoxLayout;
            row->addWidget(new QLabel(item.label + QStringLiteral(":"), m_page));
            QLabel *value;
            if (item.link) {
                // Both values go in with one arg() call: chained calls would take a %2F inside the
                // target for the second place marker.
                value = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(item.value, item.linkCaption), m_page);
                value->setTextFormat(Qt::RichText);
                value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                               Qt::LinksAccessibleByKeyboard);
                value->setOpenExternalLinks(true);
            } else {
                value = new QLabel(item.value, m_page);
            }
            value->setAlignment(Qt::AlignLeft);
            row->addWidget(value, 1);
            pageLayout->addLayout(row);
        }
        // A text block already takes the spare height; without one the stretch keeps the rows at
        // the top.
        if (!textBlockAdded)
            pageLayout->addStretch();
    }
    update();
}

void QLicenceWidget::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
}
