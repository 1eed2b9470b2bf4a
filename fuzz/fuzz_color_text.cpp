// The text form of colours ("r/g/b/.../flags", as stored in projects and
// step data): any text must read without fault, and what the program writes
// back must read as the same colour (a save and reload changes nothing).

#include "FuzzQtSupport.h"

#include "QKvlColor.h"

#include <cstdlib>

namespace {

QList<QByteArray> colorSeeds()
{
    QList<QByteArray> seeds;
    QKvlColor red;
    red.setComponent(QKvlColor::Red, 1.0f);
    seeds << red.toString().toUtf8();
    QKvlColor mixed;
    mixed.setComponent(QKvlColor::Red, 0.25f);
    mixed.setComponent(QKvlColor::Green, 0.5f);
    mixed.setComponent(QKvlColor::Blue, 0.75f);
    mixed.setComponent(QKvlColor::Intensity, 0.9f);
    seeds << mixed.toString().toUtf8();
    seeds << QKvlColor().toString().toUtf8();
    seeds << QByteArray("1/0/0/0/0/0/0/0/1/1/1/1/0/0/0/0/0/1");
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseQt(argc, argv);
    if (trovafuzz::seedFolder())
        trovafuzz::writeSeedsAndExit("color_text", trovafuzz::seedsOf(colorSeeds()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return trovafuzz::PassedOver;
    const QKvlColor color(QString::fromUtf8(trovafuzz::bytesOf(data, size)));
    const QString written = color.toString();
    const QKvlColor reloaded(written);
    if (reloaded.toString() != written)
        std::abort(); // the stored colour drifts from one save to the next
    for (int i = 0; i < QKvlColor::ComponentCount; ++i) {
        if (!reloaded.isComponentSet(i))
            continue;
        const float v = reloaded.getComponent(i);
        if (!(v >= 0.0f && v <= 1.0f))
            std::abort(); // outside the range every component is kept in
        (void)color.getComponent255(i);
        (void)color.getComponent16(i);
    }
    (void)color.colorName();
    return 0;
}
