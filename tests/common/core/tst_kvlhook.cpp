#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

#include "KvlHook.h"

// The environment variable that makes this program the child that calls an
// unset required hook (and, in a Debug build, stops at its assertion).
static const char *const kvlHookChildVariable = "TST_KVLHOOK_CALL_UNSET";

// Hooks: a required one stops a Debug build with its name when called
// unset; an optional one answers its fallback; both call what is installed.
class TestKvlHook : public QObject
{
    Q_OBJECT
private slots:
    void unsetRequiredHookStopsDebugBuildWithItsName()
    {
#ifdef QT_NO_DEBUG
        QSKIP("the assertion exists in Debug builds only");
#else
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kvlHookChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_kvlhook")});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QByteArray error = child.readAllStandardError();
        QVERIFY2(error.contains("writeShow"), error.constData());
        QVERIFY2(error.contains("required hook called before it was installed"), error.constData());
        QVERIFY2(!error.contains("child went on"), error.constData());
#endif
    }

    void unsetOptionalHookAnswersFallback()
    {
        KvlHook<bool()> maybeSave("maybeSave", KvlHookOptional, true);
        KvlHook<QString(const QString &)> chooseFile("chooseFile", KvlHookOptional);
        KvlHook<QList<int>()> selection("selection", KvlHookOptional);
        KvlHook<void(int)> told("told", KvlHookOptional);
        QVERIFY(!maybeSave.isSet());
        QVERIFY(!maybeSave.isRequired());
        QCOMPARE(maybeSave(), true);
        QCOMPARE(chooseFile(QStringLiteral("show")), QString());
        QVERIFY(chooseFile(QStringLiteral("show")).isNull());
        QCOMPARE(selection(), QList<int>());
        told(3); // nothing happens, nothing stops
    }

    void installedHookIsCalledAndCanBeRemoved()
    {
        KvlHook<int(int, const QString &)> required("required");
        KvlHook<bool()> optional("optional", KvlHookOptional, true);
        QVERIFY(required.isRequired());
        QCOMPARE(QString::fromLatin1(required.name()), QStringLiteral("required"));

        QString seen;
        required = [&seen](int value, const QString &text) {
            seen = text;
            return value * 2;
        };
        optional = [] { return false; };
        QVERIFY(required.isSet());
        QCOMPARE(required(21, QStringLiteral("answer")), 42);
        QCOMPARE(seen, QStringLiteral("answer"));
        QCOMPARE(optional(), false);

        // A copy keeps the function, the name and the presence.
        const KvlHook<int(int, const QString &)> copy = required;
        QCOMPARE(copy(2, QString()), 4);
        QVERIFY(copy.isRequired());
        QVERIFY(copy.function());

        // Removing the function brings the fallback back.
        optional = nullptr;
        QVERIFY(!optional.isSet());
        QCOMPARE(optional(), true);
        optional = KvlHook<bool()>::Function();
        QCOMPARE(optional(), true);
    }
};

int main(int argc, char **argv)
{
    if (std::getenv(kvlHookChildVariable)) {
        KvlHook<bool(int)> writeShow("writeShow");
        const bool written = writeShow(1);
        // Only reached when the assertion is compiled out.
        std::fprintf(stderr, "child went on: %d\n", int(written));
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestKvlHook test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kvlhook.moc"
