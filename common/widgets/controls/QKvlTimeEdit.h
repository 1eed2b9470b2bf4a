#pragma once

#include <QPoint>
#include <QTime>
#include <QWidget>

class QLabel;
class QLineEdit;

// Four small two-digit fields (hours, minutes, seconds, hundredths) that are
// dragged vertically, stepped by the wheel while focused, or typed into after
// a double-click or Tab. Hundredths move in whole engine ticks of 40 ms. The
// hour field is hidden unless enabled, and then the time stays below an hour.
class QKvlTimeEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool focus READ hasFieldFocus)

public:
    explicit QKvlTimeEdit(QWidget *parent = nullptr, Qt::Alignment alignment = Qt::AlignCenter);

    void setTime(const QTime &t);
    QTime time() const { return m_time; }
    void setHoursVisible(bool visible);
    void setReadOnly(bool locked);
    bool isReadOnly() const { return m_locked; }
    bool hasFieldFocus() const;

    QLineEdit *field(int index) const;

signals:
    void userTimeChanged(QTime value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onEditingFinished();

private:
    int fieldIndex(QObject *object) const;
    void refreshDisplays();
    void dragStep(QLineEdit *field, int index, const QPoint &globalPos, Qt::KeyboardModifiers modifiers);
    void stepBy(int index, int n);
    void commitField(QLineEdit *field, int index);
    QTime withPart(int index, int value) const;
    void enterTyping(QLineEdit *field);
    bool moveBetweenFields(int index, bool forward);

    QLabel *m_hourLabel = nullptr;
    QLineEdit *m_fields[4] = {};
    float m_dragSensitivity = 0.05f;
    float m_fineDragSensitivity = 0.01f;
    QTime m_time = QTime(0, 0, 0, 0);
    float m_accumulator = 0.0f;
    bool m_pressed = false;
    QPoint m_pressPos;
    bool m_edited = false;
    bool m_locked = false;
};
