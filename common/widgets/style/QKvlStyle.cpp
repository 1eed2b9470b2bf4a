/*
 * Supplies the look shared by the widgets: scaled sizes, table colours, style-sheet text, fonts,
 * tinted pictures and a few overridden drawing calls. The constructor publishes the object through
 * a static pointer, and the static helpers fall back to neutral results while that is null. Glyph
 * icons run from an id to a resource path, then to a cached untinted image, and get their colour
 * last. Text and values for the style sheet have to be set before install(), which resolves them
 * once and hands the result to the application. The scale factor is read at each call, so pictures
 * and icons made earlier keep their old size.
 */
#include "QKvlStyle.h"

#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionRubberBand>
#include <QSvgRenderer>
#include <QtMath>

#include <cmath>

// Null until a style is constructed and again after the current one is destroyed, so code that
// reads it has to allow for null.
QKvlStyle *QKvlStyle::s_instance = nullptr;

namespace {
// qRound in float form: halves toward plus infinity.
float kvlStyleRound(float v)
{
    // Truncation equals floor for values that are not negative, so adding a half is enough: 2.5
    // gives 3.
    if (v >= 0.0f)
        return float(int(v + 0.5f));
    // int() truncates toward zero, so the value is first moved above zero by a whole number and
    // moved back afterwards. For -1.5, int(v - 1) is -2, the shifted sum is 1.0, and 1 + -2 gives
    // -1; -1.6 gives 0 + -2 = -2.
    return float(int(v - float(int(v - 1)) + 0.5f) + int(v - 1));
}

// Glyph ids of the kit's own pictures; the programs add theirs.
struct KvlStyleGlyphEntry
{
    int id;
    const char *path;
};
// Searched from the top by glyphResource(), so the order is free and the first entry of an id
// wins. The id also decides the icon size through the ranges in glyphIconSize(), so a new entry
// needs an id from the range of its picture size.
const KvlStyleGlyphEntry kvlStyleGlyphs[] = {
    {0, ":/Icons/12_accordionDown"},
    {1, ":/Icons/12_accordionRight"},
    {2, ":/Icons/12_add"},
    {3, ":/Icons/12_addColor"},
    {6, ":/Icons/12_addKeyPoint"},
    {7, ":/Icons/12_removeKeyPoint"},
    {10, ":/Icons/12_arrowDown"},
    {12, ":/Icons/12_arrowRight"},
    {17, ":/Icons/12_bigArrowRight"},
    {25, ":/Icons/12_read"},
    {27, ":/Icons/12_memoryTest"},
    {32, ":/Icons/12_close"},
    {33, ":/Icons/12_checkboxOff"},
    {34, ":/Icons/12_checkboxOn"},
    {48, ":/Icons/12_showBeams"},
    {55, ":/Icons/12_dot"},
    {62, ":/Icons/12_lightsOn"},
    {64, ":/Icons/12_location"},
    {66, ":/Icons/12_grip"},
    {69, ":/Icons/12_removeColor"},
    {72, ":/Icons/12_search"},
    {88, ":/Icons/12_clear"},
    {89, ":/Icons/12_check"},
    {92, ":/Icons/12_updateBeams"},
    {93, ":/Icons/12_writeAll"},
    {95, ":/Icons/12_brush"},
    {96, ":/Icons/12_variables"},
    {102, ":/Icons/12_detach"},
    {104, ":/Icons/12_project"},
    {105, ":/Icons/12_userCloud"},
    {106, ":/Icons/12_cloud"},
    {107, ":/Icons/12_library"},
    {108, ":/Icons/12_import"},
    {109, ":/Icons/12_refresh"},
    {38, ":/Icons/12_copy"},
    {39, ":/Icons/12_unlock"},
    {65, ":/Icons/12_lock"},
    {97, ":/Icons/12_wand"},
    // The stand-alone devices by kind and model family.
    {123, ":/Icons/16_deviceArtNet"},
    {124, ":/Icons/16_deviceTouchController"},
    {125, ":/Icons/16_devicePixel"},
    {126, ":/Icons/16_deviceInterface"},
    {127, ":/Icons/16_deviceNode"},
    {128, ":/Icons/16_deviceWallPanel"},
    {130, ":/Icons/16_deviceTouchPanel"},
    // The palette's relay and DALI tiles and their badges on the plan.
    {177, ":/Icons/16_fx_dali"},
    {212, ":/Icons/16_fx_relay"},
    {213, ":/Icons/16_fx_dmx"},
    {142, ":/Icons/16_swap"},
    {146, ":/Icons/16_next"},
    {148, ":/Icons/16_pause"},
    {149, ":/Icons/16_play"},
    {151, ":/Icons/16_previous"},
    {156, ":/Icons/16_rectangle"},
    // The stand-alone views: the device tree's connection and warning
    // marks, the scene table's and scene tree's scene kinds and endless
    // loop, the rule list's event kinds, the rule and touch-view buttons.
    {5, ":/Icons/12_addMappingTL"},
    {18, ":/Icons/12_blackout"},
    {23, ":/Icons/12_audio"},
    {30, ":/Icons/12_calendarDay"},
    {37, ":/Icons/12_connect"},
    {58, ":/Icons/12_loop"},
    {68, ":/Icons/12_port"},
    {70, ":/Icons/12_scenario"},
    {75, ":/Icons/12_settings"},
    {76, ":/Icons/12_sequence"},
    {85, ":/Icons/12_rename"},
    {86, ":/Icons/12_standBy"},
    {98, ":/Icons/12_warning"},
    {150, ":/Icons/16_resume"},
    {216, ":/Icons/16-stop"},
    {233, ":/Icons/20_viewEditor"},
    {234, ":/Icons/20_viewSimulation"},
    {235, ":/Icons/20_viewStandAlone"},
};
} // namespace

