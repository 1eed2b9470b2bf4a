#pragma once

#include <QLabel>

class QTimer;

// The one value tip of the program, shown next to the pointer while a
// control is dragged. One shared instance, created by the main window and
// reached through the static operations; showing and hiding go through one
// 300 ms timer, except during a left-button drag, when the tip shows at once.
class QTooltipLabel : public QLabel
{
    Q_OBJECT
public:
    static void createInstance(QWidget *parent);
    static void destroyInstance();
    static QTooltipLabel *instance();

    static void showText(const QString &text, const QPoint &globalPos = QPoint(), bool belowCursor = false);
    static void scheduleHide();
    static void updateText(const QString &text);
    static bool isShown();
    // The place showText puts a tip of size inside the available area.
    static QPoint placeTip(QPoint anchor, const QSize &size, const QRect &available);

    bool pendingShow() const { return m_pendingShow; }
    bool isTimerActive() const;

private slots:
    void onTimeOutLabel();

private:
    explicit QTooltipLabel(QWidget *parent);
    void restartTimer(bool show);

    QTimer *m_timer = nullptr;
    bool m_pendingShow = false;
};
