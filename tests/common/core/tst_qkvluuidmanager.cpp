/*
 * Checks the registry that finds live objects by their uuid text. Constructing an object enters
 * it, destroying it removes it, and setUuid() moves its entry to a new text. The registry is
 * reached through static calls and shared by all objects, including those created on several
 * threads at once.
 */
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <thread>
#include <vector>

#include "QKvlUuidManager.h"

class Item : public QKvlUuidManager
{
};

class TestQKvlUuidManager : public QObject
{
    Q_OBJECT
private slots:
    void freshObjectsAreRegistered()
    {
        Item a, b;
        QVERIFY(a.uuid != b.uuid);
        // Lower case, without braces, 36 characters, with the 4 that marks a random uuid.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                    .match(a.uuid)
                    .hasMatch());
        QCOMPARE(QKvlUuidManager::findObject(a.uuid), &a);
        QCOMPARE(QKvlUuidManager::findObject(b.uuid), &b);
    }

    void unknownTextsFindNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("unknown") << QStringLiteral("00000000-0000-4000-8000-000000000000");
        QTest::newRow("braces") << QStringLiteral("{garbage}");
    }
    void unknownTextsFindNothing()
    {
        QFETCH(QString, text);
        // Keeps the registry from being empty, so the lookup has to miss among real entries.
        Item a;
        QVERIFY(!QKvlUuidManager::findObject(text));
    }

    void destroyedObjectIsGone()
    {
        QString id;
        {
            Item a;
            // Copied out, because the object and its text are gone when the lookup runs.
            id = a.uuid;
        }
        QVERIFY(!QKvlUuidManager::findObject(id));
    }

    void setUuidReplacesTheEntry()
    {
        Item a;
        const QString old = a.uuid;
        a.setUuid(QStringLiteral("11111111-2222-4333-8444-555555555555"));
        QCOMPARE(a.uuid, QStringLiteral("11111111-2222-4333-8444-555555555555"));
        QCOMPARE(QKvlUuidManager::findObject(a.uuid), &a);
        QVERIFY(!QKvlUuidManager::findObject(old));
        a.setUuid(QString()); // ignored
        QCOMPARE(a.uuid, QStringLiteral("11111111-2222-4333-8444-555555555555"));
        QCOMPARE(QKvlUuidManager::findObject(a.uuid), &a);
    }

    void takingOverAnotherObjectsUuid()
    {
        // Held by pointer so that it can be destroyed while second is still alive.
        auto first = std::make_unique<Item>();
        Item second;
        const QString shared = first->uuid;
        second.setUuid(shared);
        QCOMPARE(QKvlUuidManager::findObject(shared), &second);
        QCOMPARE(first->uuid, shared); // keeps its text, no longer found
        // Destroying the object that lost the entry must not remove the entry
        // of the one that took it over.
        first.reset();
        QCOMPARE(QKvlUuidManager::findObject(shared), &second);
    }

    void concurrentCreationIsSafe()
    {
        std::vector<std::thread> threads;
        // Failures are counted here because the QtTest check macros are not meant for use in
        // worker threads.
        std::atomic<int> lost{0};
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 500; ++i) {
                    Item item;
                    if (QKvlUuidManager::findObject(item.uuid) != &item)
                        ++lost;
                }
            });
        }
        // Joining must come before the count is read, and before the vector goes: destroying a
        // joinable thread ends the program.
        for (auto &th : threads)
            th.join();
        QCOMPARE(lost.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestQKvlUuidManager)
#include "tst_qkvluuidmanager.moc"
