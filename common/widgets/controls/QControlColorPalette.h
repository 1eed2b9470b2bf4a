#pragma once

#include <QList>

#include "QControlParameter.h"
#include "QKvlColor.h"

class QButtonColor;
class QButtonGroup;
class QHBoxLayout;
class QImageButton;

// A list of colours shown as a row of swatches in one button group. Without
// a parameter the control edits its own list; with one, the parameter's
// colour list.
class QControlColorPalette : public QControlParameter
{
public:
    explicit QControlColorPalette(QWidget *parent = nullptr);
    ~QControlColorPalette() override;

    // Without a parameter the list replaces the own colours (no redraw); with
    // one it is written into the parameter, notifying.
    virtual void setColors(const QList<QKvlColor> &colors);
    // Removes every swatch; the variants call it first and then rebuild.
    virtual void updateColors();

    QList<QButtonColor *> swatches() const { return m_swatches; }
    QButtonGroup *buttonGroup() const { return m_group; }
    QWidget *swatchArea() const { return m_swatchArea; }
    QList<QKvlColor> ownColors() const { return m_ownColors; }

protected:
    QButtonColor *addColorButton(const QKvlColor &color, int id);
    // Removes the swatches from the last one down to index count.
    void removeSwatchesFrom(int count);
    // Creates the add (id 0) and remove (id 1) buttons left of the swatches,
    // once.
    void ensureAddRemoveButtons();

    QHBoxLayout *m_layout = nullptr;
    QWidget *m_swatchArea = nullptr;
    QHBoxLayout *m_swatchRow = nullptr;
    QButtonGroup *m_group = nullptr;
    QList<QButtonColor *> m_swatches;
    bool m_highlightAll = true;
    QList<QKvlColor> m_ownColors;
    QImageButton *m_addButton = nullptr;
    QImageButton *m_removeButton = nullptr;
};