// The style constructed last becomes the instance, even before install() is called on it.
QKvlStyle::QKvlStyle()
    : QProxyStyle()
{
    s_instance = this;
}

// The fonts and the shared glyph pixmap belong to the style, so pointers from iconFont() and
// references from glyphPixmap() end with it. The instance pointer is cleared only if it still
// names this object; an older style destroyed after its successor was built leaves the successor
// in place.
QKvlStyle::~QKvlStyle()
{
    qDeleteAll(m_iconFonts);
    delete m_glyphPixmap;
    // Widgets must never reach a destroyed style.
    if (s_instance == this)
        s_instance = nullptr;
}

float QKvlStyle::scaled(float value, bool round) const
{
    float v = value * m_scaleFactor;
    if (round)
        v = kvlStyleRound(v);
    // The sign of the unscaled value picks the limit, so a small size never vanishes. With a
    // factor of 0.5, 1 becomes 0.5, rounds to 1 and stays 1, while -1 becomes -0.5, rounds to 0
    // and is pulled back to -1.
    if (value < 0.0f)
        return qMin(v, -1.0f);
    return qMax(v, 1.0f);
}

float QKvlStyle::scaledValue(float value, bool round)
{
    if (s_instance)
        return s_instance->scaled(value, round);
    // Same rounding and limits as scaled() with a factor of 1; the two have to stay in step.
    float v = round ? kvlStyleRound(value) : value;
    return value < 0.0f ? qMin(v, -1.0f) : qMax(v, 1.0f);
}

// An index outside the table gives the dark grey of disabled text instead of failing, which also
// covers calls made before the table is filled.
QColor QKvlStyle::color(int index) const
{
    // The base palette: a derived style may build its own palette from
    // color(), and before its table is filled that would never end.
    if (index < 0 || index >= m_colors.size())
        return QKvlStyle::standardPalette().color(QPalette::Disabled, QPalette::Text);
    return m_colors.at(index);
}

// A file that cannot be opened also drops the previous template, and install() then sets no style
// sheet. The variables are kept in either case.
bool QKvlStyle::loadStyleSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_styleSheetTemplate.clear();
        return false;
    }
    m_styleSheetTemplate = QString::fromUtf8(file.readAll());
    return true;
}

