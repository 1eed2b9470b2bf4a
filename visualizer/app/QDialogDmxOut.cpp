/*
 * Shows one universe of the host's DMX frame by polling: a timer that runs from show to hide calls
 * refresh, which copies the selected universe into the level view. The selector's zero-based index
 * is also the universe's index in the frame, so its entries must stay in order and without gaps.
 */
#include "QDialogDmxOut.h"

#include "CShow.h"
#include "IVscaHost.h"
#include "QControlDmxOut.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"

#include <QComboBox>
#include <QIcon>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace {
// The universes of the application's DMX frame.
constexpr int dmxOutFrameUniverses = 40;

QString dmxOutTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}
} // namespace

QDialogDmxOut::QDialogDmxOut(QWidget *parent)
    : QDialogBorderless(parent)
{
    setTitle(dmxOutTr("Dmx input"));
    m_universe = new QComboBox(this);
    m_universe->setFocusPolicy(Qt::StrongFocus);
    m_universe->setFixedWidth(int(QKvlStyle::scaledValue(120)));
    // The cap keeps every selectable index inside the frame, even when the show has more
    // universes.
    const int universes = qBound(0, CShow::getNumberOfUniverses(), dmxOutFrameUniverses);
    for (int n = 1; n <= universes; ++n)
        m_universe->addItem(QIcon(), dmxOutTr("Universe") + QStringLiteral(" %1").arg(n));
    m_view = new QControlDmxOut(this);
    auto *layout = new QVBoxLayout();
    const int gap = int(QKvlStyle::scaledValue(10));
    layout->setSpacing(gap);
    layout->setContentsMargins(gap, gap, gap, gap);
    layout->addWidget(m_universe);
    layout->addWidget(m_view);
    layout->addStretch();
    setContentLayout(layout);
    setFixedSize(m_view->width() + 20, m_view->height() + 100);
    setModal(false);
}

QDialogDmxOut::~QDialogDmxOut() = default;

void QDialogDmxOut::refresh()
{
    // The index is -1 when the selector is empty.
    const int index = m_universe->currentIndex();
    if (index < 0 || index >= dmxOutFrameUniverses)
        return;
    IVscaHost *host = IVscaHost::instance();
    const quint8 *frame = host ? host->dmxFrame() : nullptr;
    // With no host or no frame the view keeps its last levels.
    if (frame)
        m_view->setLevels(frame, index);
    m_view->update();
}

void QDialogDmxOut::showEvent(QShowEvent *event)
{
    QDialogBorderless::showEvent(event);
    // A second show without a hide between would otherwise leave the earlier timer running with
    // its id lost.
    if (m_timer)
        killTimer(m_timer);
    m_timer = startTimer(25);
}

void QDialogDmxOut::hideEvent(QHideEvent *)
{
    if (m_timer)
        killTimer(m_timer);
    // Zero is what isRefreshing reads as stopped, and what keeps the next show from killing an old
    // id.
    m_timer = 0;
}

void QDialogDmxOut::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer)
        refresh();
    else
        QDialogBorderless::timerEvent(event);
}

// Replaces the base class's resize handling, so none of it runs for this fixed-size window.
void QDialogDmxOut::resizeEvent(QResizeEvent *) {}
