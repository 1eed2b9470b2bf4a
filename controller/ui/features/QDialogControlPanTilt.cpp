/*
 * Edits one pan/tilt point through several controls that all show the same m_point. The pad and
 * the percent fields go through setPoint, which stores the point, refreshes the controls and emits
 * pointEdited; a slider or spin box writes its own axis of m_point and refreshes. refresh converts
 * the 0..1 fractions to each control's scale with signals blocked, so that showing a value does
 * not feed it back in. The scale of the sliders and spin boxes, percent or 0..255, is chosen once
 * in the constructor.
 */
#include "QDialogControlPanTilt.h"

#include "QGlobalIni.h"
#include "QKvlStyle.h"
#include "QPanTilt.h"
#include "QSliderCustom.h"
#include "RangePoint.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QtMath>

namespace {
int panTiltScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

QFrame *panTiltSeparator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("VLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedWidth(panTiltScaled(float(2 * parent->devicePixelRatioF())));
    return line;
}
} // namespace

QDialogControlPanTilt::QDialogControlPanTilt(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    // Must be read before buildAxisPanel runs, which picks the ranges and decimals from it. It is
    // not read again, so a changed setting shows only in a new dialog.
    m_percent = QGlobalIni().value(QStringLiteral("timeline/percents"), false).toBool();
    setTitle(tr("Pan/Tilt"));

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *values = new QWidget(this);
    auto *valuesLayout = new QVBoxLayout(values);
    valuesLayout->setContentsMargins(panTiltScaled(10), panTiltScaled(10), panTiltScaled(10), panTiltScaled(10));
    valuesLayout->setSpacing(panTiltScaled(10));
    auto *fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(0, 0, 0, 0);
    fieldRow->setSpacing(panTiltScaled(10));
    fieldRow->addWidget(new QLabel(tr("Values") + QStringLiteral(" (%)"), values));
    fieldRow->addStretch(2);
    m_panField = new QLineEdit(values);
    m_tiltField = new QLineEdit(values);
    m_panField->setFixedWidth(panTiltScaled(50));
    m_tiltField->setFixedWidth(panTiltScaled(50));
    fieldRow->addWidget(m_panField);
    fieldRow->addWidget(m_tiltField);
    valuesLayout->addLayout(fieldRow);
    valuesLayout->addStretch(2);
    // The pad is the one control whose scale does not depend on m_percent; it works in 256 fine
    // steps per coarse byte.
    m_pad = new QPanTilt(this, panTiltScaled(100), true);
    valuesLayout->addWidget(m_pad, 1, Qt::AlignCenter);
    row->addWidget(values);

    row->addWidget(panTiltSeparator(this));
    row->addWidget(buildAxisPanel(tr("Pan"), m_panSpin, m_panSlider));
    row->addWidget(panTiltSeparator(this));
    row->addWidget(buildAxisPanel(tr("Tilt"), m_tiltSpin, m_tiltSlider));

    connect(m_pad, &QPanTilt::positionChanging, this, &QDialogControlPanTilt::onPanTiltGridPositionChanged);
    connect(m_panField, &QLineEdit::editingFinished, this, &QDialogControlPanTilt::onPTLineEditChanged);
    connect(m_tiltField, &QLineEdit::editingFinished, this, &QDialogControlPanTilt::onPTLineEditChanged);
    connect(m_panSlider, &QSlider::valueChanged, this, &QDialogControlPanTilt::onSliderValueChanged);
    connect(m_tiltSlider, &QSlider::valueChanged, this, &QDialogControlPanTilt::onSliderValueChanged);
    // editingFinished comes on Enter or loss of focus, so refresh does not rewrite the text while
    // a number is still being typed.
    connect(m_panSpin, &QDoubleSpinBox::editingFinished, this, &QDialogControlPanTilt::onLineEditValueChanged);
    connect(m_tiltSpin, &QDoubleSpinBox::editingFinished, this, &QDialogControlPanTilt::onLineEditValueChanged);

    setContentLayout(row);
    // No point has been set yet, so the controls start at (0, 0). This does not count as the
    // opener's load, which happens in setPoint.
    refresh();
}

