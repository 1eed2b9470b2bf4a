/*
 * Builds a side panel for the main window, with an optional title bar of its own and an optional
 * scroll area around its content. The id given at construction decides whether that bar is built
 * and which of the settings' four layout records the panel fills. The title is kept untranslated,
 * so retranslate() can be called again after a language change.
 */
#include "CDockWidget.h"

#include "CAppSettings.h"
#include "QtKvlWord.h"
#include "Vsca2_Style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOption>
#include <QVBoxLayout>

CDockWidget::CDockWidget(const QString &title, int id, QWidget *parent, bool withScrollArea, Qt::WindowFlags flags)
    : QDockWidget(parent, flags)
    , m_id(id)
    , m_title(title)
{
    // Turns the id into the position of its highest set bit: 1 gives 0, 8 takes four shifts and
    // gives 3, and 0 or a negative id gives -1, which saveLayout() skips.
    int index = 0;
    for (int v = id; v > 0; v >>= 1)
        ++index;
    m_index = index - 1;
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    if (id != 4 && id != 8 && id != 16) {
        auto *bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("gpbTitleBar"));
        bar->setAttribute(Qt::WA_StyledBackground, true);
        bar->setFixedHeight(26);
        auto *layout = new QHBoxLayout(bar);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(0);
        auto *icon = new QLabel(bar);
        icon->setFixedWidth(13);
        layout->addWidget(icon);
        m_titleLabel = new QLabel(bar);
        m_titleLabel->setObjectName(QStringLiteral("gpbTitleText"));
        if (Vsca2_Style *style = Vsca2_Style::instance()) {
            if (QFont *font = style->loadTextFont())
                m_titleLabel->setFont(*font);
        }
        m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(m_titleLabel);
        layout->addStretch();
        setTitleBarWidget(bar);
    }
    if (withScrollArea) {
        auto *holder = new QWidget(this);
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(2, 10, 2, 5);
        m_scrollArea = new QScrollArea(holder);
        // The content follows the width of the viewport; with the horizontal bar off, content
        // whose minimum width is larger is cut off.
        m_scrollArea->setWidgetResizable(true);
        m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(m_scrollArea);
        setWidget(holder);
    }
    setMinimumWidth(380);
    retranslate();
}

// With a scroll area, the area owns the widget and deletes it when another one is set.
void CDockWidget::setContentWidget(QWidget *widget)
{
    m_content = widget;
    if (m_scrollArea)
        m_scrollArea->setWidget(widget);
    else
        setWidget(widget);
}

void CDockWidget::saveLayout()
{
    CAppSettings *settings = CAppSettings::instance();
    if (!settings || m_index < 0 || m_index > 3)
        return;
    // These defaults stay when the parent is no QMainWindow. A docked panel counts as visible only
    // while its main window is shown, so call this before that window is hidden.
    int values[5] = {50, 50, 0, isVisible() ? 1 : 0, 0};
    if (auto *window = qobject_cast<QMainWindow *>(parentWidget())) {
        values[0] = pos().x();
        values[1] = pos().y();
        values[2] = isFloating() ? 0 : int(window->dockWidgetArea(this));
        int group = 0;
        // The list leaves out this panel. The sum identifies the tab partners only while ids are
        // distinct single bits: partners 2 and 8 give 10.
        for (QDockWidget *other : window->tabifiedDockWidgets(this)) {
            if (auto *dock = qobject_cast<CDockWidget *>(other))
                group += dock->id();
        }
        values[4] = group;
    }
    std::array<int, 5> &record = settings->dockRecord(m_index);
    for (int i = 0; i < 5; ++i) {
        // An unchanged layout does not mark the settings modified.
        if (record[size_t(i)] != values[i]) {
            record[size_t(i)] = values[i];
            settings->setModified(true);
        }
    }
}

void CDockWidget::retranslate()
{
    const QString text = QtKvlWord::tr(m_title, 0, -1, false);
    if (m_titleLabel)
        m_titleLabel->setText(text);
    setWindowTitle(text);
}

void CDockWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paintEvent() must draw this primitive for style sheet
    // backgrounds to appear; it comes first so that the dock's own painting lies on top.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QDockWidget::paintEvent(event);
}
