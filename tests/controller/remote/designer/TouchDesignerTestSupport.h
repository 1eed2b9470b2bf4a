#pragma once

// Shared set-up of the touch designer tests: the test style of the widget
// kit, the program's touch style on a chosen theme, a receiver standing in
// for the remote manager, and a canvas whose drags run without a window
// system (the drag is handed to a function that plays the drop).

#include "CTouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "KvlUndoStack.h"
#include "QTouchControlWidget.h"
#include "QTouchPageWidget.h"
#include "QTrovaPro2TouchStyle.h"

#include "../../../common/widgets/KitTestSupport.h"
#include "DesignerTestReceiver.h"

#include "QDialogBorderless.h"

#include <QDialogButtonBox>
#include <QDrag>
#include <QPushButton>
#include <QTest>
#include <QDropEvent>
#include <QMimeData>
#include <QUndoStack>

#include <functional>
#include <memory>

// The theme the touch style shows (0 unless a test says otherwise).
inline int &touchTestTheme()
{
    static int theme = 0;
    return theme;
}

// Makes the program's touch style the one in use (it lives for the
// process, as the application's does).
inline QTrovaPro2TouchStyle *touchTestInstallStyle()
{
    auto *style = new QTrovaPro2TouchStyle;
    style->setThemeSource([] { return touchTestTheme(); });
    return style;
}

inline QTrovaPro2TouchStyle *touchTestStyle()
{
    static QTrovaPro2TouchStyle *style = touchTestInstallStyle();
    return style;
}

// A mouse event with its window position, sent to the widget (and on to
// its parents while nobody takes it).
inline void touchMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
                       Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF windowPos = widget->mapTo(widget->window(), pos);
    QMouseEvent event(type, QPointF(pos), windowPos, QPointF(widget->mapToGlobal(pos)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// A press, moves in steps to a point and a release with the left button.
inline void touchMouseDrag(QWidget *widget, const QPoint &from, const QPoint &to,
                           Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                           Qt::KeyboardModifiers releaseModifiers = Qt::NoModifier)
{
    touchMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    for (int i = 1; i <= 4; ++i)
        touchMouse(widget, QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton, modifiers);
    touchMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, releaseModifiers);
}

inline void touchTestSetUp()
{
    QString error;
    QKvlStyle::registerIconFont(kitTestStyle()->iconFontPath(), &error);
    QKvlStyle::install(kitTestStyle(), nullptr);
    touchTestStyle();
    static DesignerTestReceiver receiver;
    CTouchControl::setRemoteReceiver(&receiver);
}

inline DesignerTestReceiver *touchTestReceiver()
{
    return qobject_cast<DesignerTestReceiver *>(CTouchControl::remoteReceiver());
}

// A canvas whose drag of the selected controls is played by dragPlayer
// (when set) instead of the window system's drag loop.
class TouchTestCanvas : public QTouchPageWidget
{
public:
    explicit TouchTestCanvas(CTouchPage *page = nullptr) : QTouchPageWidget(nullptr)
    {
        setSelectionList(&selection);
        setEditable(true);
        setPage(page);
        OnUpdateView();
    }

    using QTouchPageWidget::clampGeometryChange;
    using QTouchPageWidget::createControlWidget;

    std::function<Qt::DropAction(QDrag *)> dragPlayer;
    int drags = 0;
    QList<QTouchControlWidget *> selection;

protected:
    Qt::DropAction execDrag(QDrag *drag) override
    {
        ++drags;
        const Qt::DropAction action = dragPlayer ? dragPlayer(drag) : Qt::IgnoreAction;
        drag->deleteLater();
        return action;
    }
};

// Plays a drag or a palette drop onto a canvas at a point: enter, move,
// drop. Returns whether the drop was accepted.
inline bool touchTestDrop(QWidget *target, const QMimeData *data, const QPoint &at,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Palette data as the designer's tiles write it: one entry per property.
inline std::unique_ptr<QMimeData> touchPaletteData(const QList<QPair<QString, QByteArray>> &entries)
{
    auto data = std::make_unique<QMimeData>();
    for (const auto &e : entries)
        data->setData(e.first, e.second);
    return data;
}

// The centre of a grid cell of the canvas, in canvas coordinates.
inline QPoint touchCellCentre(const QTouchPageWidget &canvas, int column, int row)
{
    return canvas.cellRect(column, row).center();
}

// Answers a borderless message box with one of its buttons.
inline void touchAnswer(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = static_cast<QDialogBorderless *>(dialog)->buttonBox();
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}
