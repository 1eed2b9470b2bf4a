#pragma once

#include "QControlColorPalette.h"

class QImageButton;

// Palette of the colour dialog: add and remove buttons left of the swatches;
// a click on a swatch makes its colour the current one.
class QControlColorPaletteEditable : public QControlColorPalette
{
    Q_OBJECT
public:
    explicit QControlColorPaletteEditable(QWidget *parent = nullptr);
    ~QControlColorPaletteEditable() override;

    // The parameter's colours when one is set, else the own colours.
    QList<QKvlColor> colors() const;
    int currentIndex();
    void setCurrentIndex(int index);
    void setColors(const QList<QKvlColor> &colors) override;
    void updateColors() override;
    void setSingleColor(const QKvlColor &color);
    void setColorAt(int index, const QKvlColor &color);
    int maximumColorCount() const;
    int minimumColorCount() const;

    QImageButton *addButton() const { return m_addButton; }
    QImageButton *removeButton() const { return m_removeButton; }

signals:
    void currentColorIndexChanged(int index);

public slots:
    void onColorChanged(QKvlColor color);

protected slots:
    void onButtonGroupClicked(int iButtonIndex);

private:
    int m_currentIndex = -1;
};
