#pragma once

#include "QDialogColorEditBase.h"
#include "QKvlColor.h"

#include <QList>

class QControlColorPaletteEditable;
class QWidgetControlColorFavorites;
class QWidgetControlColorSliders;
class QWidgetGridColor;

// Edits one colour or an ordered list of colours: emitter sliders, grids of
// basic colours, colour temperatures (mode 0) and the user's custom colours
// (kept in the global settings under "colors"), and a palette strip holding
// the list whose current entry the sliders edit. A cancelled dialog hands
// back an invalid colour (getColor) or the list it was given (getColors).
class QDialogControlColor : public QDialogColorEditBase
{
    Q_OBJECT

public:
    QDialogControlColor(QWidget *parent, QDialogButtonBox::StandardButtons buttons, int mode, bool palette);
    ~QDialogControlColor() override;

    // QDialogColorEditBase
    void applyColor(const QKvlColor &color) override;
    QKvlColor color() const override { return m_color; }

    void setColors(const QList<QKvlColor> &colors);
    QList<QKvlColor> paletteColors() const;
    int mode() const { return m_mode; }

    static QKvlColor getColor(const QKvlColor &color, QWidget *parent = nullptr);
    static QList<QKvlColor> getColors(const QList<QKvlColor> &colors, QWidget *parent = nullptr);

    // The custom colours stored in the settings that read as colours.
    static QList<QKvlColor> storedCustomColors();

    QWidgetControlColorSliders *sliders() const { return m_sliders; }
    QWidgetControlColorFavorites *favorites() const { return m_favorites; }
    QControlColorPaletteEditable *palette() const { return m_palette; }
    QWidgetGridColor *basicGrid() const { return m_basicGrid; }
    QWidgetGridColor *temperatureGrid() const { return m_temperatureGrid; }
    QWidgetGridColor *customGrid() const { return m_customGrid; }

public slots:
    void accept() override;
    void reject() override;
    void onAddCustomColor();
    void onDeleteCustomColor();
    void onPalletteButtonClicked(int index);
    void onSliderEdited();

private:
    void showResult();
    void noteLoaded();

    int m_mode;
    QKvlColor m_color;
    // The colour the opener loaded, handed to followers again on cancel.
    QKvlColor m_loadedColor;
    bool m_loaded = false;
    bool m_edited = false;
    QControlColorPaletteEditable *m_palette = nullptr;
    QWidgetControlColorSliders *m_sliders = nullptr;
    QWidgetControlColorFavorites *m_favorites = nullptr;
    QWidgetGridColor *m_basicGrid = nullptr;
    QWidgetGridColor *m_temperatureGrid = nullptr;
    QWidgetGridColor *m_customGrid = nullptr;
};
