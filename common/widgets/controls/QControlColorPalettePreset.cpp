/*
 * Shows one paint swatch and a scrolling strip of small ones, filled according to the source
 * number fixed at construction. A click on the strip goes into the paint swatch and out as a
 * signal; an edit in the paint swatch is relayed as changing, changed or canceled. A refresh reads
 * the list afresh from the settings or the shared application list, so a change must be stored
 * there before updateColors() runs or it is lost.
 */
#include "QControlColorPalettePreset.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

#include "QButtonColor.h"
#include "QKvlStyle.h"
#include "QKvlWidgetHost.h"

namespace {
QList<QColor> presetPaletteDefaultColors()
{
    QList<QColor> colors{QColor(Qt::white)};
    const char *const names[] = {"#A2E742", "#3BE578", "#2BE0E7", "#8B4CEA", "#E34DE3", "#F8194B",
                                 "#FF9633", "#FFE710", "#83BC34", "#31AF5F", "#17B0D5", "#6211B2",
                                 "#B518B5", "#CB1E44", "#F17500", "#DDB326"};
    for (const char *name : names)
        colors.append(QColor(QLatin1String(name)));
    return colors;
}

QList<QColor> &presetPaletteApplicationColors()
{
    // Built on first use and shared by every palette of source 0; replacing it changes no strip
    // until that strip's next updateColors().
    static QList<QColor> colors = presetPaletteDefaultColors();
    return colors;
}

const QString kPresetRecentKey = QStringLiteral("colorsRecent");
const QString kPresetSavedKey = QStringLiteral("colors");
} // namespace

QControlColorPalettePreset::QControlColorPalettePreset(QWidget *parent, int source, const QKvlColor &color)
    : QControlColorPalette(parent), m_source(source)
{
    const int side = int(QKvlStyle::scaledValue(16));
    m_paintSwatch = new QButtonColor(this);
    m_paintSwatch->setObjectName(QStringLiteral("PaintColorButton"));
    m_paintSwatch->setFixedSize(side, side);
    m_paintSwatch->setDialogMode(1);
    // The start colour is set before the signals are connected, so it can't be taken for a user's
    // edit.
    m_paintSwatch->setColor(color, false);

    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("VLine"));
    m_separator->setFrameShape(QFrame::VLine);
    m_separator->setFrameShadow(QFrame::Plain);
    m_separator->setFixedWidth(int(qApp->devicePixelRatio()) * 2);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(m_swatchArea);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->horizontalScrollBar()->setMaximumHeight(int(QKvlStyle::scaledValue(8)));

    m_layout->addWidget(m_paintSwatch);
    m_layout->addWidget(m_separator);
    m_layout->addWidget(m_scrollArea);

    updateColors();

    connect(m_paintSwatch, &QButtonColor::colorChanging, this, &QControlColorPalettePreset::pickerColorChanging);
    connect(m_paintSwatch, QOverload<QKvlColor, QKvlColor>::of(&QButtonColor::colorChanged), this,
            &QControlColorPalettePreset::pickerColorChanged);
    connect(m_paintSwatch, &QButtonColor::colorChangeCanceled, this,
            &QControlColorPalettePreset::pickerColorCanceled);
    connect(m_group, &QButtonGroup::idClicked, this, &QControlColorPalettePreset::buttonGroupClickedPresets);
}

QControlColorPalettePreset::~QControlColorPalettePreset() = default;

QList<QColor> QControlColorPalettePreset::applicationColors()
{
    return presetPaletteApplicationColors();
}

void QControlColorPalettePreset::setApplicationColors(const QList<QColor> &colors)
{
    presetPaletteApplicationColors() = colors;
}

void QControlColorPalettePreset::reloadColors()
{
    m_paletteColors.clear();
    // Source 0 gives 19 swatches with the default list: black, gray, white and 16 hex colours. A
    // key absent from the settings gives an empty strip, as does a source outside 0 to 2.
    switch (m_source) {
    case 0: {
        m_paletteColors.append(QKvlColor(Qt::black));
        m_paletteColors.append(QKvlColor(Qt::gray));
        const QList<QColor> colors = applicationColors();
        for (const QColor &c : colors)
            m_paletteColors.append(QKvlColor(c));
        break;
    }
    case 1: {
        const QStringList names = QKvlWidgetHost::instance()->settings()->value(kPresetRecentKey).toStringList();
        for (const QString &name : names) {
            QColor c;
            c.setNamedColor(name);
            m_paletteColors.append(QKvlColor(c));
        }
        break;
    }
    case 2: {
        const QStringList texts = QKvlWidgetHost::instance()->settings()->value(kPresetSavedKey).toStringList();
        for (const QString &text : texts)
            m_paletteColors.append(QKvlColor(text));
        break;
    }
    default:
        break;
    }
}

void QControlColorPalettePreset::updateColors()
{
    QControlColorPalette::updateColors();
    reloadColors();
    // The stretch left by the previous refresh.
    if (m_swatchRow->count() > 0)
        delete m_swatchRow->takeAt(m_swatchRow->count() - 1);
    // The list index becomes the button id, which buttonGroupClickedPresets() uses to look the
    // colour up again.
    for (int i = 0; i < m_paletteColors.size(); ++i)
        addColorButton(m_paletteColors[i], i);
    m_swatchRow->addStretch();
}

void QControlColorPalettePreset::buttonGroupClickedPresets(int id)
{
    if (id < 0 || id >= m_paletteColors.size())
        return;
    // A copy, not a reference, so the signal still carries the clicked colour should the list be
    // rebuilt while the paint swatch takes it.
    const QKvlColor color = m_paletteColors[id];
    m_paintSwatch->setColor(color, true);
    emit onPresetColorChanged(color);
}

void QControlColorPalettePreset::pickerColorChanging(QKvlColor color)
{
    emit onPickerColorChanging(color);
}

void QControlColorPalettePreset::pickerColorCanceled()
{
    emit onPickerColorCanceled();
}

void QControlColorPalettePreset::pickerColorChanged(QKvlColor oldColor, QKvlColor newColor)
{
    if (m_source == 1) {
        // The list holds replaced colours, so the new one is not added here. An old colour already
        // listed keeps its place.
        if (oldColor != newColor && !m_paletteColors.contains(oldColor)) {
            // Makes room first: a full list of 10 drops its last entry to 9, and the prepend
            // brings it back to 10.
            while (m_paletteColors.size() >= RecentMaximum)
                m_paletteColors.removeLast();
            m_paletteColors.prepend(oldColor);
        }
        QStringList names;
        // Names are written as #AARRGGBB, so alpha survives the round trip through setNamedColor()
        // in reloadColors().
        for (const QKvlColor &c : qAsConst(m_paletteColors))
            names.append(c.mixToQColor(false).name(QColor::HexArgb));
        QKvlWidgetHost::instance()->settings()->setValue(kPresetRecentKey, names);
    }
    // Must follow the write above: for the recent colours the refresh discards m_paletteColors and
    // reads the settings again.
    updateColors();
    emit onPickerColorChanged(newColor);
}
