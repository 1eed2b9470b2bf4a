#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QPixmap>
#include <QProxyStyle>
#include <QString>
#include <QVector>

// Base of each program's application style. One exists per process and every
// widget reaches it through instance(): the display scale factor (scaled()),
// the colour table (color()), the style-sheet template with its variables
// (install()), the icon font and SVG rendering, the glyph icons and the
// title-bar pixmaps of the frameless windows.
class QKvlStyle : public QProxyStyle
{
    Q_OBJECT
public:
    QKvlStyle();
    ~QKvlStyle() override;

    static QKvlStyle *instance() { return s_instance; }

    void setScaleFactor(float factor) { m_scaleFactor = factor; }
    float scaleFactor() const { return m_scaleFactor; }
    // value x factor; with rounding halves go toward plus infinity. The result
    // never lies strictly between -1 and 1 (a scaled 0 is 1).
    float scaled(float value, bool round = true) const;
    // scaled() on the instance, or the value itself rounded the same way when
    // no style exists.
    static float scaledValue(float value, bool round = true);

    QColor color(int index) const;
    int colorCount() const { return m_colors.size(); }

    void setStyleSheetTemplate(const QString &text) { m_styleSheetTemplate = text; }
    QString styleSheetTemplate() const { return m_styleSheetTemplate; }
    bool loadStyleSheet(const QString &path);
    void setStyleSheetValue(const QString &key, const QString &value);
    void removeStyleSheetValue(const QString &key);
    void clearStyleSheetValues() { m_styleSheetValues.clear(); }
    QMap<QString, QString> styleSheetValues() const { return m_styleSheetValues; }
    // The template with every variable replaced (case-insensitive, keys in
    // ascending order) and every remaining '%' removed.
    QString resolvedStyleSheet() const;

    virtual QString iconFontPath() const;
    // The application's text fonts; the application font (at semi-bold
    // weight) in this base.
    virtual QFont regularFont() const;
    virtual QFont semiBoldFont() const;
    virtual void initColors() = 0;
    virtual void applyStyleSheetFile(QString path);

    static bool install(QKvlStyle *style, QWidget *mainWindow);

    QPixmap svgPixmap(const QString &path, const QColor &color, const QSize &size, float ratio) const;
    QSize svgSize(const QString &path) const;
    QIcon svgIcon(const QString &path, const QColor &offColor, const QColor &onColor, const QSize &size) const;

    // Icon font of that pixel size, loaded on first use and kept; a missing
    // icon font stops the program with a message naming the resource.
    QFont *iconFont(int pixelSize);
    // One glyph of the icon font drawn into a pixmap shared by all calls; the
    // reference stays valid until the next call.
    const QPixmap &glyphPixmap(ushort glyph, const QSize &size, const QColor &color);
    static const QPixmap &staticGlyphPixmap(ushort glyph, const QSize &size, const QColor &color);
    // Family of the font file at path, or an empty text with the reason in
    // error when it cannot be registered.
    static QString registerIconFont(const QString &path, QString *error);

    static QStyle *createWindowsStyle();

    // Glyph icons. A glyph id names an SVG resource (glyphResource); an id
    // without an entry gives a transparent picture.
    virtual QString glyphResource(int glyph) const;
    int glyphIconSize(int glyph) const;
    QImage iconImage(int glyph, const QColor &color) const;
    static QImage tintImage(QImage image, const QColor &color);
    // The contrast ratio of two colours (relative luminances, 1 to 21).
    static double contrastRatio(const QColor &a, const QColor &b);
    // The preferred text colour when it has the ratio on the fill, else
    // near-black or white, whichever reads better.
    static QColor readableTextColor(const QColor &fill, const QColor &preferred, double ratio);
    QIcon icon(int glyph, bool selected) const;
    QIcon toggleIcon(int uncheckedGlyph, int checkedGlyph, bool selected) const;
    QIcon tintedIcon(int glyph, const QColor &color) const;
    QPixmap iconPixmap(int glyph, const QColor &color, const QSize &size, float ratio) const;

    QPalette standardPalette() const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;
    // The base style's icons, the dock and tool bar buttons' read once per
    // direction and then shared: every dock widget asks for them whenever
    // its style changes, and the base style reads their picture files anew
    // each time.
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

protected:
    QVector<QColor> &colorTable() { return m_colors; }
    QPixmap transparentIconPixmap() const;

private:
    QMap<int, QFont *> m_iconFonts;
    QMap<QString, QString> m_styleSheetValues;
    QVector<QColor> m_colors;
    float m_scaleFactor = 1.0f;
    QString m_styleSheetTemplate;
    QPixmap *m_glyphPixmap = nullptr;
    // Glyphs drawn from their SVG, not tinted yet, by resource and side: an
    // icon asks for its glyph in up to six colours, and many widgets ask for
    // the same glyphs.
    mutable QHash<QPair<QString, int>, QImage> m_glyphImages;
    mutable QMutex m_glyphImagesLock;
    // Shared base style icons by picture and direction (GUI thread).
    mutable QHash<QPair<int, bool>, QIcon> m_standardIcons;

    static QKvlStyle *s_instance;
};

// Colour arithmetic of the style: per-component products truncated and sums
// not clamped, alpha 255.
QColor operator*(const QColor &color, double factor);
QColor operator+(const QColor &a, const QColor &b);
