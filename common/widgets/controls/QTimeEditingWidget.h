#pragma once

#include <QLineEdit>
#include <QTimer>

#include "KVLTime.h"

// Masked time entry: hh:mm:ss.cc (long form) or hh:mm (short form). Typed
// digits are taken over at Return, at focus loss or two seconds after the
// last keystroke.
class QTimeEditingWidget : public QLineEdit
{
    Q_OBJECT

public:
    explicit QTimeEditingWidget(QWidget *parent = nullptr);

    void setLongFormat(bool longFormat);
    bool isLongFormat() const { return m_longFormat; }
    void setTime(const KVLTime &t);
    KVLTime time() const { return m_time; }
    // Accepted for callers that pass a range; the field applies none.
    void setMinimumTime(const KVLTime &) {}
    void setMaximumTime(const KVLTime &) {}

    bool isCommitPending() const { return m_commitTimer.isActive(); }

signals:
    void timeChanged(KVLTime time);

private slots:
    void onTimeChanged(const QString &text);
    void onTimeEdited();
    void onTimerTimeOut();

private:
    void applyFormat();
    void rebuildText();

    bool m_longFormat = true;
    KVLTime m_time;
    QTimer m_commitTimer;
};
