/*
 * Lets the user choose one of a channel's presets and a level within it, or just a level when
 * there is no channel. The choice is held in m_preset and m_value, where m_value is a fraction of
 * the preset's range whatever unit the controls show. Tiles, slider and spin box change these two
 * and call edited, which emits valuesEdited and then refresh. refresh sets ranges, values and tile
 * selection with signals blocked, so it does not start another edit. The slider and spin box slots
 * undo the conversion refresh made, so both sides must agree on usesFraction.
 */
#include "QDialogControlPresets.h"

#include "CFXLChannel.h"
#include "CFXLPreset.h"
#include "QGlobalIni.h"
#include "QKvlStyle.h"
#include "QSliderCustom.h"
#include "QtKvlFeatureGrid.h"
#include "QtKvlPreset.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QtMath>

namespace {
int presetsScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}
} // namespace

QDialogControlPresets::QDialogControlPresets(CFXLChannel *channel, CFXLPreset *preset, float value, QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel), m_channel(channel)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    // Read once, before the spin box decimals and slider steps below are derived from it.
    m_percent = QGlobalIni().value(QStringLiteral("timeline/percents"), false).toBool();
    const QString subject = channel ? channel->name : QStringLiteral("Dimmer");
    // A channel without a name gives no dangling separator.
    setTitle(subject.isEmpty() ? tr("Feature") : tr("Feature") + QStringLiteral(" - ") + subject);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("QFeatureBodyContentWidget"));
    body->setMinimumWidth(presetsScaled(230));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setSpacing(0);
    bodyLayout->setContentsMargins(1, 0, 0, 0);
    auto *inner = new QHBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);

    m_valuePanel = new QWidget(body);
    m_valuePanel->setObjectName(QStringLiteral("QFeatureValueWidget"));
    m_valuePanel->setFixedWidth(presetsScaled(65));
    auto *valueOuter = new QHBoxLayout(m_valuePanel);
    valueOuter->setContentsMargins(0, 0, 0, presetsScaled(5));
    valueOuter->setAlignment(Qt::AlignHCenter);
    auto *valueColumn = new QVBoxLayout;
    valueColumn->setContentsMargins(presetsScaled(5), 0, presetsScaled(5), 0);
    valueColumn->setSpacing(presetsScaled(5));
    auto *valueLabel = new QLabel(tr("Value"), m_valuePanel);
    valueLabel->setFixedHeight(presetsScaled(20));
    valueLabel->setAlignment(Qt::AlignCenter);
    valueColumn->addWidget(valueLabel);
    m_spin = new QDoubleSpinBox(m_valuePanel);
    m_spin->setFixedHeight(presetsScaled(20));
    m_spin->setAlignment(Qt::AlignCenter);
    m_spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Ranges set here are only a start; refresh replaces them to suit the selected preset.
    m_spin->setMaximum(100);
    m_spin->setDecimals(m_percent ? 2 : 0);
    valueColumn->addWidget(m_spin, 1);
    m_slider = new QSliderCustom(m_valuePanel);
    m_slider->setOrientation(Qt::Vertical);
    m_slider->setRange(0, 10000);
    m_slider->setPageStep(m_percent ? 100 : 5);
    m_slider->setSingleStep(m_percent ? 10 : 1);
    valueColumn->addWidget(m_slider, 0, Qt::AlignHCenter);
    valueOuter->addLayout(valueColumn);
    inner->addWidget(m_valuePanel, 0, Qt::AlignLeft);

    m_presetPanel = new QWidget(body);
    auto *presetLayout = new QVBoxLayout(m_presetPanel);
    presetLayout->setSpacing(presetsScaled(10));
    presetLayout->setContentsMargins(0, 0, 0, 0);
    auto *presetLabel = new QLabel(QStringLiteral("Preset"), m_presetPanel);
    presetLabel->setFixedHeight(presetsScaled(20));
    presetLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    presetLayout->addWidget(presetLabel);
    auto *scroll = new QScrollArea(m_presetPanel);
    scroll->setWidgetResizable(true);
    auto *scrollInner = new QWidget(scroll);
    auto *scrollLayout = new QVBoxLayout(scrollInner);
    scrollLayout->setContentsMargins(presetsScaled(5), presetsScaled(5), presetsScaled(5), presetsScaled(5));
    scrollLayout->setSpacing(presetsScaled(5));
    scrollLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_grid = new QtKvlFeatureGrid(scrollInner);
    m_grid->setColumnCount(5);
    scrollLayout->addWidget(m_grid);
    scrollLayout->addStretch(1);
    scroll->setWidget(scrollInner);
    presetLayout->addWidget(scroll, 1);
    inner->addWidget(m_presetPanel, 2);

    if (channel) {
        const int count = channel->getNumberOfPresets();
        for (int i = 0; i < count; ++i) {
            CFXLPreset *entry = channel->getPreset(i);
            // Skipped entries make tile positions differ from the channel's preset indexes, so
            // tiles are matched to presets by pointer and not by index.
            if (!entry)
                continue;
            auto *tile = new QtKvlPreset(m_grid);
            tile->setPreset(nullptr, entry);
            tile->setSelectable(true);
            tile->setSelected(false);
            m_grid->addItem(tile);
            m_tiles.append(tile);
            connect(tile, &QtKvlPreset::selectionChanged, this, &QDialogControlPresets::onPresetSelectionChanged);
        }
    } else {
        // With no channel there is nothing to choose from, and the dialog is reduced to the value
        // column.
        m_presetPanel->hide();
    }

    bodyLayout->addLayout(inner);
    row->addWidget(body);

    connect(m_grid, &QtKvlFeatureGrid::itemClicked, this, &QDialogControlPresets::onContentGridItemClicked);
    connect(m_slider, &QSlider::valueChanged, this, &QDialogControlPresets::onSliderValueChanged);
    connect(m_spin, &QDoubleSpinBox::editingFinished, this, &QDialogControlPresets::onLineEditValueChanged);
    setContentLayout(row);

    if (preset) {
        // A preset given by the opener is taken with its value. With only a channel, the first
        // preset marked as default is looked up, and with neither, the value stands alone.
        selectPreset(preset);
        setValue(value);
    } else if (channel) {
        CFXLPreset *found = nullptr;
        for (CFXLPreset *entry : channel->getPresets(-1)) {
            if (entry && entry->isDefault) {
                found = entry;
                break;
            }
        }
        // found may be null when no preset is marked as default; then no tile is selected and the
        // value panel is disabled.
        selectPreset(found);
        if (found) {
            const int span = int(found->levelMax) - int(found->levelMin);
            // An empty level range gives 0 rather than a division by zero.
            setValue(span != 0 ? float(found->dmxDefault) / float(span) : 0.0f);
        }
    } else {
        setValue(value);
    }
    // Taken after the starting choice is settled, so a cancel restores what the dialog opened
    // with, a default preset found above included. m_loaded follows last, because the selectPreset
    // and setValue calls above also pass through edited and must not count as changes by the user.
    m_initialPreset = m_preset;
    m_initialValue = m_value;
    m_loaded = true;
    refresh();
}

