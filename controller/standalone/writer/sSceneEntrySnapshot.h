#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

class Frlk_DaliAction;

// What the scene computation reads of one scene entry, copied from the
// model under the process lock, so the scene tasks never touch the model.
struct sSceneEntrySnapshot
{
    // One DALI block of the scene on a DALI port of the device: its
    // library actions (owned by the snapshot until a scene-moment
    // condition-action takes them) and where it starts in the scene.
    struct DaliMoment
    {
        QByteArray name;
        qint64 startMs = 0;
        QList<Frlk_DaliAction *> actions;
    };

    bool enabled = true;
    QString name;
    int loopCount = 1;
    bool stopAtEnd = false;
    // Negative: no compression.
    float compression = -1.0f;
    QString mediaPath;
    quint32 fadeInMs = 0;
    // The scene's precomputed steps; empty when the entry has no scene.
    QString stepFile;
    // The number by which the device knows the entry.
    int showSceneIndex = 0;
    QVector<DaliMoment> daliMoments;
};
