/*
 * Checks that one retranslateAll() pass reaches exactly the translatable objects alive, and
 * returns how many it visited. The probe counts its own calls and can run a hook in the middle of
 * a pass.
 */
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "ITranslatable.h"

namespace {
struct TranslatableProbe : public ITranslatable
{
    int calls = 0;
    std::function<void()> onRetranslate;
    void retranslate() override
    {
        ++calls;
        if (onRetranslate)
            onRetranslate();
    }
};
} // namespace

class tst_ITranslatable : public QObject
{
    Q_OBJECT
private slots:
    void emptyRegistry();
    void destroyedObjectsAreNotCalled();
    void objectCreatedDuringPassIsVisited();
};

void tst_ITranslatable::emptyRegistry()
{
    // Holds only while no translatable object lives anywhere in the process.
    QCOMPARE(ITranslatable::retranslateAll(), 0);
}

void tst_ITranslatable::destroyedObjectsAreNotCalled()
{
    TranslatableProbe a;
    auto b = std::make_unique<TranslatableProbe>();
    TranslatableProbe c;
    b.reset();
    QCOMPARE(ITranslatable::retranslateAll(), 2);
    QCOMPARE(a.calls, 1);
    QCOMPARE(c.calls, 1);
}

void tst_ITranslatable::objectCreatedDuringPassIsVisited()
{
    std::vector<std::unique_ptr<TranslatableProbe>> created;
    TranslatableProbe first;
    first.onRetranslate = [&created]() {
        // The guard limits the hook to one new probe, so the pass must return 2: first and the one
        // it created.
        if (created.empty())
            created.push_back(std::make_unique<TranslatableProbe>());
    };
    QCOMPARE(ITranslatable::retranslateAll(), 2);
    QCOMPARE(first.calls, 1);
    QCOMPARE(created.size(), size_t(1));
    QCOMPARE(created.front()->calls, 1);
}

QTEST_APPLESS_MAIN(tst_ITranslatable)
#include "tst_ITranslatable.moc"
