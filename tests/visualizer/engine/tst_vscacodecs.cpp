// The Base-85 text codec, the display names, the model package and the
// camera's small rules.

#include "../scene/VscaSceneTestSupport.h"

#include "CCamera.h"
#include "CModelPackage.h"
#include "VscaBase85.h"
#include "VscaDisplayNames.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

// Checks byte formats and small rules that need no window: Base-85 text, display names, the bytes
// of a model package and the camera's angles and easing. Qt Test calls the private slots in order
// and runs a slot once per row of its _data partner, passing values by column name. The codec and
// package tests mostly go both ways, writing a value, reading it back and then feeding in damaged
// input that must be refused. The slots share no members, so each builds its own packages and
// cameras and can run alone.
class tst_VscaCodecs : public QObject
{
    Q_OBJECT

private slots:
    void base85Encode_data();
    void base85Encode();
    void base85Decode_data();
    void base85Decode();
    void base85Geometry();
    void displayNames_data();
    void displayNames();
    void packageBytes();
    void packageRefuses_data();
    void packageRefuses();
    void packageRoundTrip();
    void packageInflatesInSteps();
    void cameraRules();
};

void tst_VscaCodecs::base85Encode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<QByteArray>("text");
    // Four bytes become five characters, so this row is exactly one group and needs no padding.
    QTest::newRow("RFC 32 vector") << QByteArray::fromHex("864FD26F") << false << QByteArray("Hello");
    QTest::newRow("empty without length") << QByteArray() << false << QByteArray();
    // The length prefix of empty data is four zero bytes, which encode as one group of five zero
    // digits.
    QTest::newRow("empty with length") << QByteArray() << true << QByteArray("00000");
    // The text column stays empty here because base85Encode checks only the size for this row,
    // which it recognises by its tag. Renaming the row means changing that comparison too.
    QTest::newRow("five bytes with length") << QByteArray("abcde") << true << QByteArray();
}

void tst_VscaCodecs::base85Encode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, withLength);
    QFETCH(QByteArray, text);
    const QByteArray encoded = encodeBase85(bytes, withLength);
    if (QByteArray(QTest::currentDataTag()) == "five bytes with length") {
        // The four-byte length and five data bytes make 9, padded to 12. That is three groups of
        // five characters, hence 15.
        QCOMPARE(encoded.size(), 15);
    } else {
        QCOMPARE(encoded, text);
        // QByteArray compares null and empty as equal, so the null state is checked separately:
        // empty input without a length must give a null result.
        QCOMPARE(encoded.isNull(), text.isNull());
    }
    QByteArray back;
    // Empty bytes without a length encode to empty text, which the decoder refuses (see the
    // "empty" decode row), so that case has no way back. With a length, the prefix also lets the
    // decoder drop the padding.
    if (!bytes.isEmpty() || withLength) {
        QVERIFY(decodeBase85(encoded, withLength, &back));
        QCOMPARE(back, bytes);
    }
    // None of the characters XML would need escaped.
    QVERIFY(!encoded.contains('&') && !encoded.contains('<') && !encoded.contains('>'));
}

void tst_VscaCodecs::base85Decode_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");
    // Seven characters are one full group and two left over; text must come in whole groups of
    // five.
    QTest::newRow("seven characters") << QByteArray("Hello12") << false << QByteArray();
    QTest::newRow("empty") << QByteArray() << false << QByteArray();
    QTest::newRow("space") << QByteArray("Hel o") << false << QByteArray();
    QTest::newRow("quote") << QByteArray("Hel\"o") << false << QByteArray();
    QTest::newRow("outside ascii") << QByteArray("Hel\xe9o") << false << QByteArray();
    // The explicit size of 5 is needed, as the constructor would otherwise stop at the NUL and
    // test a three-character text instead.
    QTest::newRow("nul") << QByteArray("Hel\0o", 5) << false << QByteArray();
    // Z85's three characters decode as this codec's.
    QTest::newRow("z85 text") << QByteArray("&<>00") << true << QByteArray();
}

void tst_VscaCodecs::base85Decode()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    // Starts non-empty so that a refusal has to clear the output, not merely leave it untouched.
    QByteArray out("x");
    QCOMPARE(decodeBase85(text, false, &out), ok);
    if (!ok) {
        QVERIFY(out.isEmpty());
        return;
    }
    QByteArray same;
    // The expected bytes come from decoding this codec's own spelling: '&', '<' and '>' must give
    // the same values as '_', ',' and ';'. The row's bytes column therefore stays empty.
    QVERIFY(decodeBase85(QByteArray("_,;00"), false, &same));
    QCOMPARE(out, same);
}

