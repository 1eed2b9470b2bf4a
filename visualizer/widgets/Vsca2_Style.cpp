/*
 * Paints a dark look for Qt widgets on top of QKvlStyle. The constructor registers the resources,
 * fills the colour table and the sheet's placeholders, loads the sheet and sets the application
 * palette, in that order. setInstance() then publishes the object and installs it. From there Qt's
 * paint calls read the table through color(), while glyph icons and the text font are built on
 * first request and kept until the style is destroyed.
 */
#include "Vsca2_Style.h"

#include "ILogger.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

// Outside any namespace, as the resource initialiser requires.
static void vsca2StyleResourcesLoad()
{
    Q_INIT_RESOURCE(viscora2);
}

void vscaInitAppResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    vsca2StyleResourcesLoad();
}

namespace {
// Does not own the style: setInstance() replaces the pointer without deleting the earlier object,
// and the destructor clears it only if it still points to the dying one.
Vsca2_Style *vsca2StyleInstance = nullptr;
// The index is the number in the placeholder, so the order matters. standardPalette() repeats
// entries 0, 1, 4 and 6 as literals, so a change here has to be made there too.
const QColor vsca2StyleColors[7] = {QColor(5, 4, 7),      QColor(31, 27, 45),    QColor(45, 38, 56),
                                    QColor(80, 75, 99),   QColor(115, 109, 134), QColor(211, 206, 244),
                                    QColor(255, 255, 255)};
} // namespace

// One null slot per glyph code: 59949 - 59648 + 1 = 302. The resources must be registered before
// ":/style" is opened, and the placeholder values set before the sheet is loaded.
Vsca2_Style::Vsca2_Style()
    : m_icons(LastGlyph - FirstGlyph + 1, nullptr)
{
    vscaInitAppResources();
    initColors();
    loadStyleSheet(QStringLiteral(":/style"));
    QPalette palette = standardPalette();
    // Qt styles that etch disabled text draw its offset copy in the Light role; a transparent
    // brush hides that copy. Only the application palette gets this, not the result of
    // standardPalette().
    palette.setBrush(QPalette::Disabled, QPalette::Light, Qt::transparent);
    QApplication::setPalette(palette);
}

Vsca2_Style::~Vsca2_Style()
{
    qDeleteAll(m_icons);
    delete m_textFont;
    if (vsca2StyleInstance == this)
        vsca2StyleInstance = nullptr;
}

Vsca2_Style *Vsca2_Style::instance()
{
    return vsca2StyleInstance;
}

// Null only clears the pointer and installs nothing. The pointer is set before install(), so code
// that runs during the installation already finds the style through instance().
void Vsca2_Style::setInstance(Vsca2_Style *style)
{
    vsca2StyleInstance = style;
    if (style) {
        QWidget *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Matches by class name through the meta-object, subclasses included, so the window's
            // header isn't needed. The first match wins; without one, install() receives null.
            if (w->inherits("QMainWindowBorderless")) {
                window = w;
                break;
            }
        }
        QKvlStyle::install(style, window);
    }
}

QString Vsca2_Style::iconFontPath() const
{
    // The widget kit's own icon font sits at ":/fonts/icons".
    return QStringLiteral(":/fonts/vsca2icons");
}

void Vsca2_Style::initColors()
{
    QVector<QColor> &table = colorTable();
    table.clear();
    table.resize(7);
    for (int i = 0; i < 7; ++i) {
        table[i] = vsca2StyleColors[i];
        // arg() replaces only the "%1" inside the pattern, so i = 2 gives the key "%COLOR2%" with
        // the value "#2d2638".
        setStyleSheetValue(QStringLiteral("%COLOR%1%").arg(i), vsca2StyleColors[i].name());
    }
}

QPalette Vsca2_Style::standardPalette() const
{
    QPalette p;
    const QColor dark(5, 4, 7);
    const QColor text(115, 109, 134);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, dark);
        p.setColor(group, QPalette::Window, dark);
        p.setColor(group, QPalette::ToolTipBase, dark);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Highlight, QColor(QStringLiteral("#FFFFFF")));
        // Selected text on the white highlight.
        p.setColor(group, QPalette::HighlightedText, dark);
    }
    // Must follow the loop, which gives all three groups the same WindowText; these two lines then
    // darken it for disabled widgets and inactive windows.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(31, 27, 45));
    p.setColor(QPalette::Inactive, QPalette::WindowText, QColor(31, 27, 45));
    return p;
}

void Vsca2_Style::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element == PE_FrameFocusRect && qstyleoption_cast<const QStyleOptionFocusRect *>(option))
        return;
    // Without an option or a painter the indicator falls through to the base class, since
    // drawIndicator() needs both.
    if ((element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton) && option && painter) {
        drawIndicator(element == PE_IndicatorRadioButton, option->state, option->rect, painter);
        return;
    }
    QKvlStyle::drawPrimitive(element, option, painter, widget);
}

