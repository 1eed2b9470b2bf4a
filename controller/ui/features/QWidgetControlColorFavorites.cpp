/*
 * Lays out a title, a scrolled column and a tool bar, and turns a click on a tool bar action into
 * one of two signals. Grids handed to addGrid() stack from the top of the scrolled column. The
 * widget changes no colours itself: whoever listens to the signals has to do the adding or
 * deleting.
 */
#include "QWidgetControlColorFavorites.h"

#include "QKvlStyle.h"
#include "QWidgetGridColor.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

QWidgetControlColorFavorites::QWidgetControlColorFavorites(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);

    setObjectName(QStringLiteral("QWidgetEffectWindow"));
    auto *title = new QLabel(tr("Favorites"), this);
    title->setObjectName(QStringLiteral("QLabelWidgetGridFavorites"));
    title->setAlignment(Qt::AlignCenter);
    title->setFixedHeight(int(QKvlStyle::scaledValue(20)));
    layout->addWidget(title);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("HLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(2);
    layout->addWidget(line);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("QScrollAreaGrid"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setAutoFillBackground(true);
    scroll->setWidgetResizable(true);
    // The layout is installed on inner before setWidget() hands inner to the scroll area; a layout
    // added afterwards could leave the contents invisible.
    auto *inner = new QWidget(scroll);
    inner->setObjectName(QStringLiteral("QWidgetEffectWindow"));
    m_gridLayout = new QVBoxLayout(inner);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(0);
    m_gridLayout->setAlignment(Qt::AlignTop);
    scroll->setWidget(inner);
    layout->addWidget(scroll, 1);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("DockToolBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(int(QKvlStyle::scaledValue(8)), 0, int(QKvlStyle::scaledValue(8)), 0);
    barLayout->setSpacing(0);
    barLayout->addStretch(1);
    auto *toolBar = new QToolBar(bar);
    toolBar->setIconSize(QSize(12, 12));
    m_actions = new QActionGroup(this);
    QKvlStyle *style = QKvlStyle::instance();
    // The group as parent also enrols the action in it, and the creation order fixes its index:
    // Add is 0, Delete is 1. onToolbarTriggered() depends on that order. Without a style instance
    // the actions get empty icons and show their text.
    m_addAction = new QAction(style ? style->icon(2, false) : QIcon(), tr("Add"), m_actions);
    m_deleteAction = new QAction(style ? style->icon(88, false) : QIcon(), tr("Delete"), m_actions);
    toolBar->addAction(m_addAction);
    toolBar->addAction(m_deleteAction);
    barLayout->addWidget(toolBar);
    layout->addWidget(bar);
    connect(m_actions, &QActionGroup::triggered, this, &QWidgetControlColorFavorites::onToolbarTriggered);
}

QWidgetControlColorFavorites::~QWidgetControlColorFavorites() = default;

void QWidgetControlColorFavorites::addGrid(QWidgetGridColor *grid)
{
    // The layout sits on the scrolled widget, so the grid is reparented to that widget and
    // destroyed with it.
    m_gridLayout->addWidget(grid);
}

void QWidgetControlColorFavorites::onToolbarTriggered(QAction *action)
{
    // An action outside the group gives -1 and emits nothing.
    const int index = m_actions->actions().indexOf(action);
    if (index == 0)
        emit addCustomColor();
    else if (index == 1)
        emit deleteCustomColor();
}
