#pragma once

#include "CLedPixelProfileAssignment.h"

#include <QPointer>
#include <QWidget>

class QKvlComboBox;
class QKvlIntEdit;
class QLabel;

// The driver profile editor of the patch dialog's LED-pixel tab: the
// driver list (built-in profiles, timed ones first) and the baud rate of a
// clocked driver or the four bit timings (ns) of a timed one. Each change
// is one EditLedPixelUniverseProfileCommand.
class QLedPixelProfileWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QLedPixelProfileWidget(QWidget *parent = nullptr);

    // The 0-based LED-pixel bus shown; a negative bus shows nothing new.
    void setUniverse(int bus);
    int universe() const { return m_bus; }
    const CLedPixelProfileAssignment &assignment() const { return m_assignment; }
    // A view that every edit's redo and undo refresh too, besides this
    // editor (the plan view, which outlives the patch dialog).
    void setPlanView(QObject *view) { m_planView = view; }

    QKvlComboBox *driverList() const { return m_driver; }
    QKvlIntEdit *baudrateField() const { return m_baudrate; }
    QKvlIntEdit *bit0HighField() const { return m_bit0High; }
    QKvlIntEdit *bit1HighField() const { return m_bit1High; }
    QKvlIntEdit *bitTimeField() const { return m_bitTime; }
    QKvlIntEdit *resetTimeField() const { return m_resetTime; }

public slots:
    void onDriverIndexChanged(int index);
    void onBaudrateValueChanged(int value);
    void on0LHTimeValueChanged(int value);
    void on1LHTimeValueChanged(int value);
    void onTimeValueChanged(int value);
    void onResetTimeValueChanged(int value);
    void OnUpdateView();

private:
    void buildLayout();
    void refresh();
    void connectControls();
    void disconnectControls();
    void push(const CLedPixelProfileAssignment &assignment);
    void pushField(quint32 CSpiDriverProfile::*field, int value);

    int m_bus = 0;
    CLedPixelProfileAssignment m_assignment;
    QPointer<QObject> m_planView;
    QKvlComboBox *m_driver = nullptr;
    QKvlIntEdit *m_baudrate = nullptr;
    QKvlIntEdit *m_bit0High = nullptr;
    QKvlIntEdit *m_bit1High = nullptr;
    QKvlIntEdit *m_bitTime = nullptr;
    QKvlIntEdit *m_resetTime = nullptr;
    QLabel *m_driverLabel = nullptr;
    QLabel *m_baudrateLabel = nullptr;
    QLabel *m_bit0HighLabel = nullptr;
    QLabel *m_bit1HighLabel = nullptr;
    QLabel *m_bitTimeLabel = nullptr;
    QLabel *m_resetTimeLabel = nullptr;
};
