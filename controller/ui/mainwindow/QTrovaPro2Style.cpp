/*
 * Turns the light or dark choice into the application's look. The constructor reads the mode once.
 * setUp() then loads the resources and fonts, fills a numbered colour table and derives both the
 * palette and the style-sheet variables from it, so the table must be filled before either. The
 * drawing code takes its arrow colour from the same table at paint time. Primitives other than the
 * branches of the two registered trees go on to the parent style.
 */
#include "QTrovaPro2Style.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QSettings>

#include "QKvlWidgetHost.h"
#include "WidgetKit.h"

// Stays a free function outside any namespace or class, because Q_INIT_RESOURCE declares an
// external function and does not work inside a namespace.
static void trovaPro2StyleInitResources()
{
    Q_INIT_RESOURCE(mainwindow);
}

QTrovaPro2Style::QTrovaPro2Style()
{
    auto settings = QKvlWidgetHost::instance()->settings();
    // Without a stored value the mode is 0, and any number but 1 means light. m_dark is not
    // written again, so a changed setting takes effect with the next style object.
    m_dark = settings->value(QStringLiteral("StyleMode"), 0).toInt() == 1;
    setBaseStyle(QKvlStyle::createWindowsStyle());
}

QTrovaPro2Style::~QTrovaPro2Style() = default;

void QTrovaPro2Style::setUp()
{
    // Both resource sets come first: the font and template paths below start with ":/" and are
    // looked up in them.
    initWidgetKitResources();
    trovaPro2StyleInitResources();
    // Returns the family name found in the font file, which need not resemble the path.
    // addApplicationFont() gives -1 on failure; the list is then empty, a warning is written and
    // the result is an empty string.
    auto familyOf = [](const QString &path) {
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty())
            qWarning("QTrovaPro2Style::setUp() cannot load the font %s", qPrintable(path));
        return families.value(0);
    };
    const QString regular = familyOf(QStringLiteral(":/Fonts/OpenSans_Regular"));
    const QString semiBold = familyOf(QStringLiteral(":/Fonts/OpenSans_SemiBold"));
    // The touch designer's fonts, when the program carries them.
    for (const QString &path : {QStringLiteral(":/Fonts/Poppins_Regular"), QStringLiteral(":/Fonts/Poppins_SemiBold")}) {
        if (QFile::exists(path))
            familyOf(path);
    }
    m_regularFont = QFont(regular);
    // setPixelSize() takes whole pixels, so the fraction is cut: a scaled value of 12.5 gives 12.
    m_regularFont.setPixelSize(int(scaled(10)));
    m_regularFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.025);
    // Lets Qt skip shaping, kerning included, for scripts that can do without it.
    m_regularFont.setStyleStrategy(QFont::PreferNoShaping);
    m_semiBoldFont = QFont(semiBold);
    m_semiBoldFont.setWeight(QFont::DemiBold);
    m_semiBoldFont.setPixelSize(int(scaled(10)));
    m_semiBoldFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.025);
    initColors();
    loadStyleSheet(QStringLiteral(":/Resources/style.css"));
    // The palette needs a QApplication. With a plain QCoreApplication, or none, the cast gives
    // null and this step is skipped.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setPalette(standardPalette());
    setStyleSheetVariables();
}

