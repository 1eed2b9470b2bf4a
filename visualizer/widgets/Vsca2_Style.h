#pragma once

#include "QKvlStyle.h"

#include <QColor>
#include <QIcon>
#include <QVector>

class QFont;

// The visualizer's dark application style: the seven-colour table that fills
// the style sheet's placeholders "%COLOR0%" to "%COLOR6%", the palette, a few
// pixel metrics, no focus frames, its own check box and radio button
// indicators, slider handles that can show their value, the glyph icons of its icon font (codes
// 59648 to 59949) and the text font. One instance per process, created by
// main before any window and reached through instance().
class Vsca2_Style : public QKvlStyle
{
    Q_OBJECT

public:
    static constexpr int FirstGlyph = 59648;
    static constexpr int LastGlyph = 59949;

    Vsca2_Style();
    ~Vsca2_Style() override;

    static Vsca2_Style *instance();
    // Makes the style the visualizer's and installs it (over the main window
    // when there is one).
    static void setInstance(Vsca2_Style *style);

    QString iconFontPath() const override;
    void initColors() override;
    QPalette standardPalette() const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    // The indicator of a check box or a radio button in this style, as
    // drawn for the state given (checked, partly checked, enabled).
    void drawIndicator(bool radio, QStyle::State state, const QRect &rect, QPainter *painter) const;

    // A slider whose widget has this property set to true shows its value
    // in its handle (for sliders with no value box beside them).
    static constexpr const char *ValueInHandleProperty = "vsca2ValueInHandle";

    virtual QColor iconColor(QIcon::Mode mode, QIcon::State state) const;
    // The icon of a glyph code, built on first request and kept; a code
    // outside the font's range gives an empty icon.
    QIcon *icon(int glyph);
    // Open Sans at 10 pixels, 90 % letter spacing; null when it cannot be
    // loaded (reported as fatal).
    QFont *loadTextFont();
    void reloadStyleSheet();

    QColor selectionBoxColor = QColor(0, 128, 255);
    QColor highlightColor = QColor(163, 73, 164);

private:
    QVector<QIcon *> m_icons;
    QIcon m_emptyIcon;
    QFont *m_textFont = nullptr;
    bool m_textFontTried = false;
};

// Registers the program's resources (style sheet, fonts, pictures) once.
void vscaInitAppResources();
