/*
 * Holds the shared machinery of the palette rows: a swatch area, a button group that turns clicks
 * into ids, and helpers that add or remove swatches. Colours live either in the parameter or in
 * the own list, never written to both by one call. Derived classes place the swatch area in the
 * outer layout and decide when to rebuild.
 */
#include "QControlColorPalette.h"

#include <QButtonGroup>
#include <QHBoxLayout>

#include "IEffectParameter.h"
#include "QButtonColor.h"
#include "QImageButton.h"
#include "QKvlStyle.h"

QControlColorPalette::QControlColorPalette(QWidget *parent) : QControlParameter(parent)
{
    const int margin = int(QKvlStyle::scaledValue(8));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(margin, 0, margin, 0);
    m_swatchArea = new QWidget(this);
    m_swatchRow = new QHBoxLayout(m_swatchArea);
    m_swatchRow->setContentsMargins(0, 0, 0, 0);
    m_group = new QButtonGroup(m_swatchArea);
}

QControlColorPalette::~QControlColorPalette() = default;

void QControlColorPalette::setColors(const QList<QKvlColor> &colors)
{
    if (m_parameter)
        m_parameter->setColorsValue(colors, true);
    else
        m_ownColors = colors;
}

void QControlColorPalette::updateColors()
{
    removeSwatchesFrom(0);
}

void QControlColorPalette::removeSwatchesFrom(int count)
{
    // Runs from the back so that takeAt() does not shift the indexes still to be visited. With 5
    // swatches and a count of 3 it removes index 4, then 3; a negative count acts as 0.
    for (int i = m_swatches.size() - 1; i >= qMax(0, count); --i) {
        QButtonColor *swatch = m_swatches.takeAt(i);
        m_swatchRow->removeWidget(swatch);
        m_group->removeButton(swatch);
        // Deletion waits for the event loop, so without hiding the swatch would stay on screen
        // until then.
        swatch->hide();
        // A swatch whose click started the refresh is still running its handler.
        swatch->deleteLater();
    }
}

QButtonColor *QControlColorPalette::addColorButton(const QKvlColor &color, int id)
{
    auto *swatch = new QButtonColor(m_swatchArea);
    swatch->setObjectName(QStringLiteral("ControlColorButton"));
    swatch->setHighlighted(m_highlightAll);
    swatch->setPickerMode(false);
    swatch->setDialogEnabled(false);
    swatch->setColor(color, true);
    const int side = int(QKvlStyle::scaledValue(16));
    swatch->setFixedSize(side, side);
    m_swatchRow->addWidget(swatch);
    m_group->addButton(swatch, id);
    m_swatches.append(swatch);
    return swatch;
}

void QControlColorPalette::ensureAddRemoveButtons()
{
    // Testing one pointer is enough, as the loop below creates both buttons. Call this before
    // adding the first swatch, because addWidget() appends and the buttons would otherwise land to
    // the right.
    if (m_addButton)
        return;
    const int side = int(QKvlStyle::scaledValue(12));
    const int glyphs[2] = {3, 69};
    for (int id = 0; id < 2; ++id) {
        auto *button = new QImageButton(glyphs[id], m_swatchArea, false);
        button->setIconSize(QSize(side, side));
        button->setFixedSize(side, side);
        button->setCheckable(false);
        m_swatchRow->addWidget(button);
        m_group->addButton(button, id);
        (id == 0 ? m_addButton : m_removeButton) = button;
    }
}
