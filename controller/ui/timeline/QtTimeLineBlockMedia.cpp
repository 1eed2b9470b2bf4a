#include "QtTimeLineBlockMedia.h"

#include "AudioFileObject.h"
#include "CBlockRackWithMedia.h"
#include "CTimeLineBlockArchi.h"
#include "QtTimeLine.h"
#include "QtTimeLineManager.h"

#include <QPainter>

#include <cmath>

QtTimeLineBlockMedia::QtTimeLineBlockMedia(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlockArchi(manager, row)
{
    QtTimeLineBlockMedia::initAppearance();
}

QtTimeLineBlockMedia::~QtTimeLineBlockMedia()
{
    QObject::disconnect(m_connection);
}

int QtTimeLineBlockMedia::kind() const
{
    return 6;
}

bool QtTimeLineBlockMedia::canEdit(int operation) const
{
    return operation != OpLoop;
}

void QtTimeLineBlockMedia::initAppearance()
{
    QtTimeLineBlockArchi::initAppearance();
    applyKindColours();
}

AudioFileObject *QtTimeLineBlockMedia::audio() const
{
    auto *rack = m_block ? dynamic_cast<CBlockRackWithMedia *>(m_block->rack()) : nullptr;
    return rack ? rack->audioObject() : nullptr;
}

void QtTimeLineBlockMedia::watchAudio()
{
    AudioFileObject *current = audio();
    if (current == m_watched)
        return;
    QObject::disconnect(m_connection);
    m_watched = current;
    if (!current)
        return;
    current->setWaveformColor(m_titleColor);
    QtTimeLineManager *manager = m_manager;
    m_connection = QObject::connect(current, &AudioFileObject::waveformLoaded, &m_watch, [this, manager] {
        m_dirty = true;
        manager->updateWidget(false);
    });
}

bool QtTimeLineBlockMedia::updateFromModel()
{
    watchAudio();
    return QtTimeLineBlockArchi::updateFromModel();
}

void QtTimeLineBlockMedia::drawBackground(QPainter *painter, const QRectF &rect)
{
    QtTimeLineBlockArchi::drawBackground(painter, rect);
    // The waveform is asked for even before it is loaded: an audio object
    // made without its background analysis reads it on that first request
    // (waveformPixmap), one still loading gives an empty picture and
    // redraws the block when it is done (watchAudio).
    AudioFileObject *file = audio();
    if (!file || !m_row || m_row->isFolded() || !m_block)
        return;
    const double band = m_row->subLineCount() * m_row->subLineHeight();
    const double length = double(file->duration());
    const double duration = double(m_duration.totalMsecs());
    if (band < 1.0 || length <= 0.0 || duration <= 0.0 || rect.width() <= 0.0)
        return;
    const double top = m_row->laneHeight();
    const double perMs = rect.width() / duration;
    // Only the part of the block the picture shows is drawn: a long block
    // at a close zoom is far wider than any picture can be.
    double shownFrom = 0.0;
    double shownTo = duration;
    if (QPaintDevice *device = painter->device()) {
        const qreal ratio = device->devicePixelRatioF() > 0 ? device->devicePixelRatioF() : 1.0;
        const QRectF page(0, 0, device->width() / ratio, device->height() / ratio);
        const QRectF shown = painter->worldTransform().inverted().mapRect(page);
        shownFrom = qMax(0.0, (std::floor(shown.left()) - rect.left()) / perMs);
        shownTo = qMin(duration, (std::ceil(shown.right()) - rect.left()) / perMs);
    }
    if (shownTo <= shownFrom)
        return;
    const double offset = std::fmod(double(m_block->rackPosition().totalMsecs()), length);
    // Pass i of the file covers block time [i * length - offset, (i + 1) *
    // length - offset); only the passes in sight are drawn, each cut to
    // what is in sight, at most one picture per pixel of width.
    const int firstPass = int(std::floor((shownFrom + offset) / length));
    const int lastPass = int(std::ceil((shownTo + offset) / length));
    if (double(lastPass - firstPass) > (shownTo - shownFrom) * perMs + 2.0)
        return;
    for (int i = firstPass; i < lastPass; ++i) {
        const double from = qMax(shownFrom, i * length - offset);
        const double to = qMin(shownTo, (i + 1) * length - offset);
        const int width = int(std::lround((to - from) * perMs));
        if (width < 1)
            continue;
        const float start = float((from + offset - i * length) / length);
        const float end = float((to + offset - i * length) / length);
        const QPixmap picture = file->waveformPixmap(start, end, width, int(band));
        if (!picture.isNull())
            painter->drawPixmap(QPointF(rect.left() + from * perMs, top), picture);
    }
}
