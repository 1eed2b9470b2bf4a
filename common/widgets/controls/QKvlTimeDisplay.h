#pragma once

#include <QTime>
#include <QWidget>

#include "KVLTime.h"

class QLabel;

// Read-only time of day or duration: hours, minutes, seconds and hundredths
// in fixed-size labels, each followed by its unit letter.
class QKvlTimeDisplay : public QWidget
{
public:
    explicit QKvlTimeDisplay(QWidget *parent = nullptr);
    ~QKvlTimeDisplay() override;

    void setTimeValue(const KVLTime &value);
    void setTime(const QTime &time);
    QTime time() const { return m_time; }
    KVLTime timeValue() const;
    void setHoursVisible(bool visible);
    // The shown texts in layout order (hours, "h", minutes, "m", ...).
    QStringList shownTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QLabel *m_hours = nullptr;
    QLabel *m_hoursUnit = nullptr;
    bool m_hoursShown = true;
    QLabel *m_minutes = nullptr;
    QLabel *m_seconds = nullptr;
    QLabel *m_hundredths = nullptr;
    QList<QLabel *> m_ordered;
    QTime m_time = QTime(0, 0, 0, 0);
};
