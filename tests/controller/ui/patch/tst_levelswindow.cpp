// The levels windows as the user sees them on an X display: Tools > "DMX
// Levels" or "Led Pixel Levels" opened, closed with OK and opened again, each
// time on the display with the universe's levels drawn, and no failed GL
// compositions in the log. The windows run on a display of the test's own,
// with widget windows kept raster as the program keeps them, so that what is
// read back from the screen is only this test's window.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QtTest>

#include "PatchTestSupport.h"

#include "LevelsTestSupport.h"
#include "OwnDisplay.h"
#include "QControlLevelsGrid.h"
#include "QDialogLevelsGrid.h"
#include "QWidgetLevels.h"

namespace {

QStringList levelsWindowLog;
QtMessageHandler levelsWindowPrevious = nullptr;

void levelsWindowMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        levelsWindowLog << text;
    if (levelsWindowPrevious)
        levelsWindowPrevious(type, context, text);
}

// The mean colour of a rectangle of an image.
QColor levelsWindowMean(const QImage &image, const QRect &area)
{
    qint64 r = 0;
    qint64 g = 0;
    qint64 b = 0;
    qint64 n = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            r += qRed(pixel);
            g += qGreen(pixel);
            b += qBlue(pixel);
            ++n;
        }
    }
    if (n == 0)
        return QColor();
    return QColor(int(r / n), int(g / n), int(b / n));
}

bool levelsWindowClose(const QColor &a, const QColor &b)
{
    return a.isValid() && b.isValid() && qAbs(a.red() - b.red()) <= 24 && qAbs(a.green() - b.green()) <= 24
           && qAbs(a.blue() - b.blue()) <= 24;
}

} // namespace

class TestLevelsWindow : public QObject
{
    Q_OBJECT

    view2dtest::EditorPlan plan;

public:
    bool onOwnDisplay = false;

private:
    // Every cell of the grid as the screen shows it against the grid's own
    // picture of it; the first cell that differs, empty when none does.
    QString differingCell(QControlLevelsGrid *grid) const
    {
        const QImage drawn = grid->picture();
        const QPoint origin = grid->mapToGlobal(QPoint(0, 0));
        const QImage shown =
            grid->screen()->grabWindow(0, origin.x(), origin.y(), grid->width(), grid->height()).toImage();
        if (shown.size() != grid->size())
            return QStringLiteral("the screen shows %1 x %2").arg(shown.width()).arg(shown.height());
        for (int i = 0; i < grid->channelCount(); ++i) {
            const QRect cell = grid->cellRect(i).adjusted(2, 2, -2, -2);
            const QColor want = levelsWindowMean(drawn, cell);
            const QColor got = levelsWindowMean(shown, cell);
            if (!levelsWindowClose(want, got))
                return QStringLiteral("channel %1 shows %2 for %3").arg(i + 1).arg(got.name(), want.name());
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        if (!onOwnDisplay)
            QSKIP("Xvfb is not installed: the levels windows need a display of their own");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        PatchTest::builder();
        PatchTest::installProgramStyle();
        levelsWindowPrevious = qInstallMessageHandler(&levelsWindowMessages);
    }
    void cleanupTestCase() { qInstallMessageHandler(levelsWindowPrevious); }
    void cleanup()
    {
        if (plan.window)
            plan.tearDown();
    }

    void opensAgainAndDraws_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("kind");
        QTest::newRow("DMX Levels") << "DmxLevelsAction" << int(QControlLevelsGrid::DmxKind);
        QTest::newRow("Led Pixel Levels") << "LedPixelLevelsAction" << int(QControlLevelsGrid::LedPixelKind);
    }
    void opensAgainAndDraws()
    {
        QFETCH(QString, action);
        QFETCH(int, kind);
        QAction *entry = LevelsTest::showDemo(plan, action, QSize(1000, 700));
        QVERIFY(entry);
        UniverseBufferList &outputs =
            kind == QControlLevelsGrid::DmxKind ? plan.project->getDmxOutputs() : plan.project->getLedPixelOutputs();
        levelsWindowLog.clear();
        for (int round = 0; round < 3; ++round) {
            // Other levels each time: the window shows what the output
            // holds now.
            {
                QTimerLocker lock(QStringLiteral("levels window test"));
                for (int channel = 1; channel <= outputs.getChannels(); ++channel)
                    outputs.setValue(1, channel, quint8(channel % 5 == round ? 255 : (channel * 37 + round) % 200));
            }
            entry->trigger();
            const QList<QDialogLevelsGrid *> open = plan.window->findChildren<QDialogLevelsGrid *>();
            QCOMPARE(open.size(), 1);
            QDialogLevelsGrid *dialog = open.first();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QControlLevelsGrid *grid = dialog->levels()->grid();
            QVERIFY(grid->valuesReceived());
            QCOMPARE(grid->value(round == 0 ? 4 : round - 1), 255);
            const QString opening = QStringLiteral("opening %1: ").arg(round + 1);
            QTRY_COMPARE(opening + differingCell(grid), opening);

            QPointer<QDialogLevelsGrid> watched(dialog);
            QAbstractButton *ok = dialog->buttonBox()->button(QDialogButtonBox::Ok);
            QVERIFY(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            QTRY_VERIFY(watched.isNull());
        }
        QCoreApplication::processEvents();
        const QStringList failures = levelsWindowLog.filter(QStringLiteral("makeCurrent"));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char **argv)
{
    // The display comes before the application, which connects to it.
    testsupport::OwnDisplay display;
    const bool own = display.startForThisProcess(false);
    // As the program runs: widget windows raster, the grids' GL-capable.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    int result = 0;
    {
        QApplication app(argc, argv);
        TestLevelsWindow test;
        test.onOwnDisplay = own;
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#include "tst_levelswindow.moc"
