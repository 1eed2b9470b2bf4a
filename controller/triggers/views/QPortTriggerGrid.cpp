/*
 * Keeps a row of port buttons in step with two stored 16-bit words, value and mask. A setter
 * stores its argument, then updateGrid adds or drops buttons and redraws them from the stored
 * words; the value and mask setters emit their signal last. A click goes the other way: its
 * handler reads the whole row back into fresh words and passes them to the same setters. The
 * buttons are therefore only a view, and a state that the words cannot hold is lost at the next
 * redraw.
 */
#include "QPortTriggerGrid.h"

#include "QImageButtonTristate.h"
#include "QKvlStyle.h"
#include "TriggerViewStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
QImage boxImage(int glyph)
{
    QKvlStyle *style = QKvlStyle::instance();
    return style ? style->iconImage(glyph, QColor()) : QImage();
}

// Ports past the sixteenth read as 0, which also keeps the shift within the word. For word 5
// (binary 101) bits 0 and 2 give true, so ports 1 and 3 are on.
bool bitOf(uint16_t word, int bit)
{
    return bit < QPortTriggerGrid::MaxBitPorts && (word >> bit) & 1;
}
} // namespace

QPortTriggerGrid::QPortTriggerGrid(QWidget *parent, bool threeState, int captionPosition)
    : QWidget(parent)
    , m_threeState(threeState)
    , m_captionPosition(captionPosition)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(triggerviewstyle::scaled(5));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(triggerviewstyle::scaled(5));
    outer->addLayout(column);
    for (QHBoxLayout *&row : m_rows) {
        row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(triggerviewstyle::scaled(5));
        column->addLayout(row);
    }
    m_caption = new QLabel(this);
    if (m_captionPosition == 2)
        column->addWidget(m_caption, 0, Qt::AlignHCenter);
    else
        outer->addWidget(m_caption);
    updateGrid();
}

// Stores and redraws before the signal, so a listener that calls value() gets the new number. A
// listener that calls setValue() back unconditionally would recurse without end.
void QPortTriggerGrid::setValue(uint16_t value)
{
    m_value = value;
    updateGrid();
    emit valueChanged(m_value);
}

void QPortTriggerGrid::setMask(uint16_t mask)
{
    m_mask = mask;
    updateGrid();
    emit maskChanged(m_mask);
}

void QPortTriggerGrid::setPortCount(int count)
{
    m_portCount = qBound(0, count, int(MaxPorts));
    updateGrid();
}

void QPortTriggerGrid::setMaskVisible(bool visible)
{
    m_maskVisible = visible;
    updateGrid();
}

QImageButtonTristate *QPortTriggerGrid::newButton(bool threeState)
{
    auto *button = new QImageButtonTristate(boxImage(33), boxImage(34), boxImage(33), this);
    button->setTristate(threeState);
    button->setFixedSize(triggerviewstyle::scaled(18), triggerviewstyle::scaled(18));
    button->setIconSize(QSize(triggerviewstyle::scaled(12), triggerviewstyle::scaled(12)));
    return button;
}

