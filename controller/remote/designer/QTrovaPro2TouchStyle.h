#pragma once

#include "QTouchStyle.h"

#include <functional>

// The look of the touch controls in the touch designer: colours by the theme
// of the touch device the designer shows (0 dark, 1 dark minimalistic,
// 2 light, 3 light minimalistic) and the Poppins fonts.
class QTrovaPro2TouchStyle : public QTouchStyle
{
public:
    QTrovaPro2TouchStyle();
    ~QTrovaPro2TouchStyle() override;

    // The theme of the designer's current touch device; -1 without one.
    using ThemeSource = std::function<int()>;
    void setThemeSource(ThemeSource source) { m_theme = std::move(source); }
    int currentTheme() const;

    // The colour of a role for the current theme; an invalid colour without
    // a touch device or for a role the theme does not give. Role 12 is
    // always the style's colour 90.
    QColor color(int role) const override;
    // "Poppins" for the minimalistic themes (1 and 3) unless the widget
    // shows a Button that is on, else "Poppins Semibold"; size and weight
    // left to the control (-1).
    QFont font(const QWidget *control) const override;

    // The table behind color(): theme 0 to 3, role; invalid when not given.
    static QColor themeColor(int theme, int role);

private:
    ThemeSource m_theme;
};
