#pragma once

#include <QColor>

#include "QControlColorPalette.h"

class QFrame;
class QScrollArea;

// A paint-colour swatch beside a strip of fixed colours: the built-in
// palette (source 0), the recent colours (1) or the saved colours (2) of the
// global settings. A click on a palette colour puts it into the paint swatch;
// with the recent colours, each committed paint colour pushes the previous
// one to the front of the list.
class QControlColorPalettePreset : public QControlColorPalette
{
    Q_OBJECT
public:
    QControlColorPalettePreset(QWidget *parent, int source, const QKvlColor &color);
    ~QControlColorPalettePreset() override;

    void updateColors() override;
    void reloadColors();

    int source() const { return m_source; }
    QButtonColor *paintSwatch() const { return m_paintSwatch; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    QList<QKvlColor> paletteColors() const { return m_paletteColors; }

    // The application's colour palette shown after black and gray (the
    // program may replace the kit's default list).
    static QList<QColor> applicationColors();
    static void setApplicationColors(const QList<QColor> &colors);

    static constexpr int RecentMaximum = 10;

signals:
    void onPresetColorChanged(QKvlColor color);
    void onPickerColorChanging(QKvlColor color);
    void onPickerColorChanged(QKvlColor color);
    void onPickerColorCanceled();

private slots:
    void buttonGroupClickedPresets(int id);
    void pickerColorChanging(QKvlColor color);
    void pickerColorChanged(QKvlColor oldColor, QKvlColor newColor);
    void pickerColorCanceled();

private:
    int m_source;
    QButtonColor *m_paintSwatch = nullptr;
    QFrame *m_separator = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QList<QKvlColor> m_paletteColors;
};