// Fills the table that color() indexes. Entries copied from others take the value at that moment,
// so a source must be set before its copies, and changing it afterwards does not reach them.
// Entries 52, 60, 76 to 80 and 92 get no colour here and stay invalid.
void QTrovaPro2Style::initColors()
{
    QVector<QColor> &c = colorTable();
    // Gives the table its full size before the indexed writes below, and clears what an earlier
    // call left.
    c.fill(QColor(), kColorCount);
    auto pick = [this](const char *light, const char *dark) {
        return QColor(QString::fromLatin1(m_dark ? dark : light));
    };
    c[0] = pick("#FFFFFF", "#333333");
    c[1] = pick("#CCCCCC", "#1A1A1A");
    c[2] = c[1];
    c[3] = QColor(QStringLiteral("#0980FD"));
    c[4] = pick("#B9B9B9", "#3C3C3C");
    c[5] = pick("#F1F1F1", "#222222");
    c[6] = c[0];
    c[7] = c[0];
    c[8] = pick("#666666", "#A5A5A5");
    c[9] = QColor(QStringLiteral("#FFFFFF"));
    c[10] = pick("#A5A5A5", "#747474");
    c[11] = pick("#3A3A3A", "#FFFFFF");
    c[12] = pick("#F5F5F5", "#1A1A1A");
    for (int i = 13; i <= 15; ++i)
        c[i] = c[0];
    for (int i = 16; i <= 19; ++i)
        c[i] = c[1];
    c[20] = c[8];
    c[21] = c[9];
    c[22] = c[11];
    c[23] = c[10];
    c[24] = c[1];
    c[25] = pick("#CCCCCC", "#3C3C3C");
    for (int i = 26; i <= 28; ++i)
        c[i] = QColor(QStringLiteral("#666666"));
    c[29] = c[10];
    c[30] = c[8];
    c[31] = c[9];
    c[32] = c[11];
    c[33] = c[11];
    c[34] = c[8];
    c[35] = c[9];
    c[36] = pick("#E1E1E1", "#3C3C3C");
    c[37] = pick("#FFFFFF", "#1A1A1A");
    for (int i = 38; i <= 42; ++i)
        c[i] = QColor(Qt::transparent);
    c[43] = c[8];
    c[44] = c[11];
    c[45] = c[9];
    c[46] = c[11];
    c[47] = c[8];
    c[48] = c[3];
    c[49] = pick("#F1F1F1", "#222222");
    c[50] = pick("#E1E1E1", "#191818");
    c[51] = c[50];
    for (int i = 53; i <= 56; ++i)
        c[i] = c[1];
    c[57] = c[8];
    c[58] = c[8];
    c[59] = c[11];
    c[61] = c[3];
    c[62] = c[9];
    c[63] = c[10];
    c[64] = c[0];
    c[65] = c[1];
    c[66] = pick("#CCCCCC", "#333333");
    c[67] = pick("#E1E1E1", "#1A1A1A");
    c[68] = pick("#666666", "#747474");
    c[69] = c[10];
    c[70] = c[67];
    c[71] = c[0];
    c[72] = c[3];
    c[73] = c[9];
    c[74] = c[0];
    c[75] = c[0];
    c[81] = pick("#E1E1E1", "#1A1A1A");
    c[82] = c[10];
    // A factor of 105 means 5 percent brighter: in light mode grey 204 becomes about 214.
    c[83] = c[1].lighter(105);
    c[84] = c[8];
    c[85] = c[3];
    c[86] = pick("#666666", "#222222");
    c[87] = c[11];
    c[88] = c[1];
    c[89] = pick("#F1F1F1", "#222222");
    c[90] = QColor(QStringLiteral("#B8E654"));
    // The fourth number is the alpha, 100 of 255, so what lies beneath shows through.
    c[91] = QColor(202, 225, 152, 100);
}

QPalette QTrovaPro2Style::standardPalette() const
{
    QPalette palette = QKvlStyle::standardPalette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::ToolTipBase})
        palette.setColor(role, color(0));
    palette.setColor(QPalette::ToolTipText, color(8));
    palette.setColor(QPalette::WindowText, color(8));
    // Must follow the general WindowText line: setColor() without a group writes all groups and
    // would overwrite the disabled colour.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, color(10));
    palette.setColor(QPalette::Highlight, color(3));
    return palette;
}

