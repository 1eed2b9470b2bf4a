// The main window in the dark style ("StyleMode" 1 in the settings file, as
// the Settings menu stores it): the parts of the window that the base style
// would draw in its own light colours read on the dark ones. Each part's
// picture is taken as it is shown; its text must stand out from its
// background by at least 4.5:1.

#include "MainWindowTestSupport.h"

#include "QKvlStyle.h"
#include "QTrovaPro2ZoneBar.h"

#include <QDir>
#include <QHash>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace mainwindowtest;

namespace {

// The picture's background (its most frequent colour) and the strongest
// contrast of any of its pixels against it.
double strongestContrast(const QImage &picture, QColor *background)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb fill = 0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts.value(fill, 0))
            fill = it.key();
    double best = 1.0;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        best = qMax(best, QKvlStyle::contrastRatio(QColor(it.key()), QColor(fill)));
    *background = QColor(fill);
    return best;
}

} // namespace

class TestDarkStyleWindow : public QObject
{
    Q_OBJECT
    Window w;

private slots:
    void initTestCase()
    {
        // The style reads its mode when it is made, once per program.
        {
            QSettings settings(w.settings.dir.filePath(QStringLiteral("global.ini")), QSettings::IniFormat);
            settings.setValue(QStringLiteral("StyleMode"), 1);
        }
        installProgramStyle(&w.settings);
        auto *style = qobject_cast<QTrovaPro2Style *>(QKvlStyle::instance());
        QVERIFY(style && style->isDarkMode());
        // With its style sheet, as the program starts.
        QVERIFY(QKvlStyle::install(style, nullptr));
    }
    void init()
    {
        w.setUp(true);
        w.window->resize(1280, 800);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
    }
    void cleanup() { w.tearDown(); }

    void partsRead_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("menu bar") << QStringLiteral("menu bar");
        QTest::newRow("zone button, chosen") << QStringLiteral("zone");
        QTest::newRow("new zone button") << QStringLiteral("new zone");
    }
    void partsRead()
    {
        QFETCH(QString, part);
        // The part, and where its text is (the zone's swatch left out).
        QWidget *shown = nullptr;
        QRect text;
        if (part == QLatin1String("menu bar")) {
            shown = w.window->menuBar();
            QVERIFY(!w.window->menuBar()->actions().isEmpty());
            text = w.window->menuBar()->actionGeometry(w.window->menuBar()->actions().first()).adjusted(1, 1, -1, -1);
        } else if (part == QLatin1String("new zone")) {
            QVERIFY(w.window->zoneBar());
            shown = w.window->zoneBar()->findChild<QToolButton *>(QStringLiteral("ZoneAddButton"));
            QVERIFY(shown);
            text = shown->rect().adjusted(2, 2, -2, -2);
        } else {
            QVERIFY(w.window->zoneBar());
            for (QPushButton *button : w.window->zoneBar()->findChildren<QPushButton *>())
                if (button->isCheckable() && button->isChecked())
                    shown = button;
            QVERIFY(shown);
            text = QRect(shown->width() / 2 - 4, 3, shown->width() / 2, shown->height() - 6);
        }
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible() && !shown->visibleRegion().isEmpty());
        QColor background;
        const QImage picture = shown->grab(text).toImage();
        if (!qEnvironmentVariableIsEmpty("STYLE_SCREENSHOT"))
            picture.save(QDir(qEnvironmentVariable("STYLE_SCREENSHOT")).filePath(part + QStringLiteral(".png")));
        const double contrast = strongestContrast(picture, &background);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2:1 on %3")
                                                 .arg(part)
                                                 .arg(contrast, 0, 'f', 2)
                                                 .arg(background.name())));
        // The dark set's background, not the base style's light grey.
        QVERIFY2(background.lightness() < 128, qPrintable(QStringLiteral("%1: %2 (%3:1)").arg(part, background.name()).arg(contrast, 0, 'f', 2)));
    }
};

QTEST_MAIN(TestDarkStyleWindow)
#include "tst_darkstylewindow.moc"
