/*
 * Keeps a slider, a number field and a preset button showing one value, m_value, and turns what
 * the user does with them into signals. Most input slots store the new value and call report,
 * which finds the preset holding it, emits the signal and then redraws the controls. Values set by
 * the program go through setValue, which redraws without emitting. Controls are written with their
 * signals blocked, since an unblocked write would come back as a user edit.
 */
#include "QFader.h"

#include "CFXLChannel.h"
#include "CFXLPreset.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "QPreset.h"
#include "QSliderCustom.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
int faderUnits(float value)
{
    return qRound(QKvlStyle::scaledValue(value));
}
} // namespace

QFader::QFader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QFader"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(faderUnits(10));
    layout->setAlignment(Qt::AlignHCenter);
    const int margin = faderUnits(4);
    layout->setContentsMargins(margin, margin, margin, margin);
    m_presetButton = new QPreset(this);
    m_presetButton->setContentsMargins(0, 0, 0, 0);
    m_presetButton->setFixedSize(faderUnits(33), faderUnits(33));
    m_edit = new QKvlIntEdit(this);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setRange(0, 255);
    m_edit->setFixedSize(faderUnits(30), faderUnits(24));
    m_slider = new QSliderCustom(this);
    m_slider->setOrientation(Qt::Vertical);
    m_slider->setRange(0, 255);
    m_slider->setPageStep(10);
    m_slider->setSingleStep(1);
    m_label = new QLabel(QStringLiteral("0"), this);
    m_label->setObjectName(QStringLiteral("FaderLabel"));
    m_label->setFixedHeight(faderUnits(23));
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_presetButton, 0, Qt::AlignHCenter);
    layout->addWidget(m_edit, 0, Qt::AlignHCenter);
    layout->addWidget(m_slider, 1, Qt::AlignHCenter);
    layout->addWidget(m_label);
    m_menu = new QMenu(this);
    // The slider starts at 0 and so does m_value, so the field has to show 0 from here on: a first
    // setValue(0) returns early and draws nothing.
    m_edit->setText(QStringLiteral("%1").arg(m_slider->value()));

    // Connected last, so that the ranges and the text set above reach none of these slots.
    connect(m_edit, &QKvlIntEdit::valueClicked, this, &QFader::onLineEditClicked);
    connect(m_edit, &QKvlIntEdit::valueChanging, this, &QFader::onLineEditChanging);
    connect(m_edit, &QLineEdit::textChanged, this, &QFader::onLineEditTextChanging);
    connect(m_edit, &QKvlIntEdit::valueChanged, this, &QFader::onLineEditChanged);
    connect(m_slider, &QSlider::sliderPressed, this, &QFader::onSliderHandlePressed);
    connect(m_slider, &QSlider::sliderMoved, this, &QFader::onSliderHandleMoving);
    connect(m_slider, &QSlider::valueChanged, this, &QFader::onSliderValueClicked);
    connect(m_slider, &QSlider::sliderReleased, this, &QFader::onSliderHandleReleased);
    connect(m_presetButton, &QPreset::showMenu, this, &QFader::showPresetMenu);
    connect(m_menu, &QMenu::triggered, this, &QFader::updatePresetFromMenu);
}

void QFader::setChannel(CFXLChannel *channel)
{
    m_channel = channel;
    m_menu->clear();
    if (channel) {
        setToolTip(channel->name);
        // The preset is looked up again for the value already held, so a following setValue with
        // an equal value may return early and still leave the right preset.
        m_preset = channel->getPresetForValue(int(m_value));
        for (int i = 0; i < channel->getNumberOfPresets(); ++i) {
            CFXLPreset *preset = channel->getPreset(i);
            if (!preset)
                continue;
            QAction *action =
                m_menu->addAction(QIcon(QPixmap::fromImage(preset->getIcon(128))), preset->name);
            // The action carries a bare pointer to the preset, so the presets must live until the
            // menu is next cleared, which happens on each call of this method.
            action->setData(QVariant::fromValue(static_cast<void *>(preset)));
        }
    } else {
        setToolTip(QString());
        m_preset = nullptr;
    }
    updateControls();
    updatePresetButton();
}

void QFader::setValue(float value)
{
    // A held handle belongs to the user: a refresh during a drag must not pull it away.
    if (m_slider->isSliderDown() || value == m_value)
        return;
    m_value = value;
    if (m_channel)
        m_preset = m_channel->getPresetForValue(int(m_value));
    updateControls();
    updatePresetButton();
}

