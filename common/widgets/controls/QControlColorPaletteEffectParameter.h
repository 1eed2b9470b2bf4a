#pragma once

#include "QControlColorPalette.h"

class QImageButton;
class QLabel;

// The colour list of an effect parameter: a click on a swatch edits that
// colour in the colour dialog, the effect showing every edit at once; the add
// button appends a colour chosen in the dialog, the remove button drops the
// last one.
class QControlColorPaletteEffectParameter : public QControlColorPalette
{
    Q_OBJECT
public:
    explicit QControlColorPaletteEffectParameter(QWidget *parent = nullptr);
    ~QControlColorPaletteEffectParameter() override;

    void setParameter(IEffectParameter *parameter) override;
    void updateColors() override;

    QLabel *label() const { return m_label; }
    QImageButton *addButton() const { return m_addButton; }
    QImageButton *removeButton() const { return m_removeButton; }
    int editedIndex() const { return m_editedIndex; }

public slots:
    void onColorChanged(QKvlColor color);

protected slots:
    void buttonGroupClickedEffectParameter(int id);

private:
    QLabel *m_label = nullptr;
    int m_editedIndex = -1;
};