void tst_VscaCodecs::base85Geometry()
{
    QPoint p;
    // A negative coordinate shows that the sign survives the trip through text.
    QVERIFY(pointFromBase85(&p, pointToBase85(QPoint(-7, 123456))));
    QCOMPARE(p, QPoint(-7, 123456));
    QRectF r;
    // The fractions are sums of powers of two, so they have exact binary values and rounding
    // cannot blur the comparison.
    QVERIFY(rectFFromBase85(&r, rectFToBase85(QRectF(1.5, -2.25, 30, 40.5))));
    QCOMPARE(r, QRectF(1.5, -2.25, 30, 40.5));
    // Four 32-bit integers are 16 bytes, four groups of five characters, which leaves no room for
    // a length prefix.
    QCOMPARE(rectToBase85(QRect(1, 2, 3, 4)).size(), 20);
    QRect fallback(9, 9, 9, 9);
    QRect out;
    // Ten characters are valid Base-85 but hold only 8 of the 16 bytes a rectangle needs. The call
    // returns false and still writes the fallback to the output.
    QVERIFY(!rectFromBase85(&out, QByteArray("0123456789"), fallback));
    QCOMPARE(out, fallback);
    // A null output is refused even though the text itself is sound.
    QVERIFY(!rectFromBase85(nullptr, rectToBase85(QRect(1, 2, 3, 4))));
    QSizeF s;
    QVERIFY(sizeFFromBase85(&s, sizeFToBase85(QSizeF(0.5, 8))));
    QCOMPARE(s, QSizeF(0.5, 8));
}

void tst_VscaCodecs::displayNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("warning") << QString::fromLatin1(logLevelName(2)) << "Warning";
    QTest::newRow("fatal") << QString::fromLatin1(logLevelName(4)) << "Fatal error";
    QTest::newRow("level 5") << QString::fromLatin1(logLevelName(5)) << "???";
    QTest::newRow("qt") << QString::fromLatin1(messageSourceName(1)) << "Qt";
    QTest::newRow("source -1") << QString::fromLatin1(messageSourceName(-1)) << "???";
    QTest::newRow("project file") << QString::fromLatin1(fileKindName(3)) << "Viscora 2 project file";
    QTest::newRow("unknown") << QString::fromLatin1(fileKindName(4)) << "Unknown";
    QTest::newRow("top") << QString::fromLatin1(viewDirectionName(5)) << "Top";
    QTest::newRow("direction 6") << QString::fromLatin1(viewDirectionName(6)) << "???";
}

void tst_VscaCodecs::displayNames()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(name, expected);
}

void tst_VscaCodecs::packageBytes()
{
    CModelPackage package(QStringLiteral("/tmp/none.3d2"));
    // Only the last part of the path is stored, so the folders of the machine that made the
    // package do not end up in it.
    QVERIFY(package.addEntry(QStringLiteral("C:/models/lamp.dae"), QByteArray("abc")));
    // Traced through: D2 03 and the two version bytes, 01000000 for one entry, 0900 for a name of
    // 9 bytes (8 letters and the NUL), the name, 03000000 for the data size, then the data. Counts
    // and sizes are little-endian.
    QCOMPARE(package.content(), QByteArray::fromHex("D2030001010000000900") + QByteArray("lamp.dae") + QByteArray(1, '\0')
                                    + QByteArray::fromHex("03000000") + QByteArray("abc"));
    QVERIFY(!package.addEntry(QString(), QByteArray("x")));
    QCOMPARE(package.lastError(), QStringLiteral("Invalid file name."));
    QVERIFY(!package.addEntry(QStringLiteral("/a/empty.dae"), QByteArray()));
    // With its NUL this name takes 65536 bytes, one more than the 16-bit length field can hold.
    QVERIFY(!package.addEntry(QStringLiteral("/a/") + QString(65535, QLatin1Char('n')), QByteArray("x")));
    // The refused entries left nothing behind: the count and the first name are as before.
    QCOMPARE(package.count(), 1);
    QCOMPARE(package.entryName(0), QStringLiteral("lamp.dae"));
}