void QFader::setNumber(int number)
{
    if (number == m_number)
        return;
    m_number = number;
    m_label->setText(QString::number(number));
}

void QFader::setMinimum(int minimum)
{
    // Changes the slider's range alone, which is also the range fractionIn uses when there is no
    // preset. The number field keeps 0 to 255.
    m_slider->setMinimum(minimum);
}

void QFader::setMaximum(int maximum)
{
    m_slider->setMaximum(maximum);
}

// Position of the value inside the preset's range: with a preset from 100 to 200 and a value of
// 150 the result is 0.5. qMax keeps a preset of a single value from dividing by zero.
float QFader::fractionIn(CFXLPreset *preset) const
{
    if (preset)
        return (m_value - preset->dmxStart) / float(qMax(1, int(preset->dmxEnd) - int(preset->dmxStart)));
    const int span = m_slider->maximum() - m_slider->minimum();
    return span > 0 ? (m_value - m_slider->minimum()) / float(span) : 0.0f;
}

// Without a channel nothing is emitted, but the controls still follow the value. The redraw comes
// after the emit, so it shows whatever a receiver has set through setValue meanwhile.
void QFader::report(FaderSignal signal, bool fromField)
{
    if (m_channel) {
        m_preset = m_channel->getPresetForValue(int(m_value));
        emit(this->*signal)(fractionIn(m_preset), m_preset);
    }
    updateControls(fromField);
    updatePresetButton();
}

void QFader::updateControls(bool fromField)
{
    const int value = int(m_value);
    {
        // Unblocked, this write would emit valueChanged and end in onSliderValueClicked, reporting
        // a click nobody made.
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(value);
    }
    // While the user types, the field keeps its own value: finishing the
    // entry then reports the change that ends the gesture.
    if (fromField)
        return;
    const QSignalBlocker blocker(m_edit);
    m_edit->setValue(value);
}

void QFader::updatePresetButton()
{
    if (!m_channel) {
        m_presetButton->setPreset(nullptr, nullptr, 0);
        return;
    }
    m_presetButton->setFineMark(m_channel->isLsb());
    m_presetButton->setPreset(m_channel, m_preset, int(m_value));
}

void QFader::onLineEditClicked()
{
    report(&QFader::lineEditClicked);
}

void QFader::onLineEditChanging(int value)
{
    m_value = value;
    report(&QFader::lineEditChanging, true);
}

void QFader::onLineEditTextChanging(const QString &newText)
{
    bool ok = false;
    const int value = newText.toInt(&ok);
    // Text that is no number, such as an empty field, leaves the last value in force.
    if (!ok)
        return;
    // A text of 300 counts as 255; the field itself keeps the text while typing goes on.
    m_value = qBound(0, value, 255);
    report(&QFader::lineEditChanging, true);
}

void QFader::onLineEditChanged()
{
    // The field is not read here: m_value already holds what the typing slots stored, and the
    // field is now rewritten from it.
    report(&QFader::lineEditChanged);
}

void QFader::onSliderHandlePressed()
{
    // Emitted directly and before any move, with the value from before the drag, so a receiver can
    // record the state it starts from.
    if (m_preset)
        emit sliderHandlePressed(fractionIn(m_preset), m_preset);
}

void QFader::onSliderHandleMoving(int value)
{
    m_value = value;
    report(&QFader::sliderHandleMoving);
}

void QFader::onSliderHandleReleased()
{
    report(&QFader::sliderHandleReleased);
}

void QFader::onSliderValueClicked(int value)
{
    // While the handle is held its moves are live edits; the release ends
    // the gesture with one change.
    if (m_slider->isSliderDown())
        return;
    m_value = value;
    report(&QFader::sliderValueClicked);
}

void QFader::showPresetMenu()
{
    if (m_menu->isEmpty())
        return;
    m_menu->popup(m_presetButton->mapToGlobal(m_presetButton->rect().center()));
}

void QFader::updatePresetFromMenu(QAction *action)
{
    auto *preset = action ? static_cast<CFXLPreset *>(action->data().value<void *>()) : nullptr;
    // Left unblocked on purpose of the flow: the slider's valueChanged leads to
    // onSliderValueClicked, which stores and reports the value. If the slider already stands at
    // the default, nothing is reported.
    if (preset)
        m_slider->setValue(preset->dmxDefault);
}

void QFader::paintEvent(QPaintEvent *)
{
    // A QWidget subclass has to draw PE_Widget itself for a style sheet's background and border to
    // appear.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
