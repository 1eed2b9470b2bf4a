/*
 * Keeps a current swatch on top of the shared palette and lets the user duplicate or remove it.
 * Each change goes through setColors, which stores the list and then redraws, so the buttons and
 * the checked swatch follow the data. Group ids carry the meaning of a click: 0 adds, 1 removes,
 * and swatch i has id 3 + i.
 */
#include "QControlColorPaletteEditable.h"

#include <QButtonGroup>
#include <QHBoxLayout>

#include "IEffectParameter.h"
#include "QButtonColor.h"
#include "QImageButton.h"
#include "QKvlStyle.h"

QControlColorPaletteEditable::QControlColorPaletteEditable(QWidget *parent) : QControlColorPalette(parent)
{
    // Must be set before the first swatch exists, because addColorButton reads it at creation.
    m_highlightAll = false;
    m_layout->addWidget(m_swatchArea);
    m_layout->addStretch();
    connect(m_group, &QButtonGroup::idClicked, this, &QControlColorPaletteEditable::onButtonGroupClicked);
}

QControlColorPaletteEditable::~QControlColorPaletteEditable() = default;

QList<QKvlColor> QControlColorPaletteEditable::colors() const
{
    return m_parameter ? m_parameter->colorsValue() : m_ownColors;
}

int QControlColorPaletteEditable::currentIndex()
{
    if (m_currentIndex < 0)
        m_currentIndex = 0;
    const int count = colors().size();
    if (count == 0)
        return 0;
    // The clamped value is returned but not stored: with m_currentIndex 5 and 3 colours the result
    // is 2 and the member stays 5, so it applies again if the list grows.
    return qBound(0, m_currentIndex, count - 1);
}

void QControlColorPaletteEditable::setCurrentIndex(int index)
{
    m_currentIndex = index;
    emit currentColorIndexChanged(index);
    updateColors();
}

void QControlColorPaletteEditable::setColors(const QList<QKvlColor> &list)
{
    QControlColorPalette::setColors(list);
    updateColors();
}

void QControlColorPaletteEditable::setSingleColor(const QKvlColor &color)
{
    setColors(QList<QKvlColor>{color});
}

void QControlColorPaletteEditable::setColorAt(int index, const QKvlColor &color)
{
    if (!color.isValid())
        return;
    QList<QKvlColor> list = colors();
    if (index < list.size())
        list[currentIndex()] = color;
    else
        list.append(color);
    setColors(list);
}

void QControlColorPaletteEditable::onColorChanged(QKvlColor color)
{
    // On an empty list the current index is 0, which is not below the size, so the colour is
    // appended as the first entry.
    setColorAt(currentIndex(), color);
}

int QControlColorPaletteEditable::maximumColorCount() const
{
    return m_parameter ? m_parameter->maximum() : 10;
}

int QControlColorPaletteEditable::minimumColorCount() const
{
    return m_parameter ? m_parameter->minimum() : 1;
}

void QControlColorPaletteEditable::updateColors()
{
    ensureAddRemoveButtons();
    const QList<QKvlColor> list = colors();
    m_removeButton->setEnabled(minimumColorCount() < list.size());
    m_addButton->setEnabled(list.size() < maximumColorCount());
    removeSwatchesFrom(list.size());
    const int current = currentIndex();
    // Existing swatches are recoloured and only missing ones created, so the base version, which
    // removes them all, is not called. A swatch keeps its position and with it its id, and the one
    // being clicked survives the refresh.
    for (int i = 0; i < list.size(); ++i) {
        QButtonColor *swatch = i < m_swatches.size() ? m_swatches[i] : nullptr;
        if (swatch)
            swatch->setColor(list[i], true);
        else
            swatch = addColorButton(list[i], 3 + i);
        swatch->setCheckable(true);
        swatch->setChecked(i == current);
        swatch->refresh();
    }
}

void QControlColorPaletteEditable::onButtonGroupClicked(int iButtonIndex)
{
    QList<QKvlColor> list = colors();
    // Adding copies an existing colour, so an empty list offers nothing to work from and every
    // click is ignored.
    if (list.isEmpty())
        return;
    if (iButtonIndex == 0) {
        if (list.size() >= maximumColorCount())
            return;
        const int current = currentIndex();
        // Duplicates the current colour and selects the copy: A, B, C with current 0 becomes A, A,
        // B, C with current 1.
        list.insert(current + 1, list[current]);
        m_currentIndex = current + 1;
        setColors(list);
    } else if (iButtonIndex == 1) {
        if (list.size() <= minimumColorCount())
            return;
        const int current = currentIndex();
        list.removeAt(current);
        setColors(list);
        // Removing the first colour gives -1 here; updateColors() below calls currentIndex(),
        // which resets it to 0 before the signal is emitted.
        m_currentIndex = current - 1;
    } else {
        m_currentIndex = iButtonIndex - 3;
    }
    // The removal branch drew the swatches with the old index, and a swatch click has drawn
    // nothing yet, so the check marks are set here.
    updateColors();
    emit currentColorIndexChanged(m_currentIndex);
    emit valueChanged();
}