void QKvlStyle::setStyleSheetValue(const QString &key, const QString &value)
{
    // An empty key would match between all characters of the template when it is resolved, so it
    // is never stored.
    if (!key.isEmpty())
        m_styleSheetValues.insert(key, value);
}

void QKvlStyle::removeStyleSheetValue(const QString &key)
{
    if (!key.isEmpty())
        m_styleSheetValues.remove(key);
}

QString QKvlStyle::resolvedStyleSheet() const
{
    QString sheet = m_styleSheetTemplate;
    // Each replacement works on the result of the one before, so a value that contains a later key
    // has that key replaced too. The stored template is not changed and can be resolved again with
    // other values.
    for (auto it = m_styleSheetValues.constBegin(); it != m_styleSheetValues.constEnd(); ++it)
        sheet.replace(it.key(), it.value(), Qt::CaseInsensitive);
    // Runs last because keys may themselves contain the sign. A literal percent sign in the
    // template or in a value is lost as well.
    sheet.remove(QLatin1Char('%'));
    return sheet;
}

QString QKvlStyle::iconFontPath() const
{
    return QStringLiteral(":/fonts/icons");
}

QFont QKvlStyle::regularFont() const
{
    return QApplication::font();
}

QFont QKvlStyle::semiBoldFont() const
{
    // Works on a copy, so the application font keeps its own weight.
    QFont font = QApplication::font();
    font.setWeight(QFont::DemiBold);
    return font;
}

// An empty path keeps the current template and only sets the palette. The palette comes from the
// virtual standardPalette(), so a derived style's colours are used.
void QKvlStyle::applyStyleSheetFile(QString path)
{
    if (!path.isEmpty())
        loadStyleSheet(path);
    QApplication::setPalette(standardPalette());
}

// Returns false without changing anything when there is no QApplication (a console program, for
// example) or no style. The main window is unpolished before the switch and polished after it, so
// that polishing sees the new style and sheet.
bool QKvlStyle::install(QKvlStyle *style, QWidget *mainWindow)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || !style)
        return false;
    if (mainWindow)
        style->unpolish(mainWindow);
    // The application takes ownership of the style here, so the caller must not delete it
    // afterwards.
    QApplication::setStyle(style);
    // With an empty template the application's present style sheet stays as it is.
    if (!style->m_styleSheetTemplate.isEmpty())
        qApp->setStyleSheet(style->resolvedStyleSheet());
    if (mainWindow)
        style->polish(mainWindow);
    return true;
}

// Draws an SVG in device pixels and returns a null pixmap when it cannot be read. A size without a
// positive width and height means the picture's own size times the scale factor; otherwise the
// picture is fitted into the size with its proportions kept, so 24x12 in 48x48 gives 48x24. An
// invalid colour leaves the picture's own colours.
QPixmap QKvlStyle::svgPixmap(const QString &path, const QColor &color, const QSize &size, float ratio) const
{
    // No picture named: nothing to open (the renderer would log the empty
    // name as a missing file).
    if (path.isEmpty())
        return QPixmap();
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QPixmap();
    QSize logical;
    const QSize def = renderer.defaultSize();
    if (size.width() <= 0 || size.height() <= 0)
        logical = QSize(qFloor(double(def.width()) * m_scaleFactor + 0.5),
                        qFloor(double(def.height()) * m_scaleFactor + 0.5));
    else
        logical = def.scaled(size, Qt::KeepAspectRatio);
    // A ratio of 0 stands for the application's device pixel ratio.
    if (ratio == 0.0f)
        ratio = float(qApp ? qApp->devicePixelRatio() : 1.0);
    // The pixmap holds device pixels: a 12x12 picture at scale factor 1.5 is 18x18 logically and
    // 36x36 here with a ratio of 2.
    QPixmap pixmap(qFloor(logical.width() * ratio + 0.5), qFloor(logical.height() * ratio + 0.5));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(pixmap.rect()));
    if (color.isValid()) {
        // SourceIn keeps the alpha of what is already drawn and takes the colour from the fill, so
        // the shape and its smooth edges survive.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
    }
    painter.end();
    // Set only after drawing. Set earlier, it would make the painter work in logical units, and
    // the rectangle of device pixels would overshoot the pixmap.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QSize QKvlStyle::svgSize(const QString &path) const
{
    QSvgRenderer renderer(path);
    const QSize def = renderer.defaultSize();
    return QSize(int(scaled(def.width())), int(scaled(def.height())));
}