void QPortTriggerGrid::updateGrid()
{
    while (m_valueButtons.size() > m_portCount) {
        QLabel *label = m_portLabels.takeLast();
        QImageButtonTristate *button = m_valueButtons.takeLast();
        // Hidden at once because deleteLater() waits for the event loop; a plain delete could
        // destroy a button whose own click signal led here.
        label->hide();
        button->hide();
        m_rows[0]->removeWidget(label);
        m_rows[1]->removeWidget(button);
        label->deleteLater();
        button->deleteLater();
    }
    // Three-state buttons show an untested port themselves, so the separate mask row exists only
    // in the two-state form.
    const int wantedMasks = (!m_threeState && m_maskVisible) ? m_portCount : 0;
    while (m_maskButtons.size() > wantedMasks) {
        QLabel *label = m_maskLabels.takeLast();
        QImageButtonTristate *button = m_maskButtons.takeLast();
        label->hide();
        button->hide();
        m_rows[2]->removeWidget(label);
        m_rows[2]->removeWidget(button);
        label->deleteLater();
        button->deleteLater();
    }
    while (m_valueButtons.size() < m_portCount) {
        const int port = m_valueButtons.size();
        auto *label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(triggerviewstyle::scaled(18));
        QImageButtonTristate *button = newButton(m_threeState);
        if (!m_threeState)
            button->setToolTip(QString::number(port + 1));
        connect(button, &QImageButtonTristate::stateTristateClicked, this,
                &QPortTriggerGrid::onValueCheckBoxClicked);
        m_portLabels.append(label);
        m_valueButtons.append(button);
        m_rows[0]->addWidget(label);
        m_rows[1]->addWidget(button);
    }
    while (m_maskButtons.size() < wantedMasks) {
        auto *label = new QLabel(this);
        QImageButtonTristate *button = newButton(false);
        connect(button, &QImageButtonTristate::stateTristateClicked, this,
                &QPortTriggerGrid::onMaskCheckBoxClicked);
        m_maskLabels.append(label);
        m_maskButtons.append(button);
        m_rows[2]->addWidget(label);
        m_rows[2]->addWidget(button);
    }
    for (int i = 0; i < m_portCount; ++i) {
        QLabel *label = m_portLabels[i];
        if (m_labelsVisible)
            label->setText(QString::number(i + 1));
        label->setVisible(m_labelsVisible);
        QImageButtonTristate *button = m_valueButtons[i];
        button->setTristate(m_threeState);
        // Signals are held so that nothing setState() emits can reach the click handler, which
        // would read a half-updated row.
        const bool blocked = button->blockSignals(true);
        // In the three-state form a clear mask bit hides the value bit: value 3 with mask 1 shows
        // port 1 on and port 2 as any. Ports past 16 have no mask bit, so they show as any.
        if (m_threeState && !bitOf(m_mask, i))
            button->setState(QImageButtonTristate::StateAny);
        else
            button->setState(bitOf(m_value, i) ? 1 : 0);
        button->blockSignals(blocked);
        if (i < m_maskButtons.size()) {
            QImageButtonTristate *mask = m_maskButtons[i];
            const bool maskBlocked = mask->blockSignals(true);
            mask->setState(bitOf(m_mask, i) ? 1 : 0);
            mask->blockSignals(maskBlocked);
        }
    }
    m_caption->setText(QStringLiteral("(%1: %2)").arg(tr("Address")).arg(m_value));
}

void QPortTriggerGrid::onValueCheckBoxClicked()
{
    uint16_t value = 0;
    uint16_t mask = 0;
    // Ports beyond the 16 bits have no bit to set.
    const int count = qMin(int(m_valueButtons.size()), int(MaxBitPorts));
    // Port 1 on, port 2 off and the rest any give value 1 and mask 3. Bits of ports not shown come
    // out as 0.
    for (int i = 0; i < count; ++i) {
        const int state = m_valueButtons[i]->state();
        if (state == QImageButtonTristate::StateOn)
            value |= uint16_t(1u << i);
        if (state != QImageButtonTristate::StateAny)
            mask |= uint16_t(1u << i);
    }
    // Both words must be complete before this call: setValue() redraws the buttons from the old
    // mask, which can overwrite the states just clicked.
    setValue(value);
    if (m_threeState)
        setMask(mask);
}

void QPortTriggerGrid::onMaskCheckBoxClicked()
{
    uint16_t mask = 0;
    const int count = qMin(int(m_maskButtons.size()), int(MaxBitPorts));
    for (int i = 0; i < count; ++i) {
        if (m_maskButtons[i]->state() == QImageButtonTristate::StateOn)
            mask |= uint16_t(1u << i);
    }
    setMask(mask);
}
