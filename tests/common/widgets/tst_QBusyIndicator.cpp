#include <QtTest>

#include "KitTestSupport.h"
#include "QBusyIndicator.h"

class tst_QBusyIndicator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kitTestStyle(); }
    void addMessageKeepsFourLines();
    void setMessageReplacesOldest();
    void startAndStop();
    void spinnerGeometry();
    void spinnerTurns();
    void paintsVeilAndSpinner();
    void showsWhatLiesUnderIt();
};

void tst_QBusyIndicator::addMessageKeepsFourLines()
{
    QWidget parent;
    QBusyIndicator busy(&parent);
    for (int i = 1; i <= 5; ++i)
        busy.addMessage(QStringLiteral("line %1").arg(i));
    QCOMPARE(busy.messages(),
             QStringList({QStringLiteral("line 2"), QStringLiteral("line 3"), QStringLiteral("line 4"),
                          QStringLiteral("line 5")}));
    QVERIFY(busy.isHidden());
    QVERIFY(!busy.isRunning());
}

void tst_QBusyIndicator::setMessageReplacesOldest()
{
    QWidget parent;
    parent.resize(200, 200);
    parent.show();
    QBusyIndicator busy(&parent);
    busy.start(QStringLiteral("a"));
    busy.addMessage(QStringLiteral("b"));
    busy.addMessage(QStringLiteral("c"));
    busy.setMessage(QStringLiteral("z"));
    QCOMPARE(busy.messages(), QStringList({QStringLiteral("z"), QStringLiteral("b"), QStringLiteral("c")}));
}

void tst_QBusyIndicator::startAndStop()
{
    QWidget parent;
    parent.resize(200, 200);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QBusyIndicator busy(&parent);
    QCOMPARE(busy.objectName(), QStringLiteral("QBusyIndicator"));
    QVERIFY(busy.testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(busy.spinnerSize(), 80);
    busy.setMessage(QStringLiteral("first"));
    QVERIFY(busy.isRunning());
    QVERIFY(busy.isVisible());
    busy.stop();
    QVERIFY(!busy.isRunning());
    QVERIFY(!busy.isVisible());
    QVERIFY(busy.messages().isEmpty());
}

void tst_QBusyIndicator::spinnerGeometry()
{
    const QBusyIndicator::SpinnerGeometry g = QBusyIndicator::spinnerGeometry(80);
    QCOMPARE(g.outerRadius, 39);
    QCOMPARE(g.spokeLength, 24);
    QCOMPARE(g.spokeWidth, 5);
    QCOMPARE(g.cornerRadius, 2);
    QCOMPARE(g.left, -2);
    const QBusyIndicator::SpinnerGeometry small = QBusyIndicator::spinnerGeometry(32);
    // 32 is not larger than 32: the wider spoke factor.
    QCOMPARE(small.spokeWidth, int(small.spokeLength * 0.35));
}

void tst_QBusyIndicator::spinnerTurns()
{
    QWidget parent;
    QBusyIndicator busy(&parent);
    busy.start(QStringLiteral("x"));
    QCOMPARE(busy.angle(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(busy.angle() != 0, 2000);
    QCOMPARE(busy.angle() % 30, 0);
    busy.stop();
}

void tst_QBusyIndicator::paintsVeilAndSpinner()
{
    QWidget parent;
    parent.resize(200, 200);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QBusyIndicator busy(&parent);
    busy.setGeometry(parent.rect());
    busy.start(QStringLiteral("Working"));
    const QImage image = busy.grab().toImage();
    // The brightest spoke points straight up from the centre, 15 to 39 pixels away.
    const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
    const QColor spoke = image.pixelColor(100, 100 - 30);
    QVERIFY(qAbs(spoke.red() - text.red()) < 40);
    QVERIFY(qAbs(spoke.green() - text.green()) < 40);
    // Away from the spinner only the picture and the veil show.
    const QColor corner = image.pixelColor(2, 198);
    QColor veil = QGuiApplication::palette().color(QPalette::Window);
    const double a = 190 / 255.0;
    QVERIFY(qAbs(corner.red() - int(veil.red() * a)) <= 2);
    busy.stop();
}

// Over the right half of its parent, the indicator shows that half behind
// its veil, not the whole parent squeezed into it.
void tst_QBusyIndicator::showsWhatLiesUnderIt()
{
    QWidget parent;
    parent.resize(200, 100);
    auto *left = new QWidget(&parent);
    auto *right = new QWidget(&parent);
    left->setGeometry(0, 0, 100, 100);
    right->setGeometry(100, 0, 100, 100);
    for (auto pair : {qMakePair(left, QColor(Qt::red)), qMakePair(right, QColor(Qt::blue))}) {
        QPalette palette;
        palette.setColor(QPalette::Window, pair.second);
        pair.first->setPalette(palette);
        pair.first->setAutoFillBackground(true);
    }
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QBusyIndicator busy(&parent);
    busy.setGeometry(right->geometry());
    busy.start(QStringLiteral("Working"));
    const QColor edge = busy.grab().toImage().pixelColor(2, 50);
    QVERIFY2(edge.blue() > edge.red(), qPrintable(edge.name()));
    busy.stop();
}

QTEST_MAIN(tst_QBusyIndicator)
#include "tst_QBusyIndicator.moc"