QDialogControlPanTilt::~QDialogControlPanTilt() = default;

// spin and slider are references to the caller's member pointers, which are filled in here. The
// widgets themselves belong to the returned panel.
QWidget *QDialogControlPanTilt::buildAxisPanel(const QString &title, QDoubleSpinBox *&spin, QSliderCustom *&slider)
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(panTiltScaled(65));
    auto *outer = new QHBoxLayout(panel);
    outer->setContentsMargins(panTiltScaled(10), panTiltScaled(10), panTiltScaled(10), panTiltScaled(10));
    outer->setAlignment(Qt::AlignHCenter);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(panTiltScaled(5), 0, panTiltScaled(5), 0);
    column->setSpacing(panTiltScaled(5));
    auto *label = new QLabel(title, panel);
    label->setFixedHeight(panTiltScaled(20));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    spin = new QDoubleSpinBox(panel);
    spin->setFixedHeight(panTiltScaled(20));
    spin->setAlignment(Qt::AlignCenter);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    slider = new QSliderCustom(panel);
    slider->setOrientation(Qt::Vertical);
    // In percent mode one slider step is 0.01 %, matching the two decimals of the spin box;
    // otherwise both count whole values up to 255. sliderToFraction, spinToFraction and refresh
    // must use these same scales.
    if (m_percent) {
        spin->setRange(0, 100);
        spin->setDecimals(2);
        slider->setRange(0, 10000);
        slider->setPageStep(100);
        slider->setSingleStep(10);
    } else {
        spin->setRange(0, 255);
        spin->setDecimals(0);
        slider->setRange(0, 255);
        slider->setPageStep(5);
        slider->setSingleStep(1);
    }
    column->addWidget(spin, 1);
    column->addWidget(slider, 0, Qt::AlignHCenter);
    outer->addLayout(column);
    return panel;
}

// Slider 2500 gives 0.25 in percent mode; slider 51 gives 51 / 255 = 0.2 otherwise.
double QDialogControlPanTilt::sliderToFraction(int value) const
{
    return m_percent ? value * 0.0001 : value / 255.0;
}

// Differs from sliderToFraction only in percent mode, where the spin box runs to 100 and not to
// 10000: 25.00 gives 0.25.
double QDialogControlPanTilt::spinToFraction(double value) const
{
    return m_percent ? value / 100.0 : value / 255.0;
}

// The first call is taken as the opener's load and kept for reject; each later one marks the
// dialog as edited. pointEdited is emitted in both cases.
void QDialogControlPanTilt::setPoint(const QPointF &point)
{
    if (!m_hasInitialPoint) {
        m_initialPoint = point;
        m_hasInitialPoint = true;
    } else {
        m_edited = true;
    }
    m_point = point;
    refresh();
    emit pointEdited(m_point);
}

QPointF QDialogControlPanTilt::getPoint(const QPointF &point, QWidget *parent)
{
    QDialogControlPanTilt dialog(parent);
    dialog.setPoint(point);
    if (dialog.exec() == QDialog::Accepted)
        return dialog.point();
    // Lies outside the 0..1 range of a point, so a caller can tell a cancel from a chosen (0, 0).
    return QPointF(-1, -1);
}

