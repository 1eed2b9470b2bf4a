#include "QtKvlIPControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

class tst_IPControl : public QObject
{
    Q_OBJECT

private:
    // A shown control whose window is active, so that focus moves.
    struct Shown
    {
        QWidget window;
        QtKvlIPControl *control;
        QLineEdit *other;
        Shown()
        {
            control = new QtKvlIPControl(&window);
            other = new QLineEdit(&window);
            other->move(0, 40);
            window.show();
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        QLineEdit *f(int i) const { return control->field(i); }
    };

private slots:
    void addressFromTexts_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QStringList{"", "", "", ""} << "0.0.0.0";
        QTest::newRow("plain") << QStringList{"192", "168", "0", "10"} << "192.168.0.10";
        QTest::newRow("leading zeros") << QStringList{"007", "07", "0", "255"} << "7.7.0.255";
        QTest::newRow("partly empty") << QStringList{"10", "", "1", ""} << "10.0.1.0";
    }
    void addressFromTexts()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, expected);
        QtKvlIPControl c;
        for (int i = 0; i < 4; ++i)
            c.field(i)->setText(texts.at(i));
        QCOMPARE(c.address().toString(), expected);
        QVERIFY(!c.address().isNull());
    }

    void setAddressFillsAndClears()
    {
        QtKvlIPControl c;
        QSignalSpy spy(&c, &QtKvlIPControl::validAddressChanged);
        c.setAddress(QHostAddress(QStringLiteral("192.168.0.10")));
        const QStringList expected{"192", "168", "0", "10"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(c.field(i)->text(), expected.at(i));
        QCOMPARE(c.address(), QHostAddress(QStringLiteral("192.168.0.10")));
        c.setAddress(QHostAddress());
        for (int i = 0; i < 4; ++i)
            QVERIFY(c.field(i)->text().isEmpty());
        QCOMPARE(spy.count(), 0);
    }

    void octetValidation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("0") << "0" << int(QValidator::Acceptable);
        QTest::newRow("255") << "255" << int(QValidator::Acceptable);
        QTest::newRow("199") << "199" << int(QValidator::Acceptable);
        QTest::newRow("007") << "007" << int(QValidator::Acceptable);
        QTest::newRow("07") << "07" << int(QValidator::Acceptable);
        QTest::newRow("256") << "256" << int(QValidator::Invalid);
        QTest::newRow("300") << "300" << int(QValidator::Invalid);
        QTest::newRow("1000") << "1000" << int(QValidator::Invalid);
        QTest::newRow("letters") << "1a" << int(QValidator::Invalid);
        QTest::newRow("minus") << "-1" << int(QValidator::Invalid);
        QTest::newRow("dot") << "1." << int(QValidator::Invalid);
    }
    void octetValidation()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        QtKvlIPControl c;
        for (int i = 0; i < 4; ++i) {
            QString t = text;
            int pos = 0;
            QCOMPARE(int(c.field(i)->validator()->validate(t, pos)), state);
        }
    }

    void typedOctetsAreBounded_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("255") << "255" << "255";
        QTest::newRow("256 refused") << "256" << "25";
        QTest::newRow("letters") << "1a2" << "12";
    }
    void typedOctetsAreBounded()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Shown s;
        s.f(3)->setFocus();
        QTest::keyClicks(s.f(3), typed);
        QCOMPARE(s.f(3)->text(), kept);
        QCOMPARE(s.control->address().toString(), QStringLiteral("0.0.0.") + QString::number(kept.toInt()));
    }

    void zeroKey_data()
    {
        QTest::addColumn<int>("fieldIndex");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("focused");
        QTest::addColumn<bool>("signalled");
        QTest::newRow("typed normally") << 1 << "12" << false << "120" << 1 << false;
        QTest::newRow("over selection") << 1 << "12" << true << "0" << 2 << true;
        QTest::newRow("empty field") << 0 << "" << false << "0" << 1 << true;
        QTest::newRow("zero field") << 2 << "0" << false << "0" << 3 << true;
        QTest::newRow("last empty field") << 3 << "" << false << "0" << 3 << true;
    }
    void zeroKey()
    {
        QFETCH(int, fieldIndex);
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(QString, after);
        QFETCH(int, focused);
        QFETCH(bool, signalled);
        Shown s;
        QLineEdit *edit = s.f(fieldIndex);
        edit->setText(before);
        edit->setFocus();
        edit->setCursorPosition(before.size());
        if (selectAll)
            edit->selectAll();
        QSignalSpy spy(s.control, &QtKvlIPControl::validAddressChanged);
        QTest::keyClick(edit, Qt::Key_0);
        QCOMPARE(edit->text(), after);
        QCOMPARE(QApplication::focusWidget(), s.f(focused));
        QCOMPARE(spy.count() > 0, signalled);
        if (focused != fieldIndex)
            QCOMPARE(s.f(focused)->selectedText(), s.f(focused)->text());
    }

    // An address typed in one go, the keys going wherever the focus is, as
    // a user types it: each separator ends its octet, also after a zero,
    // whose field the focus has left already.
    void addressTypedInOneGo_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");
        QTest::newRow("loopback") << "" << "127.0.0.2" << "127.0.0.2";
        QTest::newRow("three digits") << "" << "192.168.1.10" << "192.168.1.10";
        QTest::newRow("all zeros") << "" << "0.0.0.0" << "0.0.0.0";
        QTest::newRow("zero inside") << "" << "10.0.5.1" << "10.0.5.1";
        QTest::newRow("commas") << "" << "10,0,3,4" << "10.0.3.4";
        QTest::newRow("over a shown address") << "192.168.7.10" << "10.0.0.5" << "10.0.0.5";
    }
    void addressTypedInOneGo()
    {
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, address);
        Shown s;
        if (!shown.isEmpty())
            s.control->setAddress(QHostAddress(shown));
        QTest::mouseDClick(s.f(0), Qt::LeftButton);
        s.f(0)->selectAll();
        for (const QChar c : typed) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClicks(focused, QString(c));
        }
        QCOMPARE(s.control->address().toString(), address);
    }

    // A zero moves on to the next field; left by the mouse and clicked
    // again, that field takes a separator as any other does: it moves on.
    void separatorAfterTheFieldWasLeft()
    {
        Shown s;
        QTest::mouseDClick(s.f(0), Qt::LeftButton);
        QTest::keyClicks(s.f(0), QStringLiteral("10."));
        QCOMPARE(QApplication::focusWidget(), s.f(1));
        QTest::keyClick(s.f(1), Qt::Key_0);
        QCOMPARE(QApplication::focusWidget(), s.f(2));
        QTest::mouseClick(s.f(3), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), s.f(3));
        QTest::mouseClick(s.f(2), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), s.f(2));
        QTest::keyClick(s.f(2), Qt::Key_Period);
        QCOMPARE(QApplication::focusWidget(), s.f(3));
    }

    void navigationKeys_data()
    {
        QTest::addColumn<int>("fieldIndex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("focused");
        QTest::addColumn<QString>("textAfter");
        QTest::newRow("stop moves on") << 0 << "10" << 2 << int(Qt::Key_Period) << 1 << "10";
        QTest::newRow("comma moves on") << 1 << "1" << 0 << int(Qt::Key_Comma) << 2 << "1";
        QTest::newRow("stop in last") << 3 << "4" << 1 << int(Qt::Key_Period) << 3 << "4";
        QTest::newRow("backspace at start") << 2 << "34" << 0 << int(Qt::Key_Backspace) << 1 << "34";
        QTest::newRow("backspace inside") << 2 << "34" << 2 << int(Qt::Key_Backspace) << 2 << "3";
        QTest::newRow("backspace first") << 0 << "5" << 0 << int(Qt::Key_Backspace) << 0 << "5";
        QTest::newRow("left at start") << 1 << "12" << 0 << int(Qt::Key_Left) << 0 << "12";
        QTest::newRow("left inside") << 1 << "12" << 1 << int(Qt::Key_Left) << 1 << "12";
        QTest::newRow("right at end") << 1 << "12" << 2 << int(Qt::Key_Right) << 2 << "12";
        QTest::newRow("right inside") << 1 << "12" << 1 << int(Qt::Key_Right) << 1 << "12";
        QTest::newRow("right in last") << 3 << "" << 0 << int(Qt::Key_Right) << 3 << "";
    }
    void navigationKeys()
    {
        QFETCH(int, fieldIndex);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(int, focused);
        QFETCH(QString, textAfter);
        Shown s;
        s.f(0)->setText(QStringLiteral("1"));
        s.f(1)->setText(QStringLiteral("2"));
        s.f(2)->setText(QStringLiteral("3"));
        s.f(3)->setText(QStringLiteral("4"));
        QLineEdit *edit = s.f(fieldIndex);
        edit->setText(text);
        edit->setFocus();
        edit->setCursorPosition(cursor);
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(edit->text(), textAfter);
        QCOMPARE(QApplication::focusWidget(), s.f(focused));
        if (focused == fieldIndex - 1)
            QCOMPARE(s.f(focused)->cursorPosition(), s.f(focused)->text().size());
    }

    void leavingCompleteFieldMovesOn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("movesOn");
        QTest::newRow("three digits") << "192" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("two digits") << "19" << false;
    }
    void leavingCompleteFieldMovesOn()
    {
        QFETCH(QString, text);
        QFETCH(bool, movesOn);
        Shown s;
        s.f(0)->setFocus();
        s.f(0)->setText(text);
        s.f(0)->setCursorPosition(text.size());
        QSignalSpy spy(s.control, &QtKvlIPControl::validAddressChanged);
        s.other->setFocus();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(QApplication::focusWidget(), movesOn ? static_cast<QWidget *>(s.f(1)) : s.other);
    }

    void typingDigitsEmitsNothing()
    {
        Shown s;
        s.f(0)->setFocus();
        QSignalSpy spy(s.control, &QtKvlIPControl::validAddressChanged);
        QTest::keyClicks(s.f(0), QStringLiteral("19"));
        QCOMPARE(spy.count(), 0);
        QTest::keyClick(s.f(0), Qt::Key_Period);
        QTest::keyClicks(s.f(1), QStringLiteral("7"));
        QCOMPARE(s.control->address().toString(), QStringLiteral("19.7.0.0"));
    }
};

QTEST_MAIN(tst_IPControl)
#include "tst_ipcontrol.moc"
