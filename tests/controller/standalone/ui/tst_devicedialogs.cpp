/*
 * Checks the VPN device dialog and the IP address choice widget through their getters and the
 * fields they expose. Every test builds its own widget, so no value passes from one test to the
 * next. Input goes in through setters or simulated keys, and is then read back both from the
 * widget and from the field behind it where both exist. A slot ending in _data supplies the rows
 * for the slot of the same name, which Qt Test then runs once per row.
 */
#include "QDialogAddVPNDevice.h"
#include "QKvlIntEdit.h"
#include "QtKvlIPChoiceWidget.h"
#include "QtKvlIPControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class tst_DeviceDialogs : public QObject
{
    Q_OBJECT

private slots:
    void vpnDialogDefaults()
    {
        QDialogAddVPNDevice d;
        QCOMPARE(d.address(), QStringLiteral("0.0.0.0/255.255.255.0"));
        QCOMPARE(d.port(), 2431);
        QCOMPARE(d.portField()->value(), 2431);
        QCOMPARE(d.name(), QStringLiteral("VPN Device"));
        QVERIFY(d.password().isEmpty());
        QCOMPARE(d.passwordField()->echoMode(), QLineEdit::Password);
    }

    void vpnDialogAddressText()
    {
        QDialogAddVPNDevice d;
        d.ipField()->setAddress(QHostAddress(QStringLiteral("10.1.2.3")));
        QCOMPARE(d.address(), QStringLiteral("10.1.2.3/255.255.255.0"));
    }

    void vpnPortRange_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("kept");
        QTest::newRow("lowest") << 1 << 1;
        QTest::newRow("zero") << 0 << 1;
        // Values outside 1 to 10000 move to the nearer limit: -5 gives 1, and 70000 gives 10000.
        QTest::newRow("negative") << -5 << 1;
        QTest::newRow("highest") << 10000 << 10000;
        QTest::newRow("above ten thousand") << 20000 << 10000;
        QTest::newRow("above any port") << 70000 << 10000;
    }
    void vpnPortRange()
    {
        QFETCH(int, given);
        QFETCH(int, kept);
        QDialogAddVPNDevice d;
        d.portField()->setValue(given);
        QCOMPARE(d.port(), kept);
        QCOMPARE(d.portField()->value(), kept);
    }

    void vpnPasswordTakenOnEditingFinished()
    {
        QDialogAddVPNDevice d;
        d.show();
        // Focus takes effect only in the active window, so the dialog is activated and waited for
        // before the password field gets it.
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.passwordField()->setFocus();
        QTest::keyClicks(d.passwordField(), QStringLiteral("s3cret"));
        // Typing alone does not reach password(); the Return key ends the edit, and only then is
        // the text taken over.
        QVERIFY(d.password().isEmpty());
        QTest::keyClick(d.passwordField(), Qt::Key_Return);
        QCOMPARE(d.password(), QStringLiteral("s3cret"));
        QCOMPARE(d.passwordField()->text(), QStringLiteral("s3cret"));
    }

    void ipChoiceFromAddressText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("stored");
        QTest::newRow("address and mask")
            << "192.168.1.20/255.255.0.0" << "192.168.1.20" << "255.255.0.0" << "192.168.1.20/255.255.0.0";
        QTest::newRow("no slash prefills the address")
            << "10.0.0.7" << "10.0.0.7" << "0.0.0.0" << "10.0.0.7/0.0.0.0";
        QTest::newRow("empty text means no change") << "" << "0.0.0.0" << "0.0.0.0" << "";
        QTest::newRow("zero address means no change") << "0.0.0.0/255.0.0.0" << "0.0.0.0" << "255.0.0.0" << "";
    }
    void ipChoiceFromAddressText()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QString, stored);
        QtKvlIPChoiceWidget w;
        w.setAddressText(text);
        QCOMPARE(w.address().toString(), address);
        QCOMPARE(w.mask().toString(), mask);
        QCOMPARE(w.addressText(), stored);
    }

    void ipChoiceOkAndCancel()
    {
        for (const bool ok : {true, false}) {
            QtKvlIPChoiceWidget w;
            QVERIFY(!w.closeButton() || !w.closeButton()->isVisible());
            w.setAddress(QHostAddress(QStringLiteral("1.2.3.4")));
            w.setMask(QHostAddress(QStringLiteral("255.255.255.0")));
            // exec() blocks until the dialog closes, so the answer is queued first and runs inside
            // the event loop that exec() starts.
            QTimer::singleShot(0, &w, [&w, ok] { ok ? w.accept() : w.reject(); });
            QCOMPARE(w.exec(), ok ? 1 : 0);
            QCOMPARE(w.title(), QStringLiteral("IP Address"));
        }
    }
};

QTEST_MAIN(tst_DeviceDialogs)
#include "tst_devicedialogs.moc"
