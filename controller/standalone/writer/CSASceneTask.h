#pragma once

#include "QtKvlStandAloneShowWriter.h"
#include "sSceneEntrySnapshot.h"
#include "sScenePictureStream.h"
#include "sShowChannelSource.h"

#include <QImage>
#include <QMutex>
#include <QString>
#include <QVector>

#include <atomic>
#include <list>
#include <memory>

class Frlk_TsaCapabilities;
class Frlk_TsaScene;
class Frlk_TsaShow;
class Frlk_TsaZone;
class QIODevice;

// Computes one scene entry of a page into a scene of the device show: the
// entry's precomputed steps become library steps holding the values of the
// show channels, then the scene gets its picture, loops, compression, fade
// in and DALI moments. The tasks of one page run in parallel on the
// builder's own pool; each makes its own scene and steps (joined to the
// show by the builder, on its thread, in entry order) and writes only its
// slot of the built scenes. Scene-moment condition-actions and the picture
// list are shared and taken under the show lock. A task reads the entry's
// snapshot and its step file only, never the model.
class CSASceneTask
{
public:
    // Shared by every task of one page; the builder owns every item.
    struct Context
    {
        std::atomic<int> *builtSceneCount = nullptr;
        const Frlk_TsaCapabilities *capabilities = nullptr;
        Frlk_TsaShow *show = nullptr;
        Frlk_TsaZone *zone = nullptr;
        QMutex *showLock = nullptr;
        // Under the show lock.
        std::list<std::unique_ptr<sScenePictureStream>> *pictures = nullptr;
        const QVector<sShowChannelSource> *channels = nullptr;
        // One slot per entry of the page.
        QVector<Frlk_TsaScene *> *builtScenes = nullptr;
        bool broadcastSync = false;
        std::atomic<bool> *hasDaliEvents = nullptr;
    };

    explicit CSASceneTask(const Context &context) : m_context(context) {}

    // NoError, TooManyScenes (a disabled scene beyond the model's scenes per
    // zone) or ShowError (step file missing or damaged).
    eStandAloneError operator()(const sSceneEntrySnapshot *entry, int index) const;

    // The picture file in the device's bitmap form with its stream; null
    // when the file holds no readable picture.
    static std::unique_ptr<sScenePictureStream> scenePictureStream(const QString &path);
    // The 160 x 128 16-bit (5-6-5) bitmap of the picture, bottom row first.
    static void writeScenePicture(QIODevice *device, const QImage &picture);

    // The most steps a scene's step file may announce.
    static constexpr int MaxSteps = 65535;
    // The largest picture (in pixels) a scene's picture file may hold.
    static constexpr qint64 MaxPicturePixels = qint64(100) * 1000 * 1000;

private:
    // Reads the step file into the scene; false when it is missing or
    // damaged.
    bool readSteps(const sSceneEntrySnapshot &entry, Frlk_TsaScene *scene) const;
    Frlk_TsaScene *compressed(const sSceneEntrySnapshot &entry, Frlk_TsaScene *scene) const;
    void bindDaliMoments(const sSceneEntrySnapshot &entry, Frlk_TsaScene *scene) const;

    Context m_context;
};