QDialogControlPresets::~QDialogControlPresets() = default;

// True means slider 0..10000 and spin box 0..100; false means both show DMX values of the selected
// preset. Without a channel or a preset it is true whatever the setting, so a false result also
// guarantees that m_preset is not null.
bool QDialogControlPresets::usesFraction() const
{
    if (!m_channel || !m_preset)
        return true;
    return m_percent;
}

// Where the default lies between dmxStart and dmxEnd, rounded to four decimals, the step of the
// 0..10000 slider. With start 0, end 255 and default 100, 3921.57 rounds to 3922 and gives 0.3922.
float QDialogControlPresets::defaultFraction(const CFXLPreset *preset)
{
    if (!preset)
        return 0.0f;
    // Widened to int so that the subtraction is signed.
    const int span = int(preset->dmxEnd) - int(preset->dmxStart);
    if (span == 0)
        return 0.0f;
    const int scaled = qRound((int(preset->dmxDefault) - int(preset->dmxStart)) * 10000.0 / span);
    return float(scaled / 10000.0);
}

int QDialogControlPresets::dmxOfFraction(const CFXLPreset *preset, float value)
{
    const int span = int(preset->dmxEnd) - int(preset->dmxStart);
    return int(preset->dmxStart) + int(span * value);
}

// Inverse direction of dmxOfFraction: with start 10 and end 20, DMX 15 gives 0.5. An empty range
// gives 0 and avoids a division by zero. Slots call it only when usesFraction is false, which
// ensures a preset.
float QDialogControlPresets::fractionOfDmx(const CFXLPreset *preset, double dmx)
{
    const int span = int(preset->dmxEnd) - int(preset->dmxStart);
    if (span == 0)
        return 0.0f;
    return float((dmx - preset->dmxStart) / span);
}

// Leaves m_value as it is, so a caller that wants another level must call setValue as well.
void QDialogControlPresets::selectPreset(CFXLPreset *preset)
{
    m_preset = preset;
    edited();
}

void QDialogControlPresets::setValue(float value)
{
    m_value = value;
    edited();
}

// Common end of each change to the preset or value. Followers are told before the controls are
// redrawn.
void QDialogControlPresets::edited()
{
    if (m_loaded)
        m_edited = true;
    emit valuesEdited(m_preset, m_value);
    refresh();
}

