#pragma once

#include <QString>

#include <cstdint>

// Value of a calendar trigger: at which times of day (a fixed time, a
// repeated interval, sunrise or sunset) and on which dates (every day, one
// date, a range of dates, weekdays, the n-th weekday of a month) something is
// to start. The project file stores it as ten comma-separated numbers; the
// stand-alone devices receive a packed form of at most 11 bytes.
class CTimeTrigger
{
public:
    // Time modes (first mode).
    enum TimeMode { TimeRepeat = 1, TimeOnce = 2, TimeSun = 4 };
    // Date modes (second mode).
    enum DateMode { DateRange = 1, DateOnce = 2, DateEveryDay = 4 };

    static constexpr int MaxPackedSize = 11;

    // Every day, repeating from 12:00 to 23:59 every 0:10.
    CTimeTrigger();
    explicit CTimeTrigger(const QString &text);
    // Reads the packed form; fields the bytes do not carry keep the defaults,
    // as do fields cut off by a short buffer.
    CTimeTrigger(const uint8_t *bytes, int length);
    CTimeTrigger(const CTimeTrigger &other) = default;
    CTimeTrigger &operator=(const CTimeTrigger &other) = default;
    virtual ~CTimeTrigger();

    void setModes(int timeMode, int dateMode);
    int getFirstMode() const { return m_timeMode; }
    int getSecondMode() const { return m_dateMode; }

    // Hour held to 0-23 and minute to 0-59.
    void setTime(int hour, int minute);
    void setSecondTime(int hour, int minute);
    void setThirdTime(int hour, int minute);
    void getTime(int &hour, int &minute) const;
    void getSecondTime(int &hour, int &minute) const;
    void getThirdTime(int &hour, int &minute) const;

    // month * 100 + day code, unchecked.
    void setFirstDate(int month, int day);
    void setSecondDate(int month, int day);
    void getFirstDate(int &month, int &day) const;
    void getSecondDate(int &month, int &day) const;

    // In time mode 4: 1 sunset, else sunrise. The last number of the text form.
    int getSunFlag() const { return m_sunFlag; }
    void setSunFlag(int flag) { m_sunFlag = flag; }

    QString toString() const;
    void fromString(const QString &text);
    // Writes the packed form and returns its length; 0 (nothing written) when
    // the buffer is null or holds fewer bytes than the form needs. A mode
    // beyond four bits is written as 0, with no fields.
    int toBytes(uint8_t *buffer, int size) const;

    bool operator==(const CTimeTrigger &other) const;
    bool operator!=(const CTimeTrigger &other) const { return !(*this == other); }

private:
    static int16_t clampedTime(int hour, int minute);

    int32_t m_timeMode;
    int32_t m_dateMode;
    int16_t m_firstTime;
    int16_t m_secondTime;
    int16_t m_thirdTime;
    int16_t m_firstDate;
    int16_t m_secondDate;
    int16_t m_reserved1;
    int16_t m_reserved2;
    int32_t m_sunFlag;
};
