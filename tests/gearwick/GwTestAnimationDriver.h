#pragma once

// The animation clock of the Qt Quick Test programs. Every animation,
// behaviour and transition advances by one 16 ms frame per tick, as at
// 60 frames a second in the tool, so a test sees the same frames in the same
// order; but the ticks come every 4 ms, so that a test that waits for a
// dialog to open or close (220 ms transitions each way) waits a quarter of
// that. A late tick does not skip frames. Install it in the setup's
// applicationAvailable(), before the first window is made: it keeps the
// render loop on the GUI thread (as the offscreen platform does), because the
// threaded loop brings a clock of its own and two cannot be installed.

#include <QAnimationDriver>
#include <QTimer>
#include <QtGlobal>

class GwTestAnimationDriver : public QAnimationDriver
{
public:
    explicit GwTestAnimationDriver(QObject *parent = nullptr)
        : QAnimationDriver(parent)
    {
        m_ticks.setInterval(4);
        m_ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticks, &QTimer::timeout, this, [this] {
            ++m_frames;
            advance();
        });
    }
    ~GwTestAnimationDriver() override { uninstall(); }

    void installBeforeFirstWindow()
    {
        qputenv("QSG_RENDER_LOOP", "basic");
        install();
    }

    // The animation time since the driver started: 16 ms per tick.
    qint64 elapsed() const override { return isRunning() ? m_frames * 16 : 0; }

protected:
    void start() override
    {
        m_frames = 0;
        QAnimationDriver::start();
        m_ticks.start();
    }
    void stop() override
    {
        m_ticks.stop();
        QAnimationDriver::stop();
    }

private:
    QTimer m_ticks;
    qint64 m_frames = 0;
};
