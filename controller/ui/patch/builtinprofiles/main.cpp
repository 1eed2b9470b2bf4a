// Writes the generic profiles the add-fixture dialogs offer (red-green-blue,
// with white, neutral white, warm plus cold white, a DALI gear, a single
// dimmer channel and a relay) into the folder named by its argument, in the
// library's own file format; the build compiles them into the program.
#include "CFXLChannel.h"
#include "CFXLCodeProfile.h"
#include "CFXLFixture.h"
#include "CFXLPreset.h"
#include "CFXLProfileFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QtDebug>

#include <memory>

namespace {

struct BuiltInProfile
{
    const char *file;
    QVector<QPair<int, int>> channels; // channel type, preset type
};

// The name a channel of the type is shown with (the quick profile builder
// lists these when it starts from the red-green-blue profile).
QString builtInChannelName(int type)
{
    switch (type) {
    case 25: return QStringLiteral("Red");
    case 26: return QStringLiteral("Green");
    case 27: return QStringLiteral("Blue");
    case 31: return QStringLiteral("White");
    case 43: return QStringLiteral("Warm White");
    case 44: return QStringLiteral("Cold White");
    default: return QStringLiteral("Dimmer");
    }
}

// The fixture type that makes the controller create relay fixtures.
constexpr int kRelayProfileType = 12;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        qWarning("usage: TrovaBuiltInProfiles <folder>");
        return 2;
    }
    const QPair<int, int> red(25, 65), green(26, 66), blue(27, 67), white(31, 4), warm(43, 4), cold(44, 4),
        dimmer(7, 4);
    const BuiltInProfile profiles[] = {
        {"RGB.fxl2", {red, green, blue}},
        {"RGBW.fxl2", {red, green, blue, white}},
        {"NW.fxl2", {white}},
        {"WWCW.fxl2", {warm, cold}},
        {"DALI.fxl2", {dimmer}},
        {"SINGLE.fxl2", {dimmer}},
        {"RELAY.fxl2", {dimmer}},
    };
    const QDir folder(arguments.at(1));
    if (!QDir().mkpath(folder.absolutePath())) {
        qWarning().noquote() << "cannot create" << folder.absolutePath();
        return 1;
    }
    for (const BuiltInProfile &entry : profiles) {
        const bool relay = qstrcmp(entry.file, "RELAY.fxl2") == 0;
        QList<CFXLChannel *> channels;
        for (const auto &channel : entry.channels) {
            if (relay) {
                // The relay profile: one channel whose second preset is the
                // on state (128 to 255), the first the off state.
                channels.append(CFXLCodeProfile::channel(channel.first, {{0, 0, 127}, {0, 128, 255}}));
                channels.last()->name = QStringLiteral("Relay");
                if (CFXLPreset *off = channels.last()->getPreset(0))
                    off->isDefault = true;
                continue;
            }
            channels.append(CFXLCodeProfile::fullRangeChannel(channel.first, channel.second));
            channels.last()->name = builtInChannelName(channel.first);
        }
        const QString name = QLatin1String("_Generic/") + QLatin1String(entry.file);
        std::unique_ptr<CFXLFixture> profile(CFXLCodeProfile::profile(name, channels));
        if (relay)
            profile->fixtureType = kRelayProfileType;
        QString error;
        if (!CFXLProfileFile::writeFile(folder.filePath(QLatin1String(entry.file)), profile->toDocument(false),
                                        &error)) {
            qWarning().noquote() << error;
            return 1;
        }
    }
    return 0;
}