void QDialogControlPanTilt::refresh()
{
    // Clamped for display only: m_point keeps what it was given, and point() returns it unclamped.
    const double x = qBound(0.0, m_point.x(), 1.0);
    const double y = qBound(0.0, m_point.y(), 1.0);
    if (!m_fromPad) {
        const QSignalBlocker blocker(m_pad);
        // The coarse byte goes into the high eight bits and the fine part is 0. For x = 0.5, 127.5
        // rounds to 128 and the position is 32768, which onPanTiltGridPositionChanged shifts back
        // to 128.
        const QPoint position(qRound(x * 255) * 256, qRound(y * 255) * 256);
        m_pad->setPosition(position, position);
    }
    {
        const QSignalBlocker panBlocker(m_panField);
        const QSignalBlocker tiltBlocker(m_tiltField);
        // Four significant digits, so a third shows as 33.33 and a half as 50.
        m_panField->setText(QString::number(x * 100, 'g', 4));
        m_tiltField->setText(QString::number(y * 100, 'g', 4));
    }
    // Unblocked, setValue would call onSliderValueChanged and put the rounded value into m_point.
    // On the 0..255 scale a point of 0.5 shows as 128 and would come back as about 0.502.
    const QSignalBlocker b1(m_panSpin);
    const QSignalBlocker b2(m_tiltSpin);
    const QSignalBlocker b3(m_panSlider);
    const QSignalBlocker b4(m_tiltSlider);
    if (m_percent) {
        m_panSlider->setValue(qRound(x * 10000));
        m_tiltSlider->setValue(qRound(y * 10000));
        m_panSpin->setValue(x * 100);
        m_tiltSpin->setValue(y * 100);
    } else {
        m_panSlider->setValue(qRound(x * 255));
        m_tiltSlider->setValue(qRound(y * 255));
        m_panSpin->setValue(qRound(x * 255));
        m_tiltSpin->setValue(qRound(y * 255));
    }
    m_panSpin->adjustSize();
    m_tiltSpin->adjustSize();
}

void QDialogControlPanTilt::onPanTiltGridPositionChanged(const RangePoint &position)
{
    const QPoint to = position.to;
    // The dialog keeps the coarse byte; the pad keeps its whole position, so
    // that a drag's steps smaller than one coarse step add up instead of
    // being set back (or rounded down a whole step) at every move.
    m_fromPad = true;
    // Drops the fine byte: 32900 >> 8 is 128, giving 128 / 255, or about 0.502. m_fromPad has to
    // be set around this call because setPoint runs refresh before it returns.
    setPoint(QPointF(((to.x() >> 8) & 255) / 255.0, ((to.y() >> 8) & 255) / 255.0));
    m_fromPad = false;
}

// Both fields are read whichever one was edited. A typed 50 becomes about 127.5 and then 0.5; 120
// becomes 306, is cut to 255 and gives 1.
void QDialogControlPanTilt::onPTLineEditChanged()
{
    // Not a number reads as 0; the result is kept within 0..255.
    const double pan = qBound(0.0, m_panField->text().toDouble() * 2.55, 255.0);
    const double tilt = qBound(0.0, m_tiltField->text().toDouble() * 2.55, 255.0);
    setPoint(QPointF(pan / 255.0, tilt / 255.0));
}

void QDialogControlPanTilt::onSliderValueChanged(int nValue)
{
    // sender() tells which axis moved, so the other axis keeps its exact value and is not re-read
    // from a rounded control. Called directly and not through a signal, the slot changes neither
    // axis and only refreshes.
    if (sender() == m_panSlider)
        m_point.setX(sliderToFraction(nValue));
    else if (sender() == m_tiltSlider)
        m_point.setY(sliderToFraction(nValue));
    refresh();
}

void QDialogControlPanTilt::onLineEditValueChanged()
{
    // Picks the axis by sender(), as the slider slot does, but takes the value from the box
    // because editingFinished carries none.
    if (sender() == m_panSpin)
        m_point.setX(spinToFraction(m_panSpin->value()));
    else if (sender() == m_tiltSpin)
        m_point.setY(spinToFraction(m_tiltSpin->value()));
    refresh();
}

void QDialogControlPanTilt::accept()
{
    QDialogBorderless::accept();
}

void QDialogControlPanTilt::reject()
{
    // Followers previewing the edits get the loaded point back.
    if (m_edited)
        emit pointEdited(m_initialPoint);
    // Set after the signal, so that point() also reports the cancel to code that runs the dialog
    // without getPoint. The controls are not refreshed and keep showing the last point.
    m_point = QPointF(-1, -1);
    QDialogBorderless::reject();
}
