/*
 * Checks the controller's style by its colour table, its style sheet and single pixels of grabbed
 * windows. initTestCase installs one style for the whole process, and most later tests read it
 * through m_style or see it in the widgets they draw. Settings come from m_host, which keeps them
 * in a temporary folder, so a value written there reaches a style built afterwards. The picture
 * tests save each window's image before comparing its pixels, which leaves the picture on disk to
 * look at when a colour check fails.
 */
#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "QBorderlessMessageBox.h"
#include "QDialogBorderless.h"
#include "QGlobalIni.h"
#include "QKvlComboBox.h"
#include "QTrovaPro2Style.h"
#include "QTrovaPro2WidgetHost.h"

namespace {
class TrovaStyleTestHost : public QTrovaPro2WidgetHost
{
public:
    // Each call opens a new QSettings on the same file and hands it to the caller. Values pass
    // from one call to the next through the file, so an object must be destroyed or synced before
    // its changes can be relied on elsewhere.
    std::unique_ptr<QSettings> settings() const override
    {
        return std::make_unique<QSettings>(dir.filePath(QStringLiteral("_global.ini")), QSettings::IniFormat);
    }
    QTemporaryDir dir;
};

// Where the pictures of the styled windows are written (the build folder).
QString trovaStyleShotPath(const QString &name)
{
    // TEST_BINARY_DIR has to be defined by the build as a string literal, since QStringLiteral
    // accepts nothing else.
    return QDir(QStringLiteral(TEST_BINARY_DIR)).filePath(name);
}
} // namespace

// Qt Test runs the slots in the order they are declared here, not in the order of the definitions
// below, so moving a declaration changes what a test finds already set up.
class tst_QTrovaPro2Style : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void colorTable_data();
    void colorTable();
    void styleSheetVariables();
    void styledDialogPicture();
    void styledMessageBoxPicture();
    void disabledMenuEntryLooksDisabled();
    void kitSettingsAreTheGlobalSettings();
    // Last: it builds a second style, which becomes the process's style.
    void darkMode();

private:
    TrovaStyleTestHost m_host;
    // Not deleted by the test: QApplication::setStyle takes ownership.
    QTrovaPro2Style *m_style = nullptr;
};

// What the widget kit stores (colour favourites, dialog choices) goes to the
// controller's one global settings file, not to a file of its own.
void tst_QTrovaPro2Style::kitSettingsAreTheGlobalSettings()
{
    // The path is shared by the whole process, so it is kept here and put back at the end.
    const QString previous = QGlobalIni::filePath();
    QTemporaryDir dir;
    QGlobalIni::setFilePath(dir.filePath(QStringLiteral("global.ini")));
    QTrovaPro2WidgetHost host;
    {
        // The inner block destroys this object before the global settings are opened; a QSettings
        // writes its pending changes to the file when it is destroyed.
        std::unique_ptr<QSettings> kit = host.settings();
        QCOMPARE(kit->fileName(), QGlobalIni::filePath());
        kit->setValue(QStringLiteral("colors"), QStringList{QStringLiteral("#ff8000")});
    }
    QGlobalIni global;
    QCOMPARE(global.value(QStringLiteral("colors")).toStringList(), QStringList{QStringLiteral("#ff8000")});
    QGlobalIni::setFilePath(previous);
}

void tst_QTrovaPro2Style::initTestCase()
{
    // The host goes in before the style is set up, because settings such as StyleMode, which picks
    // the colours, are read through it.
    QKvlWidgetHost::setInstance(&m_host);
    m_style = new QTrovaPro2Style;
    m_style->setUp();
    QApplication::setFont(m_style->regularFont());
    QApplication::setStyle(m_style);
    QVERIFY(QKvlStyle::install(m_style, nullptr));
    QDialogBorderless::setUpperCaseButtons(false);
}

void tst_QTrovaPro2Style::cleanupTestCase()
{
    // m_host dies with the test object, so the static pointer to it is cleared first.
    QKvlWidgetHost::setInstance(nullptr);
}

void tst_QTrovaPro2Style::colorTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("0 background") << 0 << QColor(QStringLiteral("#FFFFFF"));
    QTest::newRow("1 border") << 1 << QColor(QStringLiteral("#CCCCCC"));
    QTest::newRow("3 highlight") << 3 << QColor(QStringLiteral("#0980FD"));
    QTest::newRow("5 tool bar") << 5 << QColor(QStringLiteral("#F1F1F1"));
    QTest::newRow("26 grey") << 26 << QColor(QStringLiteral("#666666"));
    QTest::newRow("40 transparent") << 40 << QColor(Qt::transparent);
    // An invalid colour is not equal to a transparent one, so entries 40 and 52 are told apart.
    QTest::newRow("52 invalid") << 52 << QColor();
    // Computed with lighter() instead of written as hex: 204 raised by 5 percent is 214.2, and
    // QColor keeps finer steps than the 8 bits a hex value can give.
    QTest::newRow("83 lighter border") << 83 << QColor(QStringLiteral("#CCCCCC")).lighter(105);
    QTest::newRow("91 translucent green") << 91 << QColor(202, 225, 152, 100);
}