QIcon QKvlStyle::svgIcon(const QString &path, const QColor &offColor, const QColor &onColor, const QSize &size) const
{
    QIcon result;
    result.addPixmap(svgPixmap(path, offColor, size, 0.0f), QIcon::Normal, QIcon::Off);
    // Without a valid on colour no On picture is added, and QIcon uses the Off picture for both
    // states.
    if (onColor.isValid())
        result.addPixmap(svgPixmap(path, onColor, size, 0.0f), QIcon::Normal, QIcon::On);
    return result;
}

QString QKvlStyle::registerIconFont(const QString &path, QString *error)
{
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        if (error)
            *error = QStringLiteral("Failed to load the icons font %1 !").arg(path);
        return QString();
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A file can register and still offer no usable family name; that counts as a failure too. Of
    // several families the first is used.
    if (families.isEmpty() || families.first().isEmpty()) {
        if (error)
            *error = QStringLiteral("Failed to load the icons font %1 !").arg(path);
        return QString();
    }
    return families.first();
}

// The returned font stays owned by the style and is shared by all callers of that size, so a
// change made through the pointer reaches all of them. The font file is registered again for each
// new size.
QFont *QKvlStyle::iconFont(int pixelSize)
{
    auto it = m_iconFonts.constFind(pixelSize);
    if (it != m_iconFonts.constEnd())
        return it.value();
    const QString path = iconFontPath();
    QString error;
    const QString family = registerIconFont(path, &error);
    if (family.isEmpty())
        qFatal("Failed to load the icons font %s !", path.toLocal8Bit().constData());
    auto *font = new QFont(family);
    font->setPixelSize(pixelSize);
    font->setStyleStrategy(QFont::PreferAntialias);
    m_iconFonts.insert(pixelSize, font);
    return font;
}

// Resizes the one shared pixmap, clears it and draws the character centred, with the height as the
// font's pixel size. A caller that wants to keep the picture has to copy the QPixmap before the
// next call.
const QPixmap &QKvlStyle::glyphPixmap(ushort glyph, const QSize &size, const QColor &color)
{
    if (!m_glyphPixmap)
        m_glyphPixmap = new QPixmap(size);
    *m_glyphPixmap = m_glyphPixmap->scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QString text = QString(QChar(glyph));
    QFont *font = iconFont(size.height());
    // Needed on each call: the pixmap still holds the previous glyph, or undefined pixels when it
    // is new.
    m_glyphPixmap->fill(Qt::transparent);
    QPainter painter(m_glyphPixmap);
    painter.setFont(*font);
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size.width(), size.height()), Qt::AlignCenter, text);
    return *m_glyphPixmap;
}

const QPixmap &QKvlStyle::staticGlyphPixmap(ushort glyph, const QSize &size, const QColor &color)
{
    if (!s_instance) {
        // The function returns a reference, so the empty result has to be an object that outlives
        // the call.
        static const QPixmap none;
        return none;
    }
    return s_instance->glyphPixmap(glyph, size, color);
}

// Each call creates a new style object, which the caller owns.
QStyle *QKvlStyle::createWindowsStyle()
{
    return QStyleFactory::create(QStringLiteral("windows"));
}

QString QKvlStyle::glyphResource(int glyph) const
{
    for (const KvlStyleGlyphEntry &e : kvlStyleGlyphs)
        if (e.id == glyph)
            return QString::fromLatin1(e.path);
    return QString();
}

