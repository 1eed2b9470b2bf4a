#include "QTrovaPro2BusyIndicator.h"

#include <QTimer>

#include "CArea.h"
#include "CSceneArchi.h"
#include "QtKvlWord.h"

namespace {
QString busyIndicatorTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}
} // namespace

QTrovaPro2BusyIndicator::QTrovaPro2BusyIndicator(QWidget *parent)
    : QBusyIndicator(parent)
{
    // The base connected its timer to perform(), which is virtual: this
    // class's perform() runs, once per tick.
}

QTrovaPro2BusyIndicator::~QTrovaPro2BusyIndicator() = default;

void QTrovaPro2BusyIndicator::setScenes(const QList<CSceneArchi *> &scenes)
{
    m_scenes = scenes;
}

void QTrovaPro2BusyIndicator::addBusyMessage(const QString &text)
{
    m_scenes.clear();
    QStringList lines = messages();
    while (lines.size() > 4)
        lines.removeFirst();
    // Rebuild the lines through the base, which keeps at most four.
    setMessage(lines.value(0));
    for (int i = 1; i < lines.size(); ++i)
        QBusyIndicator::addMessage(lines.at(i));
    QBusyIndicator::addMessage(text);
}

QString QTrovaPro2BusyIndicator::progressLine(const QString &zone, const QString &scene, int done, int total)
{
    if (total == 0 || total == done)
        return QString();
    return QStringLiteral("%1: %2 (%3/%4 %5)")
        .arg(zone, scene, QString::number(done), QString::number(total), busyIndicatorTr("steps"));
}

QStringList QTrovaPro2BusyIndicator::progressLines() const
{
    QStringList lines;
    if (m_scenes.isEmpty())
        return lines;
    lines.append(busyIndicatorTr("Converting scenes..."));
    for (CSceneArchi *scene : m_scenes) {
        if (!scene)
            continue;
        // Two counters the computing thread writes; each is read once.
        int done = 0;
        int total = 0;
        scene->progress(done, total);
        const QString zone = scene->area() ? scene->area()->getName() : QString();
        const QString line = progressLine(zone, scene->getName(), done, total);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

void QTrovaPro2BusyIndicator::perform()
{
    if (!m_scenes.isEmpty()) {
        const QStringList lines = progressLines();
        // The progress lines are not held to the base's four.
        setMessages(lines);
    }
    QBusyIndicator::perform();
}
