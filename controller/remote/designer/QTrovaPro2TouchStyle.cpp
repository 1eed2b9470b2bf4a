/*
 * Supplies the colours and fonts in which touch controls are drawn. color() asks the theme source
 * for a theme number and looks up the role's row in a fixed table, while font() picks a Poppins
 * family from that theme and the state of the control shown. The theme is asked for on each call,
 * so nothing here has to be reset when the device changes.
 */
#include "QTrovaPro2TouchStyle.h"

#include <QWidget>

#include "CTouchControl.h"
#include "QKvlStyle.h"
#include "QTouchControlWidget.h"

namespace {
// Rows are found by their role value, not by position, so gaps such as 8 and 10 are allowed and
// give an invalid colour.
struct TouchStyleRow
{
    int role;
    const char *themes[4];
};

// "transparent", "black" and "white" name Qt's colours.
const TouchStyleRow g_touchStyleRows[] = {
    {0, {"black", "black", "white", "white"}},
    {1, {"#CCCCCC", "#CCCCCC", "#CCCCCC", "#CCCCCC"}},
    {2, {"#202020", "transparent", "#EAEAEA", "transparent"}},
    {3, {"black", "#202020", "white", "#EAEAEA"}},
    {4, {"#DDDDDD", "#DDDDDD", "#444444", "#444444"}},
    {5, {"white", "transparent", "#1A1A1A", "transparent"}},
    {6, {"white", "white", "#1A1A1A", "#1A1A1A"}},
    {7, {"black", "white", "white", "#1A1A1A"}},
    {9, {"white", "white", "#1A1A1A", "#1A1A1A"}},
    {11, {"#DDDDDD", "#DDDDDD", "#444444", "#444444"}},
    {13, {"#5F000000", "#5F000000", "#5F000000", "#5F000000"}},
};

// Eight hex digits put alpha first: "#5F000000" is black with alpha 0x5F, 95 of 255.
QColor touchStyleColorOf(const char *name)
{
    const QLatin1String text(name);
    if (text == QLatin1String("transparent"))
        return QColor(Qt::transparent);
    if (text == QLatin1String("black"))
        return QColor(Qt::black);
    if (text == QLatin1String("white"))
        return QColor(Qt::white);
    return QColor(QString(text));
}
} // namespace

QTrovaPro2TouchStyle::QTrovaPro2TouchStyle()
{
    // Where the Poppins fonts are not installed the touch controls are drawn
    // in Open Sans.
    QFont::insertSubstitutions(QStringLiteral("Poppins"), {QStringLiteral("Open Sans")});
    QFont::insertSubstitutions(QStringLiteral("Poppins Semibold"),
                               {QStringLiteral("Poppins"), QStringLiteral("Open Sans Semibold"),
                                QStringLiteral("Open Sans")});
}

QTrovaPro2TouchStyle::~QTrovaPro2TouchStyle() = default;

int QTrovaPro2TouchStyle::currentTheme() const
{
    // Until a source is set the theme is -1: color() is then invalid and font() gives the semibold
    // family.
    return m_theme ? m_theme() : -1;
}

QColor QTrovaPro2TouchStyle::themeColor(int theme, int role)
{
    if (theme < 0 || theme > 3)
        return QColor();
    for (const TouchStyleRow &row : g_touchStyleRows) {
        if (row.role == role)
            return touchStyleColorOf(row.themes[theme]);
    }
    return QColor();
}

QColor QTrovaPro2TouchStyle::color(int role) const
{
    const int theme = currentTheme();
    if (theme < 0)
        return QColor();
    // Role 12 has no table row, so it must be answered before the lookup.
    if (role == 12)
        return QKvlStyle::instance() ? QKvlStyle::instance()->color(90) : QColor();
    return themeColor(theme, role);
}

QFont QTrovaPro2TouchStyle::font(const QWidget *control) const
{
    const int theme = currentTheme();
    const auto *widget = qobject_cast<const QTouchControlWidget *>(control);
    const CTouchControl *shown = widget ? widget->control() : nullptr;
    // A null control, or one that is no QTouchControlWidget, counts as not on.
    const bool buttonOn = shown && shown->type() == CTouchControl::Button && shown->value() > 0.0f;
    const QString family =
        (theme == 1 || theme == 3) && !buttonOn ? QStringLiteral("Poppins") : QStringLiteral("Poppins Semibold");
    return QFont(family, -1, -1);
}