// The size follows from the id alone, whether or not it has a picture: up to 110 gives 12, 111 to
// 227 gives 16, 228 to 235 gives 20 and the rest 30, all scaled. Id 150 at scale factor 1.5 gives
// 24; -1 falls into the first range.
int QKvlStyle::glyphIconSize(int glyph) const
{
    if (glyph <= 110)
        return int(scaled(12));
    if (glyph <= 227)
        return int(scaled(16));
    if (glyph <= 235)
        return int(scaled(20));
    return int(scaled(30));
}

// Looks up the untinted image, draws and stores it on a miss, then tints a copy. The side is four
// times the icon size, which leaves pixels to spare on dense displays: id 150 at scale factor 1
// gives 64x64. An id without a path gives a transparent image that is not cached.
QImage QKvlStyle::iconImage(int glyph, const QColor &color) const
{
    const int side = glyphIconSize(glyph) * 4;
    const QString path = glyphResource(glyph);
    QImage image;
    if (!path.isEmpty()) {
        // The lock covers only the lookup and, further down, the insertion, not the drawing. Two
        // threads may therefore draw the same glyph at once; both images are equal and the later
        // one stays in the cache.
        QMutexLocker lock(&m_glyphImagesLock);
        image = m_glyphImages.value(qMakePair(path, side));
    }
    if (image.isNull()) {
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (path.isEmpty())
            return image;
        QSvgRenderer renderer(path);
        if (renderer.isValid()) {
            renderer.setAspectRatioMode(Qt::KeepAspectRatio);
            QPainter painter(&image);
            renderer.render(&painter, QRectF(image.rect()));
        }
        QMutexLocker lock(&m_glyphImagesLock);
        // Stored before tinting, so one entry serves every colour. An SVG that cannot be read is
        // stored as a transparent image and is not tried again for that side.
        m_glyphImages.insert(qMakePair(path, side), image);
    }
    if (color.isValid())
        image = tintImage(image, color);
    return image;
}

