#include <QtTest>

#include "CControlMessage.h"

// Control messages are learned once and compared with every incoming command.
class tst_CControlMessage : public QObject
{
    Q_OBJECT

public slots:
    void receive(const CControlMessage &message) { m_received = message; ++m_count; }

private:
    CControlMessage m_received;
    int m_count = 0;

private slots:
    void defaultMessage()
    {
        const CControlMessage m;
        QCOMPARE(m.key(), 0);
        QVERIFY(m.isNull());
        QCOMPARE(m.getFifthField(), 1);
        QCOMPARE(m.getKind(), int(CControlMessage::KindNone));
        QCOMPARE(m.getAmount(), 0);
        QCOMPARE(m.getGroup(), 0);
        QCOMPARE(m.text(), QString());
    }

    void builders_data()
    {
        QTest::addColumn<CControlMessage>("message");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("group");

        CControlMessage key;
        key.setKeyboard(Qt::Key_F5);
        QTest::newRow("keyboard code") << key << int(Qt::Key_F5) << 0 << 1 << 0;

        CControlMessage text;
        text.setKeyboard(QStringLiteral("Abc"), 3);
        QTest::newRow("keyboard text") << text << int('A') << 3 << 1 << 0;

        CControlMessage midi;
        midi.setMidi(144, 60, 127);
        QTest::newRow("midi bytes, 127") << midi << 144 * 65536 + 60 * 256 << 255 << 2 << 0;

        CControlMessage midiHalf;
        midiHalf.setMidi(176, 7, 64);
        QTest::newRow("midi bytes, 64") << midiHalf << 176 * 65536 + 7 * 256 << 128 << 2 << 0;

        CControlMessage packed;
        packed.setMidi(quint32(0x903C7F));
        QTest::newRow("midi packed") << packed << 0x903C00 << 255 << 2 << 0;

        CControlMessage packedZero;
        packedZero.setMidi(quint32(0x803C00));
        QTest::newRow("midi packed, 0") << packedZero << 0x803C00 << 0 << 2 << 0;

        CControlMessage remote;
        remote.setRemote(quint32(2 * 16777216 + 5));
        QTest::newRow("remote key") << remote << 5 << 0 << 3 << 2;

        CControlMessage remoteHigh;
        remoteHigh.setRemote(quint32(0xFF000001));
        QTest::newRow("remote key, high group unsigned") << remoteHigh << 1 << 0 << 3 << 255;

        CControlMessage remoteParts;
        remoteParts.setRemote(4, 17, 200);
        QTest::newRow("remote parts") << remoteParts << 17 << 200 << 3 << 4;

        CControlMessage port;
        port.setPort(3);
        QTest::newRow("port") << port << 3 << 0 << 4 << 0;
    }
    void builders()
    {
        QFETCH(CControlMessage, message);
        QFETCH(int, value);
        QFETCH(int, amount);
        QFETCH(int, kind);
        QFETCH(int, group);
        QCOMPARE(message.getValue(), value);
        QCOMPARE(message.getAmount(), amount);
        QCOMPARE(message.getKind(), kind);
        QCOMPARE(message.getGroup(), group);
        QCOMPARE(message.key(), int(quint32(group) * 16777216u + quint32(value)));
        QCOMPARE(message.getFifthField(), 1);
    }

    void remoteKeyRoundTrip()
    {
        CControlMessage m;
        m.setRemote(quint32(2 * 16777216 + 5));
        QCOMPARE(m.key(), 2 * 16777216 + 5);
        CControlMessage again;
        again.setRemote(quint32(m.key()));
        QCOMPARE(again.getGroup(), 2);
        QCOMPARE(again.getValue(), 5);
    }

    void emptyTextLeavesMessage()
    {
        CControlMessage m;
        m.setPort(9);
        m.setKeyboard(QString(), 4);
        QCOMPARE(m.getKind(), int(CControlMessage::KindPort));
        QCOMPARE(m.getValue(), 9);
    }

    void equality_data()
    {
        QTest::addColumn<CControlMessage>("a");
        QTest::addColumn<CControlMessage>("b");
        QTest::addColumn<bool>("equal");
        CControlMessage port;
        port.setPort(65);
        CControlMessage key;
        key.setKeyboard(QStringLiteral("A"), 9);
        QTest::newRow("different kinds, same key") << port << key << true;
        CControlMessage remote1;
        remote1.setRemote(1, 65, 0);
        QTest::newRow("different group") << port << remote1 << false;
        CControlMessage other;
        other.setPort(66);
        QTest::newRow("different value") << port << other << false;
        QTest::newRow("two null messages") << CControlMessage() << CControlMessage() << true;
    }
    void equality()
    {
        QFETCH(CControlMessage, a);
        QFETCH(CControlMessage, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        QCOMPARE(a != b, !equal);
    }

    void assignKeepsFifthField()
    {
        CControlMessage source;
        source.setMidi(144, 1, 2);
        source.setFifthField(7);
        CControlMessage target;
        target.assign(source);
        QCOMPARE(target.getFifthField(), 1);
        QCOMPARE(target.getValue(), source.getValue());
        QCOMPARE(target.getAmount(), source.getAmount());
        QCOMPARE(target.getKind(), 2);
        // A copy takes all five fields.
        const CControlMessage copy(source);
        QCOMPARE(copy.getFifthField(), 7);
    }

    void clearKeepsFifthField()
    {
        CControlMessage m;
        m.setRemote(3, 4, 5);
        m.setFifthField(9);
        m.clear();
        QVERIFY(m.isNull());
        QCOMPARE(m.getKind(), 0);
        QCOMPARE(m.getAmount(), 0);
        QCOMPARE(m.getFifthField(), 9);
    }

    void text()
    {
        CControlMessage key;
        key.setKeyboard(QStringLiteral("Apple"), 1);
        QCOMPARE(key.text(), QStringLiteral("A"));
        CControlMessage midi;
        midi.setMidi(144, 65, 1);
        QCOMPARE(midi.text(), QString());
        CControlMessage accent;
        accent.setKeyboard(QStringLiteral("é"), 0);
        QCOMPARE(accent.text(), QStringLiteral("é"));
    }

    void queuedSignalArgument()
    {
        CControlMessage m; // registers the meta-type
        QVERIFY(QMetaType::type("CControlMessage") != QMetaType::UnknownType);
        QCOMPARE(QMetaType::sizeOf(QMetaType::type("CControlMessage")), 20);
        m.setRemote(1, 2, 3);
        m_count = 0;
        QVERIFY(QMetaObject::invokeMethod(this, "receive", Qt::QueuedConnection, Q_ARG(CControlMessage, m)));
        QTRY_COMPARE(m_count, 1);
        QCOMPARE(m_received.key(), m.key());
        QCOMPARE(m_received.getAmount(), 3);
    }
};

QTEST_GUILESS_MAIN(tst_CControlMessage)
#include "tst_CControlMessage.moc"
