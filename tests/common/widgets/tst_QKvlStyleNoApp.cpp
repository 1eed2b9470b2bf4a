/*
 * Checks what a style may do with no QCoreApplication: constructing it makes it the current
 * instance, installing it on a null application returns false, and the test deletes it itself.
 */
#include <QtTest>

#include "KitTestSupport.h"

class tst_QKvlStyleNoApp : public QObject
{
    Q_OBJECT
private slots:
    void installWithoutApplication();
};

void tst_QKvlStyleNoApp::installWithoutApplication()
{
    QVERIFY(!QCoreApplication::instance());
    KitTestStyle *style = new KitTestStyle;
    style->setStyleSheetTemplate(QStringLiteral("QLabel{color:red;}"));
    QCOMPARE(QKvlStyle::instance(), style);
    QVERIFY(!QKvlStyle::install(style, nullptr));
    delete style;
}

QTEST_APPLESS_MAIN(tst_QKvlStyleNoApp)
#include "tst_QKvlStyleNoApp.moc"
