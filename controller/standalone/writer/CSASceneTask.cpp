/*
 * Builds one library scene from an entry's snapshot, and turns a picture file into a small bitmap
 * stream. The scene is filled from the step file, then may be swapped for a compressed one, so the
 * fade-in, DALI moments and sync id are set only on the scene that is kept. The task owns that
 * scene until it lands in its slot of the built scenes; a failed read deletes it and leaves the
 * slot untouched. What tasks share is reached through atomics or under the show lock, apart from
 * the slots, where each index belongs to one task.
 */
#include "CSASceneTask.h"

#include "UniverseBufferList.h"

#include "Ferrolink.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QMutexLocker>
#include <QtEndian>

#include <cmath>

namespace {

constexpr int DmxChannels = 512;
constexpr int LedPixelChannels = 1536;
constexpr int PictureWidth = 160;
constexpr int PictureHeight = 128;
// A row is 160 * 2 = 320 bytes, already a multiple of 4, so the bitmap rows need no padding.
constexpr quint32 PictureRowBytes = PictureWidth * 2;
constexpr quint32 PicturePixelBytes = PictureRowBytes * PictureHeight;
constexpr quint32 PictureHeaderBytes = 54;

// Bitmap fields are little-endian, so the bytes are laid out explicitly and do not depend on the
// host.
void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

eStandAloneError CSASceneTask::operator()(const sSceneEntrySnapshot *entry, int index) const
{
    const Context &c = m_context;
    if (!entry || !c.show || !c.builtScenes || index < 0 || index >= c.builtScenes->size())
        return ShowError;
    // Only a disabled scene is held to the model's scenes per zone.
    if (!entry->enabled && c.capabilities && c.builtSceneCount
        && c.builtSceneCount->load() > int(c.capabilities->getScenesPerZone()))
        return TooManyScenes;

    auto *scene = new Frlk_TsaScene(c.show, c.zone);
    // A missing or unreadable picture is no error: the scene is simply built without one.
    if (std::unique_ptr<sScenePictureStream> picture = scenePictureStream(entry->mediaPath)) {
        // The scene gets a bare pointer. Moving the owning record into the list below does not
        // move the stream, so the pointer stays valid while the list keeps the record.
        scene->setPicture(picture->stream.get());
        if (c.pictures && c.showLock) {
            QMutexLocker locker(c.showLock);
            c.pictures->push_back(std::move(picture));
        }
    }
    scene->setLoopCount(uint32_t(qMax(0, entry->loopCount)));
    scene->setStopAtEnd(entry->stopAtEnd);
    scene->setJumpedScene(false);
    scene->setName(Frlk_WString(entry->name.toStdWString()));

    if (!readSteps(*entry, scene)) {
        delete scene;
        return ShowError;
    }
    // A first step that neither waits nor fades plays nothing.
    if (scene->getStepsCount() > 0) {
        Frlk_CsaStep *first = scene->getStep(0);
        if (first && first->getWaitTick() == 0 && first->getFadeTick() == 0) {
            scene->removeStep(0);
            delete first;
        }
    }
    // The call may delete the scene passed in and return another, so pointers taken before it,
    // such as the first step, must be fetched again.
    scene = compressed(*entry, scene);

    // Step 0 may be missing (an empty scene, or a sparse first step).
    Frlk_CsaStep *first = scene->getStepsCount() > 0 ? scene->getStep(0) : nullptr;
    // A first step that only fades becomes one that only waits: wait 0 and fade 2000 turn into
    // wait 2000 and fade 0. This frees its fade time for the scene's fade-in below.
    if (first && first->getWaitTime() == 0 && first->getFadeTime() != 0) {
        first->setWaitTime(first->getFadeTime());
        first->setFadeTime(0);
    }
    scene->setFadeTransition(true);
    scene->setFadeInTime(entry->fadeInMs);
    // A device without its own scene fade-in gets it through the first step's fade. Nothing is set
    // when wait and fade-in are both 0.
    if (first && c.capabilities && !c.capabilities->hasSceneFadeIn() && first->getWaitTime() + entry->fadeInMs != 0) {
        first->setFadeTime(entry->fadeInMs);
        scene->setFadeInSameAsFirstFadeStep();
    }

    bindDaliMoments(*entry, scene);

    (*c.builtScenes)[index] = scene;
    // Counted only once the scene is complete, so failed entries do not use up the limit tested at
    // the top.
    if (c.builtSceneCount)
        c.builtSceneCount->fetch_add(1);
    if (c.broadcastSync)
        scene->setSyncId(uint16_t(entry->showSceneIndex));
    return NoError;
}

// The file holds a count, then that many records: step number, fade, wait, a DMX snapshot and a
// pixel snapshot.
bool CSASceneTask::readSteps(const sSceneEntrySnapshot &entry, Frlk_TsaScene *scene) const
{
    if (entry.stepFile.isEmpty())
        return false;
    QFile file(entry.stepFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    qint32 count = 0;
    in >> count;
    // The count is bounded before it sizes the scene, so a damaged file cannot ask for a huge step
    // array.
    if (in.status() != QDataStream::Ok || count < 0 || count > MaxSteps || !scene->setStepCount(size_t(count)))
        return false;
    UniverseBufferList dmx(DmxChannels);
    UniverseBufferList pixels(LedPixelChannels);
    const QVector<sShowChannelSource> *channels = m_context.channels;
    for (qint32 record = 0; record < count; ++record) {
        qint32 number = 0;
        in >> number;
        if (in.status() != QDataStream::Ok)
            return false;
        // Such a record is the number alone, with no times or snapshots after it. It still uses up
        // one of the announced records.
        if (number == -1)
            continue;
        qint32 fade = 0;
        qint32 wait = 0;
        in >> fade >> wait;
        dmx.readSnapshot(in);
        pixels.readSnapshot(in);
        // Checked before the step is created. The number must fit the steps sized above, and a
        // negative time would become huge in the unsigned casts below.
        if (in.status() != QDataStream::Ok || number < 0 || number >= count || fade < 0 || wait < 0)
            return false;
        auto *step = new Frlk_TsaStep(m_context.show);
        step->setFadeTime(uint32_t(fade) * Frlk_CsaStep::TickMs);
        step->setWaitTime(uint32_t(wait) * Frlk_CsaStep::TickMs);
        if (channels) {
            for (const sShowChannelSource &source : *channels) {
                // Outside the buffers reads 0.
                const quint8 value = source.ledPixel ? pixels.getValue(source.universe, source.address)
                                                     : dmx.getValue(source.universe, source.address);
                step->setValue(source.showChannel, value);
            }
        }
        scene->setStep(size_t(number), step);
    }
    return true;
}

// Takes over the scene and returns the one to go on with; whichever of the two is not returned has
// been deleted.
Frlk_TsaScene *CSASceneTask::compressed(const sSceneEntrySnapshot &entry, Frlk_TsaScene *scene) const
{
    if (entry.compression < 0.0f)
        return scene;
    // A compression of 0.5 gives 50. The remainder keeps the value within the 8-bit arguments, so
    // 3.0 gives 300 and then 44.
    const int q = int(std::trunc(double(entry.compression) * 100.0)) % 256;
    const Frlk_TsaCompressTarget target(m_context.show, uint8_t(q), uint16_t(q), uint8_t(q), uint16_t(q));
    Frlk_TsaScene *smaller = scene->compress(target);
    if (!smaller)
        return scene;
    // Walks backwards, so removing a step does not shift the ones still to be visited.
    for (size_t i = smaller->getStepsCount(); i-- > 0;) {
        Frlk_CsaStep *step = smaller->getStep(i);
        if (!step || step->getDuration() < 1) {
            smaller->removeStep(i);
            delete step;
        }
    }
    // If nothing is left after dropping the empty steps, the uncompressed scene is kept.
    if (smaller->getStepsCount() == 0) {
        delete smaller;
        return scene;
    }
    smaller->setAffectedZone(scene->getAffectedZone());
    delete scene;
    return smaller;
}

void CSASceneTask::bindDaliMoments(const sSceneEntrySnapshot &entry, Frlk_TsaScene *scene) const
{
    if (entry.daliMoments.isEmpty() || !m_context.showLock)
        return;
    if (m_context.hasDaliEvents)
        m_context.hasDaliEvents->store(true);
    // Held for the whole loop, since every moment adds an object to the show that all tasks share.
    QMutexLocker locker(m_context.showLock);
    for (const sSceneEntrySnapshot::DaliMoment &moment : entry.daliMoments) {
        Frlk_TsaSceneMomentConditionAction *smca = m_context.show->addNewSmca();
        if (!smca)
            continue;
        smca->setName(Frlk_WString::fromUtf8(moment.name.toStdString()));
        // Each action is copied, so the show's object does not share actions with the snapshot.
        for (Frlk_DaliAction *action : moment.actions)
            smca->addAction(new Frlk_DaliAction(*action));
        scene->bindSmcaAtMoment(smca, Frlk_Time(moment.startMs));
    }
}

std::unique_ptr<sScenePictureStream> CSASceneTask::scenePictureStream(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    QImageReader reader(path);
    // A picture file is read whole: one beyond any camera's size is refused.
    const QSize size = reader.size();
    // The product is taken in 64 bits: 50000 x 50000 is 2.5 billion, which would overflow an int
    // before the comparison.
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels)
        return nullptr;
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeScenePicture(&buffer, image);
    const QByteArray &bytes = buffer.data();
    // The bytes, the buffer over them and the stream over the buffer live together in one heap
    // record, built in that order because each needs the one before.
    auto record = std::make_unique<sScenePictureStream>();
    record->bytes = Frlk_ByteArray(bytes.constData(), size_t(bytes.size()));
    record->buffer = std::make_unique<Frlk_StreamBuffer>(record->bytes);
    record->stream = std::make_unique<std::istream>(record->buffer.get());
    return record;
}

void CSASceneTask::writeScenePicture(QIODevice *device, const QImage &picture)
{
    if (!device || !device->isWritable() || picture.isNull())
        return;
    // RGB888 stores red, green and blue as three bytes per pixel, which the 3 * x indexing below
    // relies on.
    const QImage scaled = picture.scaled(PictureWidth, PictureHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_RGB888);
    const quint32 xDots = picture.dotsPerMeterX() > 0 ? quint32(picture.dotsPerMeterX()) : 2834;
    const quint32 yDots = picture.dotsPerMeterY() > 0 ? quint32(picture.dotsPerMeterY()) : 2834;
    QByteArray out;
    out.reserve(int(PictureHeaderBytes + PicturePixelBytes));
    out.append("BM", 2);
    put32(out, PictureHeaderBytes + PicturePixelBytes);
    put16(out, 0);
    put16(out, 0);
    put32(out, PictureHeaderBytes);
    put32(out, 40);
    put32(out, PictureWidth);
    // A positive height marks a bottom-up bitmap, so the loop below must start with the last row.
    put32(out, PictureHeight);
    put16(out, 1);
    put16(out, 16);
    put32(out, 0);
    put32(out, PicturePixelBytes);
    put32(out, xDots);
    put32(out, yDots);
    put32(out, 0);
    put32(out, 0);
    for (int y = PictureHeight - 1; y >= 0; --y) {
        const uchar *row = scaled.constScanLine(y);
        for (int x = 0; x < PictureWidth; ++x) {
            const quint16 r = row[3 * x];
            const quint16 g = row[3 * x + 1];
            const quint16 b = row[3 * x + 2];
            // Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives 0xF800 | 0x0400 | 0 = 0xFC00.
            put16(out, quint16(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3)));
        }
    }
    device->write(out);
}
