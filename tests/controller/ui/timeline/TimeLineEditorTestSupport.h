#pragma once

// What the timeline editor tests share: a timeline scene of the scene model
// (three timelines, blocks at known places) shown by the controller's
// editor widget in a window of its own, a manager whose questions the test
// answers, and mouse helpers that send exact positions to the view.

#include "../../scene/SceneCommandTestSupport.h"

#include "CTimeLineAutomationArchi.h"
#include "KvlUndoStack.h"
#include "QtTimeLine.h"
#include "QtTimeLineArchiWidget.h"
#include "QtTimeLineBlock.h"
#include "QtTimeLineList.h"
#include "QtTimeLineManagerArchi.h"
#include "QtTimeLineViewArchi.h"
#include "WavFile.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QMouseEvent>
#include <QUndoStack>
#include <QtTest>

// Answers the editor's questions as told and counts them.
class TimeLineEditorManager : public QtTimeLineManagerArchi
{
public:
    bool question(const QString &, const QString &text, QDialogButtonBox::StandardButton) override
    {
        questions.append(text);
        return answer;
    }
    void warning(const QString &title, const QString &text) override { warnings.append(title + QLatin1Char('|') + text); }
    QString openFileName(const QString &title, const QString &filter) override
    {
        openRequests.append(title + QLatin1Char('|') + filter);
        return openPath;
    }
    bool answer = true;
    QStringList questions;
    QStringList warnings;
    QStringList openRequests;
    QString openPath;
};

// Lines L0 to L2; blocks of 2 s at 1 s (L0, "A"), 5 s (L0, "B"), 2 s (L1,
// "C"); 10 s scene. The view is 1125 wide: with the 125 px header, 1000 px
// show the window the editor fits (11 s), about 0.0909 px per ms.
struct TimeLineEditorStage
{
    SceneCommandStage stage{3};
    TimeLineEditorManager *manager;
    QtTimeLineArchiWidget *widget;

    TimeLineEditorStage()
    {
        QtTimeLineManager::destroyInstance();
        manager = new TimeLineEditorManager;
        QtTimeLineManager::setInstance(manager);
        clearUndoStack();
        stage.block(0, 25, 50)->setName(QStringLiteral("A"));
        stage.block(0, 125, 50)->setName(QStringLiteral("B"));
        stage.block(1, 50, 50)->setName(QStringLiteral("C"));
        stage.scene->setDuration(KVLTime(0, 10, 0));
        widget = new QtTimeLineArchiWidget;
        widget->resize(1125, 400);
        widget->setScene(stage.scene);
        widget->show();
        widget->updateView(true);
    }
    ~TimeLineEditorStage()
    {
        clearUndoStack();
        delete widget;
        QtTimeLineManager::destroyInstance();
    }

    QtTimeLineViewArchi *view() const { return widget->view(); }
    QtTimeLineList *list() const { return widget->view()->list(); }
    CTimeLineBlock *block(int line, int index) const { return stage.line(line)->getBlock(index); }
    QtTimeLine *row(int line) const { return list()->rowOf(stage.line(line)); }
    QtTimeLineBlock *blockWidget(int line, int index) const { return row(line)->widgetOf(block(line, index)); }
    // View point of a time on a timeline, dy below the row's top.
    QPoint at(int line, int msecs, double dy) const
    {
        const QRectF r = row(line)->rect();
        return QPoint(int(std::lround(manager->metric(1) + manager->timeToPosition(KVLTime(0, 0, msecs), true))),
                      int(r.top() + dy));
    }

    void send(QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent e(type, QPointF(pos), QPointF(view()->mapToGlobal(pos)), button, buttons, modifiers);
        QApplication::sendEvent(view(), &e);
    }
    void drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton, modifiers);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void doubleClick(const QPoint &pos)
    {
        send(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        send(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        send(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        send(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    }
};
