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
    const double offset = std::fmod(double(m_block->rackPosition().totalMsecs()), length);
    // Pass i of the file covers block time [i * length - offset, (i + 1) *
    // length - offset); the number of passes is bounded by the block's width.
    const int passes = int(std::ceil((duration + offset) / length));
    if (passes > int(rect.width()) + 1)
        return;
    for (int i = 0; i < passes; ++i) {
        const double from = qMax(0.0, i * length - offset);
        const double to = qMin(duration, (i + 1) * length - offset);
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
