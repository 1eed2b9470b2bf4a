#pragma once

// What the envelope tests share: a manager with plain tables, a host that
// records what the envelope reports (and snaps nothing), and an envelope
// whose context menu chooses the entry the test names instead of running.

#include "QtAutomation.h"
#include "QtAutomationEditingCallBack.h"
#include "QtTimeLineGenericManager.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>

class AutomationTestManager : public QtTimeLineGenericManager
{
public:
    AutomationTestManager() { initialise(); }
};

struct AutomationReport
{
    int kind;
    QList<int> indices;
    bool direct;
};

class AutomationTestHost : public QtAutomationEditingCallBack
{
public:
    void pointsEdited(QtAutomation *, int kind, QList<int> indices, bool direct) override
    {
        reports.append({kind, indices, direct});
    }
    QPointF snapPoint(QPointF point) override { return point; }
    void linkToggled() override { ++linkToggles; }

    QList<AutomationReport> reports;
    int linkToggles = 0;
};

// An envelope 200 x 100 at (10, 20) of its host, markers of 8 pixels,
// values 0 to 1, editable; its menu picks the entry named by path
// ("Transition/Elastic/In") and remembers what it offered.
class AutomationTestEnvelope : public QtAutomation
{
public:
    AutomationTestEnvelope(QtTimeLineGenericManager *manager, QtAutomationEditingCallBack *host)
        : QtAutomation(manager, host, true, true)
    {
        QtAutomationStyle s;
        s.fillColor = Qt::green;
        s.selectedFillColor = Qt::yellow;
        s.outlineColor = Qt::black;
        s.selectedOutlineColor = Qt::white;
        s.markerSize = 8.0f;
        s.curveWidth = 3.0f;
        s.curveBorder = 1.0f;
        setStyle(s);
        setRect(QRectF(10, 20, 200, 100));
        setEditable(true);
    }

    // Points from (position, value) pairs.
    void fill(const QList<QPointF> &points)
    {
        clearPoints();
        for (const QPointF &p : points)
            insertPoint(p.x(), p.y());
    }

    QString choose;
    QStringList offered;
    QString checkedPath;

protected:
    QAction *execMenu(QMenu *menu, const QPoint &) override
    {
        offered.clear();
        checkedPath.clear();
        return walk(menu, QString());
    }

private:
    QAction *walk(QMenu *menu, const QString &prefix)
    {
        QAction *found = nullptr;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            const QString path = prefix + a->text();
            if (a->menu()) {
                if (a->isVisible())
                    offered << path;
                if (QAction *inner = walk(a->menu(), path + QLatin1Char('/')))
                    found = inner;
                continue;
            }
            if (a->isVisible())
                offered << path;
            if (a->isChecked())
                checkedPath = path;
            if (path == choose && a->isEnabled())
                found = a;
        }
        return found;
    }
};

// A mouse event at a position of the envelope's host.
inline QMouseEvent automationMouse(QEvent::Type type, const QPointF &pos, Qt::MouseButton button = Qt::LeftButton,
                                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    return QMouseEvent(type, pos, pos, pos, type == QEvent::MouseMove ? Qt::NoButton : button, buttons, modifiers);
}