void tst_QTrovaPro2Style::colorTable()
{
    QFETCH(int, index);
    QFETCH(QColor, expected);
    // With 93 entries the valid indexes run from 0 to 92.
    QCOMPARE(m_style->colorCount(), 93);
    QCOMPARE(m_style->color(index), expected);
}

void tst_QTrovaPro2Style::darkMode()
{
    // The temporary settings object ends with this statement, so the value is in the file before
    // the dark style reads it.
    m_host.settings()->setValue(QStringLiteral("StyleMode"), 1);
    {
        QTrovaPro2Style dark;
        // Only the colours are loaded; setUp() is not called on this style.
        dark.initColors();
        QVERIFY(dark.isDarkMode());
        QCOMPARE(dark.color(0), QColor(QStringLiteral("#333333")));
        QCOMPARE(dark.color(11), QColor(QStringLiteral("#FFFFFF")));
        QCOMPARE(dark.color(86), QColor(QStringLiteral("#222222")));
    }
    // Takes the mode out of the shared file again, so that a style built later from m_host does
    // not turn dark.
    m_host.settings()->remove(QStringLiteral("StyleMode"));
}

void tst_QTrovaPro2Style::styleSheetVariables()
{
    const auto values = m_style->styleSheetValues();
    // The keys include their percent signs. The value is the tool bar colour, entry 5 of the
    // table, in lower case.
    QCOMPARE(values.value(QStringLiteral("%BACKTOOLBAR%")), QStringLiteral("#f1f1f1"));
    QCOMPARE(values.value(QStringLiteral("%SIZE12%")), QStringLiteral("12px"));
    QCOMPARE(values.value(QStringLiteral("%SIZE80%")), QStringLiteral("80px"));
    const QString sheet = qApp->styleSheet();
    QVERIFY(!sheet.isEmpty());
    // A percent sign left over means a placeholder was not replaced. A real percentage in the
    // sheet would fail here too.
    QVERIFY(!sheet.contains(QLatin1Char('%')));
    QVERIFY(sheet.contains(QStringLiteral("#cccccc")));
}

void tst_QTrovaPro2Style::styledDialogPicture()
{
    QDialogBorderless dialog(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    dialog.setTitle(QStringLiteral("Add Fixture"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), new QLineEdit(QStringLiteral("Wash 1")));
    auto *combo = new QKvlComboBox;
    combo->addItems({QStringLiteral("DMX"), QStringLiteral("DALI"), QStringLiteral("LED pixel")});
    form->addRow(QStringLiteral("Output"), combo);
    dialog.setContentLayout(form);
    dialog.show();
    // Grabbing waits until the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage picture = dialog.grab().toImage();
    QVERIFY(picture.save(trovaStyleShotPath(QStringLiteral("borderless-dialog.png"))));
    // The thin frame shows the border colour, the title bar its own colour
    // and the button row the tool bar colour.
    QCOMPARE(picture.pixelColor(0, picture.height() / 2).rgb(), QColor(QStringLiteral("#CCCCCC")).rgb());
    QCOMPARE(picture.pixelColor(picture.width() / 4, 5).rgb(), QColor(QStringLiteral("#FFFFFF")).rgb());
    // Positions counted from the far edge use the picture's size, not the dialog's, since a grab
    // holds device pixels.
    QCOMPARE(picture.pixelColor(4, picture.height() - 6).rgb(), QColor(QStringLiteral("#F1F1F1")).rgb());
    // The default button is drawn in the highlight colour.
    QPushButton *ok = dialog.buttonBox()->button(QDialogButtonBox::Ok);
    const QImage okPicture = ok->grab().toImage();
    QCOMPARE(okPicture.pixelColor(okPicture.width() / 2, 3).rgb(), QColor(QStringLiteral("#0980FD")).rgb());
}

void tst_QTrovaPro2Style::styledMessageBoxPicture()
{
    QBorderlessMessageBox box(nullptr, QStringLiteral("Save project"),
                              QStringLiteral("The project has unsaved changes. Save them before closing?"),
                              QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
                              QDialogButtonBox::Yes);
    box.setIcon(QMessageBox::Question);
    box.addDoNotShowAgain();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage picture = box.grab().toImage();
    QVERIFY(picture.save(trovaStyleShotPath(QStringLiteral("message-box.png"))));
    QCOMPARE(picture.pixelColor(0, picture.height() / 2).rgb(), QColor(QStringLiteral("#CCCCCC")).rgb());
    // The exact centre must be plain background, so a text or layout change that puts a letter
    // there fails this check.
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2).rgb(),
             QColor(QStringLiteral("#FFFFFF")).rgb());
}