QPair<CFXLPreset *, float> QDialogControlPresets::getPreset(CFXLChannel *channel, CFXLPreset *preset, float value,
                                                           QWidget *parent)
{
    QDialogControlPresets dialog(channel, preset, value, parent);
    // The preset handed back is the pointer the dialog was working with, not a copy. A cancel
    // gives a null preset and -1, a value outside the 0..1 fractions.
    if (dialog.exec() == QDialog::Accepted)
        return qMakePair(dialog.selectedPreset(), dialog.value());
    return qMakePair(static_cast<CFXLPreset *>(nullptr), -1.0f);
}

void QDialogControlPresets::onContentGridItemClicked(int iIndex)
{
    // Clicks on the grid are only logged; the choice itself arrives through the tiles'
    // selectionChanged signal.
    qDebug() << QStringLiteral("onContentGridItemClicked(%1)").arg(iIndex);
}

void QDialogControlPresets::onPresetSelectionChanged(QtKvlPreset *tile, Qt::MouseButton)
{
    m_preset = tile ? tile->preset() : nullptr;
    // A variable preset starts at its own default level, not at the level of the preset chosen
    // before. Others have no adjustable level and get 0.
    m_value = m_preset && m_preset->isVariable() ? defaultFraction(m_preset) : 0.0f;
    edited();
}

void QDialogControlPresets::onSliderValueChanged(int nValue)
{
    // In fraction mode 2500 gives 0.25. Otherwise refresh has set the slider to the preset's DMX
    // range, so nValue is a DMX value and has to be converted.
    m_value = usesFraction() ? float(nValue * 0.0001) : fractionOfDmx(m_preset, nValue);
    edited();
}

void QDialogControlPresets::onLineEditValueChanged()
{
    const double shown = m_spin->value();
    // The same two cases as for the slider, except that the box counts to 100 in fraction mode: 25
    // gives 0.25.
    m_value = usesFraction() ? float(shown / 100.0) : fractionOfDmx(m_preset, shown);
    edited();
}

void QDialogControlPresets::refresh()
{
    if (!m_slider)
        return;
    for (QtKvlPreset *tile : qAsConst(m_tiles)) {
        // Deselecting the other tiles makes the choice exclusive. Unblocked, each change could
        // call onPresetSelectionChanged and replace the preset being shown.
        const QSignalBlocker blocker(tile);
        tile->setSelected(tile->preset() == m_preset);
    }
    // Needed for setRange as well as setValue: narrowing the range can move the current value, and
    // the resulting valueChanged would overwrite m_value.
    const QSignalBlocker sliderBlocker(m_slider);
    const QSignalBlocker spinBlocker(m_spin);
    if (m_preset && m_preset->isVariable()) {
        if (usesFraction()) {
            // The range has to come before the value, since setValue clamps to the range in force.
            // With 0..255 left over from another preset, 5000 would end up as 255.
            m_slider->setRange(0, 10000);
            m_spin->setRange(0, 100);
            m_slider->setValue(qRound(m_value * 10000.0));
            m_spin->setValue(m_value * 100.0);
        } else {
            const int shown = dmxOfFraction(m_preset, m_value);
            m_slider->setRange(m_preset->dmxStart, m_preset->dmxEnd);
            m_spin->setRange(m_preset->dmxStart, m_preset->dmxEnd);
            m_slider->setValue(shown);
            m_spin->setValue(shown);
        }
        m_spin->adjustSize();
        if (m_channel) {
            // Undoes the hidden spin box and disabled panel that a preset without a variable level
            // leaves behind.
            m_valuePanel->setEnabled(true);
            m_spin->show();
        }
    } else if (m_channel) {
        // No preset, or one without a variable level: the controls are put to rest at 0 and
        // locked. m_value itself is not changed here.
        m_slider->setRange(0, 10000);
        m_slider->setValue(0);
        m_spin->hide();
        m_valuePanel->setEnabled(false);
    } else {
        // Without a channel the value is a plain level: 0.5 shows as 5000 on the slider and 50 in
        // the box.
        m_slider->setRange(0, 10000);
        m_spin->setRange(0, 100);
        m_slider->setValue(qRound(m_value * 10000.0));
        m_spin->setValue(m_value * 100.0);
    }
}

void QDialogControlPresets::accept()
{
    QDialogBorderless::accept();
}

void QDialogControlPresets::reject()
{
    // Followers previewing the edits get the loaded choice back.
    if (m_edited)
        emit valuesEdited(m_initialPreset, m_initialValue);
    // Comes after the signal, which carries the initial value, and lets value() show the cancel to
    // code that does not use getPreset. m_preset keeps the last choice.
    m_value = -1.0f;
    QDialogBorderless::reject();
}