void QTrovaPro2Style::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    // The null test on widget comes before the comparison because a tree that is unset or already
    // destroyed also reads as null, and a null widget would match it.
    if (element != PE_IndicatorBranch || !option || !widget
        || (widget != m_deviceTree.data() && widget != m_sceneTree.data())) {
        QKvlStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Called by name, so the style needs no knowledge of the tree classes; the method must be a
    // slot or Q_INVOKABLE with exactly these argument types. The direct call finishes while
    // painter and option are still valid, and puts the tree's own drawing beneath the arrow.
    QMetaObject::invokeMethod(const_cast<QWidget *>(widget), "drawTreeBranch", Qt::DirectConnection,
                              Q_ARG(QPainter *, painter), Q_ARG(const QStyleOption *, option));
    if (!(option->state & State_Children))
        return;
    // A small arrow: down when open, right when closed.
    const QRectF r = option->rect;
    // The arrow is never larger than its rectangle. With a side of 8 the open arrow is 8 wide and
    // 4 high, its points at (-4, -2), (4, -2) and (0, 2) from the centre; the closed one is the
    // same shape turned.
    const qreal side = qMin<qreal>(scaled(8), qMin(r.width(), r.height()));
    const QPointF c = r.center();
    QPainterPath arrow;
    if (option->state & State_Open) {
        arrow.moveTo(c.x() - side / 2, c.y() - side / 4);
        arrow.lineTo(c.x() + side / 2, c.y() - side / 4);
        arrow.lineTo(c.x(), c.y() + side / 4);
    } else {
        arrow.moveTo(c.x() - side / 4, c.y() - side / 2);
        arrow.lineTo(c.x() + side / 4, c.y());
        arrow.lineTo(c.x() - side / 4, c.y() + side / 2);
    }
    arrow.closeSubpath();
    // The view goes on drawing with this painter, so pen, brush and antialiasing are put back
    // afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color(8));
    painter->drawPath(arrow);
    painter->restore();
}

int QTrovaPro2Style::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                               QStyleHintReturn *returnData) const
{
    // 1 is Qt::AlignLeft.
    if (hint == SH_TabBar_Alignment)
        return 1;
    // Alt alone gives the keyboard to the menu bar.
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    // Menus follow the kit: a switched-off entry never lights.
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return QKvlStyle::styleHint(hint, option, widget, returnData);
    // Names QProxyStyle on purpose of effect: hints not listed above bypass QKvlStyle::styleHint()
    // and come from the base style. A hint that should follow QKvlStyle needs its own case.
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// Gives each placeholder of the template its value. The closing % is part of the key, so that
// %BACK% is not found at the start of %BACKTAB%, nor %SIZE1% at the start of %SIZE10%.
void QTrovaPro2Style::setStyleSheetVariables()
{
    const struct
    {
        const char *key;
        int index;
    } variables[] = {
        {"%TEXT%", 8}, {"%TEXT_OVER%", 9}, {"%TEXT_SELECT%", 11}, {"%TEXT_SELECT_BACK%", 8},
        {"%TEXT_DISABLED%", 10}, {"%BACK%", 0}, {"%BORDER%", 1}, {"%BACKTAB%", 36}, {"%BACKTABSEL%", 37},
        {"%BACKTOOLBAR%", 5}, {"%BACKDOCKTOOLBAR%", 6}, {"%BACKTITLEBAR%", 7}, {"%HIGHLIGHT%", 3},
        {"%SEPARATOR%", 2}, {"%BACKLISTITEM%", 49}, {"%BACKLISTITEM_CHECKED%", 51}, {"%BACKBUTTON%", 25},
        {"%BACKBUTTONOVER%", 26}, {"%BACKBUTTONDISABLED%", 29}, {"%BACKSUB%", 12}, {"%SCROLLBAR_DEFAULT%", 66},
        {"%SCROLLBAR_OVER%", 68}, {"%DISABLED%", 4}, {"%BACK_SELECT%", 51},
    };
    // name() writes #RRGGBB and drops the alpha, so translucent or transparent entries do not suit
    // this list; none of the indexes above is one.
    for (const auto &v : variables)
        setStyleSheetValue(QString::fromLatin1(v.key), color(v.index).name());
    // For n = 12 the key is %SIZE12%, and a scaled value of 13.5 gives "13px".
    for (int n = 1; n <= 80; ++n)
        setStyleSheetValue(QStringLiteral("%SIZE%1%").arg(n), QStringLiteral("%1px").arg(int(scaled(n))));
}
