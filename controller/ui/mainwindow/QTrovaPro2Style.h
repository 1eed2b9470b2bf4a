#pragma once

#include <QFont>

#include "QKvlStyle.h"

// The controller's application style: the light or dark colour set ("StyleMode"
// 1 in the global settings), its fonts, the style-sheet template and its
// variables.
class QTrovaPro2Style : public QKvlStyle
{
    Q_OBJECT
public:
    QTrovaPro2Style();
    ~QTrovaPro2Style() override;

    bool isDarkMode() const { return m_dark; }
    // Registers the fonts, fills the colour table, loads the template and sets
    // the palette and the style-sheet variables.
    void setUp();
    // The application font (Open Sans, scaled 10 pixels).
    QFont regularFont() const { return m_regularFont; }
    QFont semiBoldFont() const { return m_semiBoldFont; }

    void initColors() override;
    QPalette standardPalette() const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    static constexpr int kColorCount = 93;

private:
    void setStyleSheetVariables();

    bool m_dark = false;
    QFont m_regularFont;
    QFont m_semiBoldFont;
};