double QKvlStyle::contrastRatio(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &colour) {
        // Turns an sRGB component from 0 to 1 into linear light, which the weighted sum needs.
        auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21. Alpha plays no part.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The fallback is the better of two fixed colours and may still lie below the ratio asked for. On
// a (128, 128, 128) fill the dark colour reaches about 4.8 and white about 3.9, so dark is
// returned; a tie also goes to dark.
QColor QKvlStyle::readableTextColor(const QColor &fill, const QColor &preferred, double ratio)
{
    if (contrastRatio(preferred, fill) >= ratio)
        return preferred;
    const QColor dark(17, 17, 17);
    const QColor light(Qt::white);
    return contrastRatio(dark, fill) >= contrastRatio(light, fill) ? dark : light;
}

// The image is taken by value and detaches when painted on, so the caller's image, such as a
// cached glyph, keeps its colours. The alpha of a translucent colour is multiplied into the shape.
QImage QKvlStyle::tintImage(QImage image, const QColor &color)
{
    if (image.isNull())
        return image;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

QPixmap QKvlStyle::transparentIconPixmap() const
{
    const int side = int(scaled(12));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Puts one picture per state into the icon, coloured from the table entries named by index. The
// colours are fixed when the icon is made, so a change of the colour table needs new icons. The
// selected flag changes only the Normal/On picture.
QIcon QKvlStyle::icon(int glyph, bool selected) const
{
    QIcon result;
    // The id -1 asks for an empty icon: it is not null and still has a pixmap of the small icon
    // size.
    if (glyph == -1) {
        const QPixmap empty = transparentIconPixmap();
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            result.addPixmap(empty, mode, QIcon::Off);
        result.addPixmap(empty, QIcon::Selected, QIcon::On);
        result.addPixmap(empty, QIcon::Normal, QIcon::On);
        return result;
    }
    auto pix = [&](int colorIndex) { return QPixmap::fromImage(iconImage(glyph, color(colorIndex))); };
    result.addPixmap(pix(43), QIcon::Normal, QIcon::Off);
    result.addPixmap(pix(47), QIcon::Disabled, QIcon::Off);
    result.addPixmap(pix(44), QIcon::Active, QIcon::Off);
    result.addPixmap(pix(44), QIcon::Selected, QIcon::Off);
    result.addPixmap(pix(45), QIcon::Selected, QIcon::On);
    result.addPixmap(pix(selected ? 48 : 46), QIcon::Normal, QIcon::On);
    return result;
}

// The Off states show the unchecked glyph and the On states the checked one. Either may be -1,
// which leaves that side transparent.
QIcon QKvlStyle::toggleIcon(int uncheckedGlyph, int checkedGlyph, bool selected) const
{
    QIcon result;
    auto pix = [&](int glyph, int colorIndex) {
        if (glyph == -1)
            return transparentIconPixmap();
        return QPixmap::fromImage(iconImage(glyph, color(colorIndex)));
    };
    result.addPixmap(pix(uncheckedGlyph, 43), QIcon::Normal, QIcon::Off);
    result.addPixmap(pix(uncheckedGlyph, 47), QIcon::Disabled, QIcon::Off);
    result.addPixmap(pix(uncheckedGlyph, 44), QIcon::Selected, QIcon::Off);
    result.addPixmap(pix(checkedGlyph, 44), QIcon::Active, QIcon::On);
    result.addPixmap(pix(checkedGlyph, selected ? 48 : 46), QIcon::Normal, QIcon::On);
    return result;
}

// Only one picture is given, so QIcon derives the other states, such as disabled, from it.
QIcon QKvlStyle::tintedIcon(int glyph, const QColor &color) const
{
    return QIcon(QPixmap::fromImage(iconImage(glyph, color)));
}

QPixmap QKvlStyle::iconPixmap(int glyph, const QColor &color, const QSize &size, float ratio) const
{
    const QString path = glyphResource(glyph);
    if (!path.isEmpty())
        return svgPixmap(path, color, size, ratio);
    // A glyph without a picture: transparent, of the size asked for.
    if (ratio == 0.0f)
        ratio = float(qApp ? qApp->devicePixelRatio() : 1.0);
    // Without a usable size the id's own icon size is taken, so an unknown glyph still fills a
    // place in a layout: 12x12 for a low id at scale factor 1.
    const QSize logical = size.isValid() && !size.isEmpty() ? size : QSize(glyphIconSize(glyph), glyphIconSize(glyph));
    QPixmap pixmap(qFloor(logical.width() * ratio + 0.5), qFloor(logical.height() * ratio + 0.5));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Setting a role without a group sets it for all groups, so the Disabled and Inactive text colours
// have to come after the general one. color() relies on the disabled text colour set here.
QPalette QKvlStyle::standardPalette() const
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 0, 0, 0));
    palette.setColor(QPalette::Base, QColor(0, 0, 0, 255));
    palette.setColor(QPalette::Text, QColor(255, 255, 255, 255));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(60, 60, 60, 255));
    palette.setColor(QPalette::Disabled, QPalette::Light, QColor(0, 0, 0, 0));
    palette.setColor(QPalette::Inactive, QPalette::Text, QColor(60, 60, 60, 255));
    palette.setColor(QPalette::Highlight, QColor(75, 75, 75, 255));
    return palette;
}

void QKvlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    if (element == PE_IndicatorItemViewItemDrop) {
        // isNull() is true only when width and height are both 0. The line between two items has a
        // height of 0 but a width, so it is still drawn.
        if (!option || option->rect.isNull())
            return;
        painter->setPen(QPen(Qt::white, 1));
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void QKvlStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    if (element == CE_RubberBand) {
        const auto *band = qstyleoption_cast<const QStyleOptionRubberBand *>(option);
        if (!band)
            return;
        painter->save();
        const QColor highlight = option->palette.color(QPalette::Active, QPalette::Highlight);
        painter->setPen(highlight.darker(120));
        // Half of each component plus 110 gives a lighter fill: the 75 of standardPalette()
        // becomes 37 + 110 = 147. A band that is its own window is opaque, and one inside a widget
        // is see-through.
        QColor fill(qMin(255, highlight.red() / 2 + 110), qMin(255, highlight.green() / 2 + 110),
                    qMin(255, highlight.blue() / 2 + 110), (widget && widget->isWindow()) ? 255 : 100);
        painter->setBrush(QBrush(fill, Qt::SolidPattern));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so the
        // rectangle is made smaller to stay inside the band.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int QKvlStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_RubberBand_Mask: {
        const auto *band = qstyleoption_cast<const QStyleOptionRubberBand *>(option);
        if (!band)
            return 0;
        // The mask is the whole rectangle, so the filled inside of the band shows and not just its
        // frame.
        if (auto *mask = qstyleoption_cast<QStyleHintReturnMask *>(returnData))
            mask->region = option->rect;
        return 1;
    }
    case SH_Slider_AbsoluteSetButtons:
        // The value is a set of mouse buttons; 1 is the left button, which makes a click on the
        // groove move the slider straight there.
        return 1;
    case SH_DialogButtonLayout:
        // 1 is QDialogButtonBox::MacLayout, so dialog buttons have that order on every platform.
        return 1;
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_Menu_AllowActiveAndDisabled:
        // A switched-off entry does not light under the pointer or the keys.
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QPixmap QKvlStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const
{
    QString path;
    switch (pixmap) {
    case SP_TitleBarMinButton:
        path = QStringLiteral(":/MainWindow/minimize32");
        break;
    case SP_TitleBarMaxButton:
        path = QStringLiteral(":/MainWindow/maximize32");
        break;
    case SP_TitleBarCloseButton:
        path = QStringLiteral(":/MainWindow/close32");
        break;
    case SP_TitleBarNormalButton:
        path = QStringLiteral(":/MainWindow/restore32");
        break;
    default:
        return QProxyStyle::standardPixmap(pixmap, option, widget);
    }
    QPixmap result(path);
    // A missing resource gives a null pixmap and no fallback to the base style.
    if (result.isNull())
        return result;
    // The mask has to be taken before the fill wipes out the picture. Fully transparent pixels
    // stay transparent and all others get the palette's text colour; the mask has one bit, so
    // half-transparent edges become solid.
    const QBitmap mask = result.createMaskFromColor(QColor(0, 0, 0, 0), Qt::MaskInColor);
    result.fill(standardPalette().color(QPalette::Active, QPalette::WindowText));
    result.setMask(mask);
    return result;
}

QIcon QKvlStyle::standardIcon(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const
{
    switch (pixmap) {
    case SP_TitleBarNormalButton:
    case SP_TitleBarCloseButton:
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
        break;
    default:
        return QProxyStyle::standardIcon(pixmap, option, widget);
    }
    // The base style draws these from its own picture files, whatever the
    // widget; only the direction picks another picture. It takes the
    // direction from the option, or from the application without one.
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    // The key leaves out the widget and the rest of the option, so only pictures that depend on
    // neither may be added to the cases above.
    const QPair<int, bool> key(int(pixmap), rightToLeft);
    auto it = m_standardIcons.constFind(key);
    if (it != m_standardIcons.constEnd())
        return it.value();
    const QIcon icon = QProxyStyle::standardIcon(pixmap, option, widget);
    m_standardIcons.insert(key, icon);
    return icon;
}

// The factor has to keep each component within 0 to 255, as QColor is invalid outside that range.
// The alpha of the input is dropped: 75 times 1.5 gives 112.
QColor operator*(const QColor &color, double factor)
{
    return QColor(int(color.red() * factor), int(color.green() * factor), int(color.blue() * factor), 255);
}

// Sums above 255 give an invalid colour, so 200 + 100 in one component is already too much;
// callers have to pass colours that leave room.
QColor operator+(const QColor &a, const QColor &b)
{
    return QColor(a.red() + b.red(), a.green() + b.green(), a.blue() + b.blue(), 255);
}