namespace {
// The darkest pixel of a band of the picture (the text drawn on it), by
// lightness.
QColor trovaStyleDarkest(const QImage &picture, const QRect &band)
{
    // White is the lightest start, so a band with nothing darker gives white back.
    QColor darkest(Qt::white);
    // QRect's bottom() and right() are the last pixels inside, hence <= in both loops. The band
    // must lie within the picture.
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.lightness() < darkest.lightness())
                darkest = c;
        }
    }
    return darkest;
}
} // namespace

// A menu entry that is switched off (the block menu's "Make Dmx Sequence"
// on an effect block) stays unlit under the pointer and shows its text in
// the disabled text colour; the entry beside it lights as before.
void tst_QTrovaPro2Style::disabledMenuEntryLooksDisabled()
{
    QMenu menu;
    QAction *split = menu.addAction(QStringLiteral("Split"));
    QAction *make = menu.addAction(QStringLiteral("Make Dmx Sequence"));
    make->setEnabled(false);
    menu.addAction(QStringLiteral("Delete"));
    // popup() returns at once, where exec() would block the test.
    menu.popup(QPoint(200, 200));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QColor back = m_style->color(0);
    const QColor lit = m_style->color(51);
    const QColor text = m_style->color(8);
    const QColor disabledText = m_style->color(10);
    // If both colours were equal, the checks for an unlit entry could not fail.
    QVERIFY(lit != back);

    // The pointer on the entry that is off: nothing lights.
    const QRect off = menu.actionGeometry(make);
    QTest::mouseMove(&menu, off.center());
    // A second move, 4 pixels on within the same entry, gives the menu a real change of position.
    QTest::mouseMove(&menu, off.center() + QPoint(4, 0));
    // Nothing is expected to happen, so there is no condition to wait for; the pending events are
    // simply handled.
    QCoreApplication::processEvents();
    QVERIFY(menu.activeAction() != make);
    QImage picture = menu.grab().toImage();
    QVERIFY(picture.save(trovaStyleShotPath(QStringLiteral("menu-disabled-entry.png"))));
    const qreal ratio = picture.devicePixelRatio();
    auto band = [ratio](const QRect &r) {
        // Menu geometry is in logical pixels, the picture in device pixels. At ratio 2 a rectangle
        // with corners (0, 20) and (99, 39) becomes (0, 40) to (198, 78).
        return QRect((QPointF(r.topLeft()) * ratio).toPoint(), (QPointF(r.bottomRight()) * ratio).toPoint());
    };
    const QRect offBand = band(off);
    // Sampled 2 pixels inside either end at mid height, to read the entry's background and not its
    // text.
    QCOMPARE(picture.pixelColor(offBand.left() + 2, offBand.center().y()).rgb(), back.rgb());
    QCOMPARE(picture.pixelColor(offBand.right() - 2, offBand.center().y()).rgb(), back.rgb());
    // Its text in the disabled colour (its darkest pixels), plainly lighter
    // than the text of the entries that are on.
    const QColor offInk = trovaStyleDarkest(picture, offBand);
    const QColor onInk = trovaStyleDarkest(picture, band(menu.actionGeometry(split)));
    // Smoothed text blends with the background, so its darkest pixel may miss the exact colour by
    // up to 8 lightness steps.
    QVERIFY2(qAbs(offInk.lightness() - disabledText.lightness()) <= 8, qPrintable(offInk.name()));
    // If the disabled colour had lightness 150, for example, the enabled text would need 118 or
    // less.
    QVERIFY2(onInk.lightness() <= disabledText.lightness() - 32, qPrintable(onInk.name()));
    // Blending can only lighten the text, so it must not come out darker than the text colour.
    QVERIFY(onInk.lightness() >= text.lightness());

    // The pointer on an entry that is on: it lights.
    const QRect on = menu.actionGeometry(split);
    QTest::mouseMove(&menu, on.center());
    // Polls, because the menu may make the entry active only after further events.
    QTRY_COMPARE(menu.activeAction(), split);
    picture = menu.grab().toImage();
    QVERIFY(picture.save(trovaStyleShotPath(QStringLiteral("menu-enabled-entry.png"))));
    QCOMPARE(picture.pixelColor(band(on).left() + 2, band(on).center().y()).rgb(), lit.rgb());
    // Keys pass over the entry that is off.
    QTest::keyClick(&menu, Qt::Key_Down);
    // Split was active and the disabled entry comes next, so a plain step down would have landed
    // on it.
    QVERIFY(menu.activeAction() != make);
    menu.close();
}

QTEST_MAIN(tst_QTrovaPro2Style)
#include "tst_QTrovaPro2Style.moc"
