#include "QFixtureViewTabBar.h"

#include <QFontMetrics>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace {
// Room kept around a tab name however narrow the bar is.
const int fixtureViewTabMinimumRoom = 8;
} // namespace

QFixtureViewTabBar::QFixtureViewTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
}

int QFixtureViewTabBar::nameWidth(int index) const
{
    return fontMetrics().horizontalAdvance(tabText(index));
}

bool QFixtureViewTabBar::isNarrowed() const
{
    int names = 0;
    int usual = 0;
    for (int i = 0; i < count(); ++i) {
        names += nameWidth(i);
        usual += QTabBar::tabSizeHint(i).width();
    }
    return usual > width() && names + count() * fixtureViewTabMinimumRoom <= width();
}

QSize QFixtureViewTabBar::tabSizeHint(int index) const
{
    const QSize usual = QTabBar::tabSizeHint(index);
    if (!isNarrowed())
        return usual;
    int names = 0;
    int rooms = 0;
    for (int i = 0; i < count(); ++i) {
        const int name = nameWidth(i);
        names += name;
        rooms += std::max(0, QTabBar::tabSizeHint(i).width() - name);
    }
    const int name = nameWidth(index);
    const int room = std::max(0, usual.width() - name);
    if (rooms <= 0)
        return usual;
    // The width left beside the names, shared in proportion to each tab's
    // usual room.
    const int shared = int(qint64(width() - names - count() * fixtureViewTabMinimumRoom) * room / rooms);
    return QSize(name + fixtureViewTabMinimumRoom + std::max(0, shared), usual.height());
}

void QFixtureViewTabBar::paintEvent(QPaintEvent *event)
{
    if (!isNarrowed()) {
        QTabBar::paintEvent(event);
        return;
    }
    // The style pads a tab's name by the room of a usual tab: the name is
    // drawn in a rectangle widened by what the tab lost, so that it lands
    // whole and centred in the narrower tab.
    QStylePainter painter(this);
    auto drawTab = [&](int index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        const int lost = std::max(0, QTabBar::tabSizeHint(index).width() - option.rect.width());
        option.rect.adjust(-lost / 2, 0, lost - lost / 2, 0);
        painter.drawControl(QStyle::CE_TabBarTabLabel, option);
    };
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            drawTab(i);
    if (currentIndex() >= 0)
        drawTab(currentIndex());
}