void tst_VscaCodecs::packageRefuses_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    // Builds an entry by hand, not through CModelPackage, so the reader is tested against the
    // layout itself and not against its own writer. The name length counts the NUL: "a.dae" is
    // stored as 6.
    auto entry = [](const QByteArray &name, const QByteArray &data) {
        QByteArray e;
        char w[4];
        qToLittleEndian<quint16>(quint16(name.size() + 1), w);
        e.append(w, 2);
        e.append(name).append('\0');
        qToLittleEndian<quint32>(quint32(data.size()), w);
        e.append(w, 4);
        return e + data;
    };
    const QByteArray one = entry("a.dae", "xyz");
    QTest::newRow("sound") << QByteArray::fromHex("D2030001") + QByteArray::fromHex("01000000") + one << true;
    QTest::newRow("version 0") << QByteArray::fromHex("D2030000") + QByteArray::fromHex("01000000") + one << true;
    QTest::newRow("version 257") << QByteArray::fromHex("D2030101") + QByteArray::fromHex("01000000") + one << false;
    QTest::newRow("count 0") << QByteArray::fromHex("D2030001") + QByteArray::fromHex("00000000") << false;
    QTest::newRow("wrong magic") << QByteArray::fromHex("D3030001") + QByteArray::fromHex("01000000") + one << false;
    // Two entries are announced but the bytes end after the first.
    QTest::newRow("count past the end") << QByteArray::fromHex("D2030001") + QByteArray::fromHex("02000000") + one << false;
    QTest::newRow("huge count") << QByteArray::fromHex("D2030001") + QByteArray::fromHex("FFFFFFFF") + one << false;
    QTest::newRow("data past the end") << QByteArray::fromHex("D2030001") + QByteArray::fromHex("01000000")
                                              + one.left(one.size() - 1)
                                       << false;
    // The name claims 65535 bytes where 8 follow.
    QTest::newRow("name past the end") << QByteArray::fromHex("D2030001") + QByteArray::fromHex("01000000")
                                              + QByteArray::fromHex("FFFF") + QByteArray("abcdefgh")
                                       << false;
}

void tst_VscaCodecs::packageRefuses()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    // fromData takes the compressed form. qCompress puts the uncompressed size in front of the
    // zlib stream as four big-endian bytes, which the next two cases overwrite.
    std::unique_ptr<CModelPackage> p(CModelPackage::fromData(QStringLiteral("/x.3d2"), qCompress(content, 9)));
    QCOMPARE(bool(p), ok);
    // A declared size beyond the bound is refused before inflating.
    QByteArray bomb = qCompress(content, 9);
    qToBigEndian<quint32>(0xFFFFFFF0u, bomb.data());
    QVERIFY(!CModelPackage::fromData(QStringLiteral("/x.3d2"), bomb));
    // A stream that inflates to more than it declares is refused.
    QByteArray liar = qCompress(content + QByteArray(1000, 'z'), 9);
    // For the sound row the first content.size() bytes are a valid package on their own. A reader
    // that simply stopped at the declared size would accept it, so the excess has to be noticed.
    qToBigEndian<quint32>(quint32(content.size()), liar.data());
    QVERIFY(!CModelPackage::fromData(QStringLiteral("/x.3d2"), liar));
}