void Vsca2_Style::drawIndicator(bool radio, QStyle::State state, const QRect &rect, QPainter *painter) const
{
    // A frame that shows even unchecked, a mark in the light text colour.
    const bool enabled = state & State_Enabled;
    // Two pixels less than the shorter edge, but at least 6. A 16 by 16 rectangle at the origin
    // gives side 14 and a box from 1.5 to 14.5; the half pixel makes the 1-pixel pen cover whole
    // pixels.
    const int side = qMax(6, qMin(rect.width(), rect.height()) - 2);
    const QRectF box(rect.x() + (rect.width() - side) / 2.0 + 0.5, rect.y() + (rect.height() - side) / 2.0 + 0.5,
                     side - 1, side - 1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(enabled ? color(4) : color(2), 1.0));
    painter->setBrush(color(0));
    if (radio)
        painter->drawEllipse(box);
    else
        painter->drawRoundedRect(box, 1.5, 1.5);
    const QColor mark = enabled ? color(5) : color(3);
    // A radio button has no partly checked mark, so State_NoChange leaves it as an empty ring.
    if (radio && (state & State_On)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(mark);
        painter->drawEllipse(box.adjusted(side * 0.27, side * 0.27, -side * 0.27, -side * 0.27));
    } else if (!radio && (state & State_On)) {
        // The tick's pen grows with the box: side 14 gives 2 pixels, and below 10.5 the width
        // stays at 1.5.
        painter->setPen(QPen(mark, qMax(1.5, side / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        const QPointF points[3] = {box.topLeft() + QPointF(side * 0.22, side * 0.5),
                                   box.topLeft() + QPointF(side * 0.42, side * 0.72),
                                   box.topLeft() + QPointF(side * 0.78, side * 0.28)};
        painter->drawPolyline(points, 3);
    } else if (!radio && (state & State_NoChange)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(mark);
        // The partly checked mark is a flat bar: for side 14 it is 6 wide and about 1.2 high.
        painter->drawRect(box.adjusted(side * 0.25, side * 0.42, -side * 0.25, -side * 0.42));
    }
    painter->restore();
}

void Vsca2_Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                     const QWidget *widget) const
{
    // The base class draws the whole slider first, and the box below is then painted over its
    // handle.
    QKvlStyle::drawComplexControl(control, option, painter, widget);
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_Slider || !slider || !painter || !(slider->subControls & SC_SliderHandle))
        return;
    const bool withValue = widget && widget->property(ValueInHandleProperty).toBool();
    // Kept inside the slider so that its frame shows whole in a slider
    // lower than the handle's thickness.
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget).intersected(slider->rect);
    // Tested after the clipping, so a very low or narrow slider keeps the handle the base class
    // drew.
    if (handle.width() < 16 || handle.height() < 10)
        return;
    // The handle is a box; where nothing beside the slider shows its value,
    // the value is written in it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(color(3), 1.0));
    painter->setBrush(color(0));
    painter->drawRoundedRect(QRectF(handle).adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
    if (!withValue) {
        painter->restore();
        return;
    }
    QFont font = painter->font();
    // Leaves 8 pixels of height around the digits, within 8 to 11: a handle 23 high gets 11, one
    // 17 high gets 9.
    font.setPixelSize(qMax(8, qMin(11, handle.height() - 8)));
    painter->setFont(font);
    painter->setPen((slider->state & State_Enabled) ? color(5) : color(3));
    // This is the slider's value, not its position; with tracking off the two differ during a
    // drag, and the number changes only on release.
    painter->drawText(handle, Qt::AlignCenter, QString::number(slider->sliderValue));
    painter->restore();
}

int Vsca2_Style::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_SliderThickness:
        return 23;
    case PM_SliderLength:
        return 41;
    case PM_SmallIconSize:
        return 16;
    default:
        return QKvlStyle::pixelMetric(metric, option, widget);
    }
}

// The On state matters only in Active mode; elsewhere both states share a colour. icon() bakes
// these colours into its pixmaps, so later changes don't reach icons already built.
QColor Vsca2_Style::iconColor(QIcon::Mode mode, QIcon::State state) const
{
    switch (mode) {
    case QIcon::Disabled:
        return color(2);
    case QIcon::Active:
        return state == QIcon::On ? color(6) : color(3);
    case QIcon::Selected:
        return color(5);
    case QIcon::Normal:
    default:
        return color(3);
    }
}

// The style owns the returned icon, and every code out of range shares the same empty one, so
// callers must copy it and never delete or change it.
QIcon *Vsca2_Style::icon(int glyph)
{
    if (glyph < FirstGlyph || glyph > LastGlyph)
        return &m_emptyIcon;
    // A reference into the table, so the assignment below fills the cache: code 59650 uses slot 2.
    QIcon *&slot = m_icons[glyph - FirstGlyph];
    if (slot)
        return slot;
    slot = new QIcon();
    const QString text = QString(QChar(ushort(glyph)));
    // Renders 8 sizes in 2 states and 4 modes, 64 pixmaps for each glyph, all on its first
    // request.
    for (int size : {16, 24, 32, 48, 64, 80, 96, 128}) {
        QFont *font = iconFont(size);
        for (QIcon::State state : {QIcon::On, QIcon::Off}) {
            for (QIcon::Mode mode : {QIcon::Active, QIcon::Disabled, QIcon::Normal, QIcon::Selected}) {
                QPixmap pixmap(size, size);
                pixmap.fill(Qt::transparent);
                QPainter painter(&pixmap);
                painter.setFont(*font);
                painter.setPen(iconColor(mode, state));
                painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
                // The painter must release the pixmap before addPixmap() takes a copy of it.
                painter.end();
                slot->addPixmap(pixmap, mode, state);
            }
        }
    }
    return slot;
}

QFont *Vsca2_Style::loadTextFont()
{
    // The font is tried once. After a failure each later call returns null without logging again,
    // so callers must check the result.
    if (m_textFont || m_textFontTried)
        return m_textFont;
    m_textFontTried = true;
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/text"));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty()) {
        logMessage(4, 0, "Failed to load the font for the text !");
        return nullptr;
    }
    m_textFont = new QFont(families.first());
    m_textFont->setPixelSize(10);
    m_textFont->setLetterSpacing(QFont::PercentageSpacing, 90);
    return m_textFont;
}

// Repeats only the sheet step of the constructor; initColors() and the palette are not run again
// here.
void Vsca2_Style::reloadStyleSheet()
{
    loadStyleSheet(QStringLiteral(":/style"));
}
