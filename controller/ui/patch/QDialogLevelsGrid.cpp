#include "QDialogLevelsGrid.h"

#include "CShowWithScene.h"
#include "CTrovaPro2Project.h"
#include "QControlLevelsGrid.h"
#include "QTimerLocker.h"
#include "QWidgetLevels.h"

#include <QVBoxLayout>

QDialogLevelsGrid::QDialogLevelsGrid(QWidget *parent, int kind)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    , m_kind(kind)
{
    if (kind == QControlLevelsGrid::DmxKind)
        setTitle(tr("DMX Levels"));
    else if (kind == QControlLevelsGrid::LedPixelKind)
        setTitle(tr("Led Pixel Levels"));
    setModal(false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setSizeGripEnabled(false);

    auto *content = new QVBoxLayout;
    content->setSpacing(0);
    content->setContentsMargins(0, 0, 0, 0);
    m_levels = new QWidgetLevels(this, kind, false);
    m_levels->setUniverse(0);
    content->addWidget(m_levels);
    setContentLayout(content);

    buttonBox()->setStandardButtons(QDialogButtonBox::Ok);
    polishButtons();
}

QDialogLevelsGrid::~QDialogLevelsGrid() = default;

void QDialogLevelsGrid::showFrame(const CLiveSnapshot::Frame &frame)
{
    const bool dmx = m_kind == QControlLevelsGrid::DmxKind;
    if (!dmx && m_kind != QControlLevelsGrid::LedPixelKind)
        return;
    // The field offers only the universes (buses) the show has.
    m_levels->setUniverseCount(dmx ? frame.universes : frame.buses);
    const int u = m_levels->universe() - 1;
    // The grid is given the bytes again only when they changed since the
    // frame it showed last, or another universe is chosen.
    const quint64 since = u == m_drawnUniverse && frame.patchStamp == m_drawnPatch ? m_drawnFrame : 0;
    const bool changed = dmx ? frame.universeChangedSince(u, since) : frame.busChangedSince(u, since);
    if (const quint8 *buffer = dmx ? frame.universe(u) : frame.bus(u)) {
        if (changed)
            m_levels->setValuesFromUniverse(buffer);
        m_drawnFrame = frame.sequence;
        m_drawnPatch = frame.patchStamp;
        m_drawnUniverse = u;
    }
}

void QDialogLevelsGrid::onPeriodicUpdate()
{
    auto *show = dynamic_cast<CShowWithScene *>(CShow::currentShow());
    if (!show)
        return;
    if (auto *project = dynamic_cast<CTrovaPro2Project *>(show)) {
        // The engine's last frame, read without the process lock; without
        // one (the engine is stopped, or it has none newer) the bytes are
        // read under the lock below, a short copy.
        if (const CLiveSnapshot::Frame *frame = project->takeLiveFrame(&m_lastFrame, false)) {
            showFrame(*frame);
            project->liveSnapshot().release(frame);
            return;
        }
    }
    {
        QTimerLocker locker(QStringLiteral("QDialogLevelsGrid::onPeriodicUpdate"));
        // The field offers only the universes (buses) the show has.
        int count = 0;
        UniverseBufferList *outputs = nullptr;
        if (m_kind == QControlLevelsGrid::DmxKind) {
            count = CShow::getNumberOfUniverses();
            outputs = &show->getDmxOutputs();
        } else if (m_kind == QControlLevelsGrid::LedPixelKind) {
            auto *project = dynamic_cast<CTrovaPro2Project *>(show);
            count = project ? project->ledPixelBusCount() : 0;
            outputs = &show->getLedPixelOutputs();
        } else {
            return;
        }
        count = qMin(count, outputs->count());
        m_levels->setUniverseCount(count);
        const int u = m_levels->universe() - 1;
        if (u < 0 || u >= count)
            return;
        if (const quint8 *buffer = outputs->buffer(u))
            m_levels->setValuesFromUniverse(buffer);
        // Bytes read here, not from a frame: the next frame is shown whole.
        m_drawnFrame = 0;
    }
}