void tst_VscaCodecs::packageRoundTrip()
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/a/lamp.dae");
    QDir().mkpath(dir.path() + QStringLiteral("/a"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("model bytes");
    f.close();
    const QString path = dir.path() + QStringLiteral("/out/pack.3d2");
    CModelPackage empty(path);
    // A package without entries fails before anything is written, so no file appears at the path.
    QVERIFY(!empty.save());
    QVERIFY(empty.lastError().endsWith(QStringLiteral("should contain at least one file.")));
    QVERIFY(!QFile::exists(path));
    CModelPackage package(path);
    QVERIFY(package.addFile(file));
    // A second entry with the same stored name is kept beside the first, so entries are told apart
    // by index and not by name.
    QVERIFY(package.addEntry(QStringLiteral("/b/lamp.dae"), QByteArray("other")));
    // The "out" folder was not created above, so save has to make it.
    QVERIFY(package.save());
    std::unique_ptr<CModelPackage> back(CModelPackage::fromFile(path));
    QVERIFY(back);
    QCOMPARE(back->count(), 2);
    QCOMPARE(back->entryName(1), QStringLiteral("lamp.dae"));
    QCOMPARE(back->entryData(0), QByteArray("model bytes"));
    QVERIFY(!CModelPackage::fromFile(dir.path() + QStringLiteral("/none.3d2")));
}

void tst_VscaCodecs::packageInflatesInSteps()
{
    // 13 bytes that declare the largest content are refused without
    // reserving it; a sound package of 16 MiB opens within the same bound.
    QByteArray small = qCompress(QByteArray("x"), 9);
    qToBigEndian<quint32>(quint32(CModelPackage::maxContentSize), small.data());
    QCOMPARE(small.size(), 13);
    constexpr qint64 bound = 96 * 1024 * 1024;
    // The lambda returns true when the package is refused, so passing means both refusal and
    // staying inside the 96 MiB bound.
    QVERIFY(VscaTest::passesWithinAddressSpace(
        bound, [&] { return !CModelPackage::fromData(QStringLiteral("/x.3d2"), small); }));
    CModelPackage big(QStringLiteral("/big.3d2"));
    QVERIFY(big.addEntry(QStringLiteral("/a/big.dae"), QByteArray(16 * 1024 * 1024, 'z')));
    // Compressed outside the bounded call, so that the bound measures the opening alone.
    const QByteArray packed = qCompress(big.content(), 9);
    QVERIFY(VscaTest::passesWithinAddressSpace(bound, [&] {
        std::unique_ptr<CModelPackage> back(CModelPackage::fromData(QStringLiteral("/big.3d2"), packed));
        return back && back->count() == 1 && back->entryData(0).size() == 16 * 1024 * 1024;
    }));
    // A stream cut short is refused.
    QVERIFY(!CModelPackage::fromData(QStringLiteral("/big.3d2"), packed.left(packed.size() / 2)));
}

void tst_VscaCodecs::cameraRules()
{
    // The result lies from 0 up to but not including the limit: -30 + 360 = 330, 725 - 720 = 5,
    // and 360 itself becomes 0.
    QCOMPARE(wrapValue(-30.0f, 360.0f), 330.0f);
    QCOMPARE(wrapValue(725.0f, 360.0f), 5.0f);
    QCOMPARE(wrapValue(360.0f, 360.0f), 0.0f);
    CCamera camera;
    camera.updateMatrices(false, 800.0f, 600.0f);
    const QMatrix4x4 before = camera.viewProjection;
    // A view of height 0 keeps the matrices.
    camera.updateMatrices(false, 800.0f, 0.0f);
    QCOMPARE(camera.viewProjection, before);
    QVERIFY(!std::isnan(camera.viewProjection(0, 0)));
    // Dragging far up pins the pitch at 90 degrees, far down at 270.
    float input = 0.0f;
    // The value passed grows by 0.05 a call to about 20, far more than the quarter turn the pitch
    // may take. The second loop brings it down to about -20. The pitch is in radians: 1.5707964 is
    // 90 degrees and 4.712389 is 270, the wrapped form of -90.
    for (int i = 0; i < 400; ++i) {
        input += 0.05f;
        camera.orbit(input, 0.0f);
    }
    QCOMPARE(camera.pitch, 1.5707964f);
    for (int i = 0; i < 800; ++i) {
        input -= 0.05f;
        camera.orbit(input, 0.0f);
    }
    QCOMPARE(camera.pitch, 4.712389f);
    camera.setViewTop();
    // Facing numbers are those viewDirectionName takes, where 5 is "Top".
    QCOMPARE(camera.facing(), 5);
    camera.setViewYaw90();
    QCOMPARE(camera.facing(), 3);
    SCameraState s;
    s.pitch = 0.25f;
    s.yaw = 1.5f;
    s.offset = QVector3D(1, 2, 3);
    camera.setState(s);
    QCOMPARE(camera.state().offset, s.offset);
    QCOMPARE(camera.state().yaw, 1.5f);
    // At rest the view stops changing.
    CCamera still;
    // Updating repeatedly lets the camera's easing run out; a flag that stayed set would keep a
    // view redrawing for ever.
    for (int i = 0; i < 200; ++i)
        still.updateMatrices(false, 800.0f, 600.0f);
    QVERIFY(!still.changed);
}

// No window or graphics are needed, so this main creates only a QCoreApplication. The .moc include
// below it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_VscaCodecs)
#include "tst_vscacodecs.moc"
