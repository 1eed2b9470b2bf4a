// Custom files and device settings of a device show: the folder of a write
// to the computer, "sync.ini" and the keypad setting.

#include "QtKvlStandAloneShowWriter.h"

#include "CSAConfig.h"
#include "CSADevice.h"

#include "Ferrolink.h"

#include <QDebug>

// The identification is the first of these that exists: the serial, the address up to its first
// slash, the device's index in its owner, or 0 without an owner. A device "Hall 1" with serial
// 1234 gives path + "/Show_Hall_1_1234/Show1". A null device gives an empty string.
QString QtKvlStandAloneShowWriter::deviceFolder(const CSADevice *device, const QString &path)
{
    if (!device)
        return QString();
    QString identification = device->serial();
    if (identification.isEmpty()) {
        const QString address = device->address();
        if (address.isEmpty())
            identification = QString::number(device->owner() ? device->owner()->indexOfDevice(device) : 0);
        else
            identification = address.section(QLatin1Char('/'), 0, 0);
    }
    QString name = QStringLiteral("%1_%2").arg(device->name(), identification);
    // One folder name: nothing in it can step out of the chosen folder.
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(' '))
            c = QLatin1Char('_');
    }
    return path + QStringLiteral("/Show_") + name + QStringLiteral("/Show1");
}

// Six bytes: the leader flag, a zero, then the serial as 32 bits with the lowest byte first.
// Leader with serial "1000" (0x3E8) gives 01 00 E8 03 00 00. A serial that is not decimal or does
// not fit 32 bits is written as 0.
QByteArray QtKvlStandAloneShowWriter::syncIniBytes(bool leader, const QString &serial)
{
    bool number = false;
    const quint32 value = serial.trimmed().toUInt(&number, 10);
    const quint32 serialNumber = number ? value : 0;
    QByteArray bytes(6, '\0');
    bytes[0] = char(leader ? 1 : 0);
    bytes[1] = 0;
    for (int i = 0; i < 4; ++i)
        bytes[2 + i] = char((serialNumber >> (8 * i)) & 0xFF);
    return bytes;
}

// Button events in the rules take precedence over keypadMode. With neither button events nor
// buttons the device's setting stays as it is.
void QtKvlStandAloneShowWriter::applyKeypadSetting(Frlk_Device *hardware, bool usesButtonEvents, bool hasButtons,
                                                   int keypadMode)
{
    if (!hardware || !hardware->isInterfaceSupported(Frlk_KvlSettingsInterface::InterfaceType))
        return;
    auto *settings = hardware->getInterface<Frlk_KvlSettingsInterface>();
    Frlk_KvlSettingsInterface::Item *item = settings ? settings->getItem("Keypad Mode") : nullptr;
    if (!item)
        return;
    if (usesButtonEvents) {
        // The rules read the buttons: the first value that hands them over.
        for (const Frlk_NamedVariant &value : item->getAllowedValues()) {
            // If no allowed value equals 1, nothing is set and nothing is stored.
            if (value.toInt() == 1) {
                item->setValue(value, true);
                settings->storeSettings(true);
                break;
            }
        }
    } else if (hasButtons) {
        item->setValue(Frlk_Variant(keypadMode), true);
        settings->storeSettings(true);
    }
}

// A device without a file manager is skipped silently, and a failed write is only logged: the
// caller learns of neither.
void QtKvlStandAloneShowWriter::writeSyncFile(Frlk_Device *hardware, const QByteArray &bytes)
{
    Frlk_FileManagerInterface *files = fileManagerInterface(hardware);
    if (!files)
        return;
    const Frlk_ByteArray content(bytes.constData(), size_t(bytes.size()));
    if (files->writeFile(Frlk_WString::fromUtf8(SyncFileName), content, true)) {
        qDebug().noquote() << QStringLiteral("sync.ini file created");
        return;
    }
    // Fetched straight after the failed write, before another library call can replace the code.
    const Frlk_ErrorCode code = libFrw().getLastError();
    qWarning().noquote() << QStringLiteral("An error occurred while writing file\n") + QStringLiteral("Frlk_Error:")
                                + QString::number(int(code)) + QStringLiteral("\n") + QStringLiteral("Description:")
                                + QString::fromStdString(Frlk_Error::getErrorDescription(code));
}
