/*
 * Builds a panel section from a fixed title bar and a grid that holds whatever the owner adds. The
 * constructor creates both parts and then calls refreshTexts, which setTitle uses again later. The
 * members keep the texts as given while the labels get their translations, so a label's text can
 * differ from m_title. Adding and removing content is passed straight to the grid.
 */
#include "CGroupBox.h"

#include "QtKvlWord.h"
#include "Vsca2_Style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

CGroupBox::CGroupBox(QWidget *parent)
    : CGroupBox(-1, QString(), QString(), parent)
{
}

CGroupBox::CGroupBox(int glyph, const QString &title, const QString &tip, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_tip(tip)
{
    // The object names let a style sheet address the box, its bar and its title separately.
    setObjectName(QStringLiteral("gpb"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("gpbTitleBar"));
    // A plain QWidget paints a style sheet background only with this attribute.
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setFixedHeight(26);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(1, 1, 1, 1);
    barLayout->setSpacing(0);
    m_iconLabel = new QLabel(bar);
    // The width is reserved even without a glyph, so titles of different boxes line up.
    m_iconLabel->setFixedWidth(13);
    Vsca2_Style *style = Vsca2_Style::instance();
    // A glyph of -1 means no icon; without a style instance the box still works, with no icon and
    // the default font.
    if (glyph != -1 && style)
        m_iconLabel->setPixmap(style->icon(glyph)->pixmap(12, 12));
    barLayout->addWidget(m_iconLabel);
    m_titleLabel = new QLabel(bar);
    m_titleLabel->setObjectName(QStringLiteral("gpbTitleText"));
    if (style) {
        if (QFont *font = style->loadTextFont())
            m_titleLabel->setFont(*font);
    }
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    barLayout->addWidget(m_titleLabel);
    barLayout->addStretch();
    layout->addWidget(bar);
    auto *content = new QWidget(this);
    m_grid = new QGridLayout(content);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    layout->addWidget(content);
    // Must come after both labels exist, as it writes to them.
    refreshTexts();
}

void CGroupBox::setTitle(const QString &title)
{
    m_title = title;
    refreshTexts();
}

void CGroupBox::refreshTexts()
{
    // Empty texts skip the translation lookup and clear the label.
    m_titleLabel->setText(m_title.isEmpty() ? QString() : QtKvlWord::tr(m_title, 0, -1, false));
    const QString tip = m_tip.isEmpty() ? QString() : QtKvlWord::tr(m_tip, 0, -1, false);
    for (QLabel *label : {m_iconLabel, m_titleLabel}) {
        label->setToolTip(tip);
        label->setStatusTip(tip);
    }
}

void CGroupBox::addWidget(QWidget *widget, int row, int column, int rowSpan, int columnSpan, Qt::Alignment alignment)
{
    m_grid->addWidget(widget, row, column, rowSpan, columnSpan, alignment);
}

void CGroupBox::addItem(QLayoutItem *item, int row, int column, int rowSpan, int columnSpan, Qt::Alignment alignment)
{
    // The grid takes ownership of the item.
    m_grid->addItem(item, row, column, rowSpan, columnSpan, alignment);
}

void CGroupBox::removeWidget(QWidget *widget)
{
    // Only takes the widget out of the layout: it is not deleted or hidden, so the caller decides
    // what becomes of it.
    m_grid->removeWidget(widget);
}

void CGroupBox::paintEvent(QPaintEvent *)
{
    // A QWidget subclass with its own paintEvent must draw this primitive itself for style sheet
    // backgrounds and borders to appear.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
