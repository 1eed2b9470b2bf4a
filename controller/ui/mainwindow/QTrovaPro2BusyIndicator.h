#pragma once

#include <QList>
#include <QStringList>

#include "QBusyIndicator.h"

class CSceneArchi;

// The main window's busy indicator. Besides the messages of long operations,
// it follows the background computation of a list of scenes: while the list
// is not empty, every animation tick rewrites the message lines with the
// progress of each scene still computing.
class QTrovaPro2BusyIndicator : public QBusyIndicator
{
    Q_OBJECT
public:
    explicit QTrovaPro2BusyIndicator(QWidget *parent = nullptr);
    ~QTrovaPro2BusyIndicator() override;

    // The scenes to follow (not owned); they must outlive the following,
    // which ends with addBusyMessage() or another list.
    void setScenes(const QList<CSceneArchi *> &scenes);
    const QList<CSceneArchi *> &scenes() const { return m_scenes; }
    // Stops following scenes, keeps the newest three lines and adds the text.
    void addBusyMessage(const QString &text);

    // One scene's line, "Global: Intro (12/40 steps)"; empty when the scene
    // has no total or has finished.
    static QString progressLine(const QString &zone, const QString &scene, int done, int total);
    // The lines a tick shows for the followed scenes.
    QStringList progressLines() const;

protected slots:
    void perform() override;

private:
    QList<CSceneArchi *> m_scenes;
};
