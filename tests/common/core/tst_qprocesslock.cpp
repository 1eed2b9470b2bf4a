// The process lock's mutex: recursive for its owner, closed to other threads
// until released as many times as it was taken, and priority-inheriting on
// this system, so the real-time engine tick lifts an editor holding it.

#include "QProcessLock.h"
#include "QTimerLocker.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

bool qprocesslockOtherThreadTakes(QProcessLock &mutex)
{
    std::atomic<bool> took{false};
    std::thread([&] {
        took = mutex.try_lock();
        if (took)
            mutex.unlock();
    }).join();
    return took.load();
}

} // namespace

class TestQProcessLock : public QObject
{
    Q_OBJECT

private slots:
    void nestsForItsOwnerOnly_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("once") << 1;
        QTest::newRow("three times") << 3;
    }
    void nestsForItsOwnerOnly()
    {
        QFETCH(int, depth);
        QProcessLock mutex;
        for (int i = 0; i < depth; ++i) {
            if (i % 2)
                QVERIFY(mutex.try_lock());
            else
                mutex.lock();
        }
        for (int i = 0; i < depth; ++i) {
            QVERIFY(!qprocesslockOtherThreadTakes(mutex));
            mutex.unlock();
        }
        QVERIFY(qprocesslockOtherThreadTakes(mutex));
    }

    void inheritsPriorityOnThisSystem()
    {
#if defined(Q_OS_LINUX)
        QVERIFY(QProcessLock().inheritsPriority());
        QVERIFY(QTimerLocker::processMutex().inheritsPriority());
#else
        QSKIP("priority inheritance is checked on Linux");
#endif
    }

    void guardsReleaseTheProcessLock()
    {
        {
            QTimerLocker outer(QStringLiteral("outer"));
            QTimerLocker inner(QStringLiteral("inner"));
            QVERIFY(!qprocesslockOtherThreadTakes(QTimerLocker::processMutex()));
        }
        QVERIFY(qprocesslockOtherThreadTakes(QTimerLocker::processMutex()));
    }
};

QTEST_GUILESS_MAIN(TestQProcessLock)
#include "tst_qprocesslock.moc"
