/*
 * Gives the kit's widgets their shared free functions: resource registration, two ways to
 * translate, dialog placing and background painting. They keep no state of their own and look up
 * the library, host, screens or style at each call.
 */
#include "WidgetKit.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLibrary>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QScreen>
#include <QWidget>

#include "QKvlWidgetHost.h"
#include "QtKvlWord.h"

static bool widgetKitInitResources()
{
    // The macro declares an external function and cannot be used inside a namespace, so it sits in
    // a static function at file level.
    Q_INIT_RESOURCE(widgetkit);
    return true;
}

static bool widgetKitCleanupResources()
{
    Q_CLEANUP_RESOURCE(widgetkit);
    return true;
}

bool initWidgetKitResources()
{
    return widgetKitInitResources();
}

bool cleanupWidgetKitResources()
{
    return widgetKitCleanupResources();
}

QString kvlLibraryTr(const QString &text)
{
    using TrFunction = QString (*)(const QString &, int, int, bool);
    // Destroying a QLibrary does not unload the library, so the resolved entry stays callable and
    // later calls find it loaded.
    QLibrary library(QStringLiteral("QtKvlWord"));
    if (!library.load())
        return text;
    auto fn = reinterpret_cast<TrFunction>(library.resolve("tr"));
    if (!fn)
        return text;
    return fn(text, 0, -1, false);
}

QString kvlTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

void centerDialog(QDialog *dialog, QWidget *reference)
{
    if (!dialog)
        return;
    QRect area;
    if (reference) {
        area = QRect(reference->mapToGlobal(QPoint(0, 0)), reference->size());
    } else {
        QKvlWidgetHost *host = QKvlWidgetHost::instance();
        QWidget *view = host->mainView();
        QWidget *window = host->mainWindow();
        // A view that exists but has no visible part is passed over in favour of the window.
        if (view && !view->visibleRegion().isEmpty())
            area = QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
        else if (window && window->isVisible())
            area = window->frameGeometry();
        else {
            QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
            if (screen)
                area = screen->geometry();
        }
    }
    if (area.isNull())
        return;
    // move() places a window by its frame, so the size is taken with the frame too.
    QRect geometry(QPoint(0, 0), dialog->frameGeometry().size());
    geometry.moveCenter(area.center());
    QRect desktop;
    for (QScreen *screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    if (!desktop.isNull()) {
        // Right and bottom come first, left and top last. A dialog 2000 wide on a desktop from 0
        // to 1919 is first moved to left -80, then back to 0, so its top left corner stays on the
        // desktop.
        if (geometry.right() > desktop.right())
            geometry.moveRight(desktop.right());
        if (geometry.bottom() > desktop.bottom())
            geometry.moveBottom(desktop.bottom());
        if (geometry.left() < desktop.left())
            geometry.moveLeft(desktop.left());
        if (geometry.top() < desktop.top())
            geometry.moveTop(desktop.top());
    }
    dialog->move(geometry.topLeft());
}

void paintStyledBackground(QWidget *widget)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}
