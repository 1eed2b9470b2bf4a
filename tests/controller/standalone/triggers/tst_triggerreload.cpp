// A project whose controller holds rules of every kind, saved and read back
// by a second process: the bytes it writes again are the bytes saved. Run
// with TROVA_RULES_RELOAD_IN and TROVA_RULES_RELOAD_OUT set, this program is
// that second process.

#include "TriggerTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using triggertest::TriggerFixture;

namespace {

// The second process: reads the configuration of the input file against the
// same project scenes and variables, and writes it to the output file.
int reloadInSecondProcess(const QString &in, const QString &out)
{
    // The fixture is built afresh in this process, so the file is all that is shared with the
    // parent: whatever configBytes() writes below has to come from what the input states.
    TriggerFixture f;
    QFile input(in);
    // Failures return different codes, 2 for an input that cannot be opened, 3 for one that does
    // not load and 4 for the output, so a failed comparison of exitCode() in the parent tells
    // which step broke.
    if (!input.open(QIODevice::ReadOnly))
        return 2;
    bool ok = false;
    const std::unique_ptr<CSAConfig> loaded = standalonetest::configFromBytes(input.readAll(), &f.scenes, &ok);
    if (!ok)
        return 3;
    QFile output(out);
    if (!output.open(QIODevice::WriteOnly))
        return 4;
    output.write(standalonetest::configBytes(*loaded));
    return 0;
}

} // namespace

class tst_triggerreload : public QObject
{
    Q_OBJECT

private slots:
    void rulesOfEveryKindReloadUnchanged();
    void aSecondProcessWritesTheSameBytes();
};

void tst_triggerreload::rulesOfEveryKindReloadUnchanged()
{
    TriggerFixture f;
    triggertest::addRulesOfEveryKind(f);
    const QByteArray saved = standalonetest::configBytes(*f.config);
    bool ok = false;
    const std::unique_ptr<CSAConfig> loaded = standalonetest::configFromBytes(saved, &f.scenes, &ok);
    QVERIFY(ok);
    QCOMPARE(QString::fromUtf8(standalonetest::configBytes(*loaded)), QString::fromUtf8(saved));
    auto *device = dynamic_cast<CSAControllerDevice *>(loaded->deviceAt(0));
    QVERIFY(device);
    // QCOMPARE leaves the test on a mismatch, so the equal counts here and below keep triggerAt(),
    // conditionAt() and actionAt() within range on both sides.
    QCOMPARE(device->triggerCount(false), f.device->triggerCount(false));
    for (int i = 0; i < device->triggerCount(false); ++i) {
        const CSATrigger *a = f.device->triggerAt(i);
        const CSATrigger *b = device->triggerAt(i);
        QCOMPARE(b->device(), device);
        QCOMPARE(b->name(), a->name());
        QCOMPARE(b->isActive(), a->isActive());
        QCOMPARE(b->event()->description(), a->event()->description());
        QCOMPARE(b->conditionCount(), a->conditionCount());
        for (int k = 0; k < b->conditionCount(); ++k)
            QCOMPARE(b->conditionAt(k)->description(), a->conditionAt(k)->description());
        QCOMPARE(b->actionCount(), a->actionCount());
        for (int k = 0; k < b->actionCount(); ++k) {
            QCOMPARE(b->actionAt(k)->description(), a->actionAt(k)->description());
            QCOMPARE(b->actionAt(k)->value(), a->actionAt(k)->value());
            QCOMPARE(b->actionAt(k)->priority(), a->actionAt(k)->priority());
            QCOMPARE(b->actionAt(k)->dmxIn(), a->actionAt(k)->dmxIn());
        }
        // Zones are the loaded device's own pages.
        const CSADevicePage *zone = b->actionAt(0) ? b->actionAt(0)->zone() : nullptr;
        // A missing zone passes. A zone that is set has to be found in the loaded device; a
        // pointer that still led to a page of f.device would fail here.
        QVERIFY(!zone || device->indexOfPage(zone) >= 0);
    }
}

void tst_triggerreload::aSecondProcessWritesTheSameBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath(QStringLiteral("rules.xml"));
    const QString out = dir.filePath(QStringLiteral("again.xml"));
    QByteArray saved;
    {
        // The inner scope destroys the QFile, which flushes and closes it, before the child is
        // started and reads it.
        TriggerFixture f;
        triggertest::addRulesOfEveryKind(f);
        saved = standalonetest::configBytes(*f.config);
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(saved), qint64(saved.size()));
    }
    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TROVA_RULES_RELOAD_IN"), in);
    environment.insert(QStringLiteral("TROVA_RULES_RELOAD_OUT"), out);
    peer.setProcessEnvironment(environment);
    // The program starts itself again. The two variables were added to the child's environment
    // alone, so this process keeps running its tests.
    peer.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("tst_triggerreload")});
    QVERIFY(peer.waitForFinished(60000));
    // exitCode() means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(peer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(peer.exitCode(), 0);
    QFile again(out);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(again.readAll()), QString::fromUtf8(saved));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString in = qEnvironmentVariable("TROVA_RULES_RELOAD_IN");
    const QString out = qEnvironmentVariable("TROVA_RULES_RELOAD_OUT");
    // This has to come before qExec(): a child that ran the tests would start a child of its own
    // in turn. With only one of the two variables set, the tests run as usual.
    if (!in.isEmpty() && !out.isEmpty())
        return reloadInSecondProcess(in, out);
    tst_triggerreload test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_triggerreload.moc"
