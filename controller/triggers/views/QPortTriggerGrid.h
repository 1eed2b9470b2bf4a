#pragma once

#include <QList>
#include <QWidget>

#include <cstdint>

class QHBoxLayout;
class QImageButtonTristate;
class QLabel;
class QVBoxLayout;

// One row of check buttons for the input ports of a device: a 16-bit value
// (bit i = port i + 1 on) and, in the three-state form, a 16-bit mask (bit i
// = port i + 1 tested). A caption repeats the value as a number, under the
// row (caption position 2) or beside it.
class QPortTriggerGrid : public QWidget
{
    Q_OBJECT
public:
    // Ports that carry a bit.
    static constexpr int MaxBitPorts = 16;
    // Most ports a grid shows; a larger count from a device model is held to it.
    static constexpr int MaxPorts = 64;

    QPortTriggerGrid(QWidget *parent, bool threeState, int captionPosition);

    // Each emits its signal every time, changed or not.
    void setValue(uint16_t value);
    void setMask(uint16_t mask);
    uint16_t value() const { return m_value; }
    uint16_t mask() const { return m_mask; }
    void setPortCount(int count);
    int portCount() const { return m_portCount; }
    void setMaskVisible(bool visible);
    // Takes effect at the next rebuild.
    void setLabelsVisible(bool visible) { m_labelsVisible = visible; }

    QImageButtonTristate *valueButton(int port) const { return m_valueButtons.value(port); }
    QImageButtonTristate *maskButton(int port) const { return m_maskButtons.value(port); }
    QLabel *portLabel(int port) const { return m_portLabels.value(port); }
    int valueButtonCount() const { return m_valueButtons.size(); }
    int maskButtonCount() const { return m_maskButtons.size(); }
    QLabel *caption() const { return m_caption; }

signals:
    void valueChanged(uint16_t value);
    void maskChanged(uint16_t mask);

public slots:
    void onValueCheckBoxClicked();
    void onMaskCheckBoxClicked();

private:
    void updateGrid();
    QImageButtonTristate *newButton(bool threeState);

    uint16_t m_value = 0;
    uint16_t m_mask = 0;
    int m_portCount = 8;
    bool m_threeState;
    bool m_maskVisible = false;
    bool m_labelsVisible = true;
    int m_captionPosition;
    QHBoxLayout *m_rows[3] = {nullptr, nullptr, nullptr};
    QLabel *m_caption = nullptr;
    QList<QLabel *> m_portLabels;
    QList<QImageButtonTristate *> m_valueButtons;
    QList<QLabel *> m_maskLabels;
    QList<QImageButtonTristate *> m_maskButtons;
};
