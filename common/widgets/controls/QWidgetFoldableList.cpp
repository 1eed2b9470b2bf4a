/*
 * Stacks a title bar, a content area and an optional line, and folds the list by hiding the last
 * two. The fold button and a double click on the title both end in expandClicked, which flips
 * m_expanded and brings the icon and the visibility in line with it. Tiles enter through addItem,
 * while buildListColumn prepares the scrolling window that holds several lists.
 */
#include "QWidgetFoldableList.h"

#include "QKvlStyle.h"
#include "QWidgetFoldableListItem.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Gives an empty icon when there is no style instance, so a list can be built without one.
QIcon foldableListGlyph(int glyph)
{
    QKvlStyle *style = QKvlStyle::instance();
    return style ? style->icon(glyph, true) : QIcon();
}
} // namespace

QWidgetFoldableList::QWidgetFoldableList(QWidget *parent, bool separator)
    : QWidget(parent)
    , m_hasSeparator(separator)
{
    setObjectName(QStringLiteral("QWidgetEffectList"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    const int five = int(QKvlStyle::scaledValue(5));
    m_title = new QWidget(this);
    m_title->setObjectName(QStringLiteral("QWidgetEffectListTitle"));
    auto *titleLayout = new QHBoxLayout(m_title);
    titleLayout->setContentsMargins(five, five, five, five);
    titleLayout->setSpacing(five);
    m_titleLabel = new QLabel(m_title);
    m_titleLabel->setObjectName(QStringLiteral("QLabelWidgetEffectList"));
    m_titleLabel->setFixedHeight(int(QKvlStyle::scaledValue(10)));
    titleLayout->addWidget(m_titleLabel);
    titleLayout->addStretch();
    m_fold = new QPushButton(m_title);
    m_fold->setFlat(true);
    const int twelve = int(QKvlStyle::scaledValue(12));
    m_fold->setFixedSize(twelve, twelve);
    m_fold->setIconSize(QSize(twelve, twelve));
    m_fold->setStyleSheet(QStringLiteral("background-color: transparent;"));
    // Glyph 0 goes with the unfolded state, matching the initial m_expanded of true; expandClicked
    // uses 1 for the folded state.
    m_fold->setIcon(foldableListGlyph(0));
    connect(m_fold, &QPushButton::clicked, this, &QWidgetFoldableList::expandClicked);
    titleLayout->addWidget(m_fold);
    outer->addWidget(m_title);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("QWidgetEffectList"));
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(five, five, five, five);
    m_contentLayout->setSpacing(five);
    outer->addWidget(m_content);

    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("HLine"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Plain);
    m_separator->setVisible(separator);
    outer->addWidget(m_separator);
}

void QWidgetFoldableList::setTitle(const QString &text)
{
    m_titleLabel->setText(text);
}

QString QWidgetFoldableList::title() const
{
    return m_titleLabel->text();
}

// A null tile or one already listed is ignored, so items() holds no duplicates. The layout belongs
// to m_content, which therefore becomes the tile's parent; m_items only refers to it.
void QWidgetFoldableList::addItem(QWidgetFoldableListItem *tile)
{
    if (!tile || m_items.contains(tile))
        return;
    m_contentLayout->addWidget(tile);
    m_items.append(tile);
}

void QWidgetFoldableList::expandClicked()
{
    m_expanded = !m_expanded;
    m_fold->setIcon(foldableListGlyph(m_expanded ? 0 : 1));
    m_content->setVisible(m_expanded);
    // A list built without a separator must not gain one when it is unfolded again.
    if (m_hasSeparator)
        m_separator->setVisible(m_expanded);
}

void QWidgetFoldableList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The title sits at the top of the list with no margin above it, so its height is the limit:
    // with a title 22 high, y = 21 folds the list and y = 22 does nothing.
    if (event->pos().y() < m_title->height())
        expandClicked();
}

// The window must not have a layout yet, as QWidget accepts only one.
QVBoxLayout *QWidgetFoldableList::buildListColumn(QWidget *window)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *scroll = new QScrollArea(window);
    // Lets the inner widget follow the width of the view; otherwise it would keep its own size.
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without this, a few short lists would be spread over the full height of the view.
    column->setAlignment(Qt::AlignTop);
    // The column layout is installed on the inner widget before this call, as QScrollArea
    // requires.
    scroll->setWidget(inner);
    layout->addWidget(scroll);
    return column;
}
