#include "CFXLPreset.h"

#include "CFXLChannel.h"
#include "CFXLMode.h"
#include "CFXLPictureCache.h"
#include "CFXLXml.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtFXLFunctions.h"
#include "QtFXLPath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Which attributes a preset type carries beside the common ones.
enum class TypeAttributes {
    None,
    Color1,
    Color2,
    Color3,
    Color4,
    DimmerLevel,     // 4: colour, parameter range
    ParamRange,      // 12, 15, 24, 26, 34, 37
    FixedTinted,     // 5: colour, fixed parameter
    Fixed,           // 13, 16, 25, 27, 38
    FilterFix,       // 35: fixed parameter, colour
    Effect,          // 6, 14, 21, 22, 36, 39
    Gobo,            // 7
    Prism,           // 31
    Lamp,            // 17, 18
    TargetEffect,    // 3, 8-11, 28-30, 32, 33, 45, 51-61
    Animation        // 46
};

TypeAttributes attributesOfType(int type)
{
    switch (type) {
    case 1: return TypeAttributes::Color1;
    case 2: return TypeAttributes::Color2;
    case 43: return TypeAttributes::Color3;
    case 44: return TypeAttributes::Color4;
    case 4: return TypeAttributes::DimmerLevel;
    case 12: case 15: case 24: case 26: case 34: case 37: return TypeAttributes::ParamRange;
    case 5: return TypeAttributes::FixedTinted;
    case 13: case 16: case 25: case 27: case 38: return TypeAttributes::Fixed;
    case 35: return TypeAttributes::FilterFix;
    case 6: case 14: case 21: case 22: case 36: case 39: return TypeAttributes::Effect;
    case 7: return TypeAttributes::Gobo;
    case 31: return TypeAttributes::Prism;
    case 17: case 18: return TypeAttributes::Lamp;
    case 3: case 8: case 9: case 10: case 11: case 28: case 29: case 30: case 32: case 33: case 45:
        return TypeAttributes::TargetEffect;
    case 46: return TypeAttributes::Animation;
    default:
        if (type >= 51 && type <= 61)
            return TypeAttributes::TargetEffect;
        return TypeAttributes::None;
    }
}

const QString PRESET_A_TYPE = QStringLiteral("FXLPRESETTYPE");
const QString PRESET_A_NAME = QStringLiteral("FXLPRESETNAME");
const QString PRESET_A_ICON = QStringLiteral("FXLPRESETICON");
const QString A_DMXSTART = QStringLiteral("FXLPRESETDMXSTART");
const QString A_DMXEND = QStringLiteral("FXLPRESETDMXEND");
const QString A_DMXDEFAULT = QStringLiteral("FXLPRESETDMXDEFAULT");
const QString A_SHOWDIMMER = QStringLiteral("FXLPRESETSHOWDIMMER");
const QString A_ID = QStringLiteral("FXLPRESETID");
const QString A_DEFAULT = QStringLiteral("FXLPRESETDEFAULTPRESET");
const QString PRESET_A_COLOR = QStringLiteral("FXLPRESETCOLOR");
const QString A_COLOR2 = QStringLiteral("FXLPRESETCOLOR2");
const QString A_COLOR3 = QStringLiteral("FXLPRESETCOLOR3");
const QString A_COLOR4 = QStringLiteral("FXLPRESETCOLOR4");
const QString A_PARAMMIN = QStringLiteral("FXLPRESETPARAMMIN");
const QString A_PARAMMAX = QStringLiteral("FXLPRESETPARAMMAX");
const QString A_LEVELMIN = QStringLiteral("FXLPRESETLEVELMIN");
const QString A_LEVELMAX = QStringLiteral("FXLPRESETLEVELMAX");
const QString A_EFFECTTYPE = QStringLiteral("FXLPRESETEFFECTTYPE");
const QString A_RANDOM = QStringLiteral("FXLPRESETRANDOM");
const QString A_PRIORITY = QStringLiteral("FXLPRESETPRIORITY");
const QString A_PRISMTYPE = QStringLiteral("FXLPRESETPRISMTYPE");
const QString A_ROTARY = QStringLiteral("FXLPRESETROTARY");
const QString A_SHAKE = QStringLiteral("FXLPRESETSHAKE");
const QString A_SELFROTARY = QStringLiteral("FXLPRESETSELFROTARY");
const QString A_INDEX = QStringLiteral("FXLPRESETINDEX");
const QString A_BOUNCE = QStringLiteral("FXLPRESETBOUNCE");
const QString A_TARGET = QStringLiteral("FXLPRESETTARGET");

void writeFlag(QXmlStreamWriter &xml, const QString &name, bool value)
{
    writeIntAttribute(xml, name, value ? 1 : 0);
}

void writeColor(QXmlStreamWriter &xml, const QString &name, const QColor &color)
{
    writeIntAttribute(xml, name, colorToBgr(color));
}

} // namespace

CFXLPreset::CFXLPreset()
    : type(0)
    , index(0)
    , dmxStart(0)
    , dmxEnd(0)
    , dmxDefault(0)
    , isDefault(false)
    , showDimmer(false)
    , color(Qt::white)
    , color2(Qt::white)
    , color3(Qt::white)
    , color4(Qt::white)
    , targetIndex(-1)
    , paramMin(0)
    , paramMax(0)
    , levelMin(0)
    , levelMax(255)
    , effectType(false)
    , random(false)
    , priority(false)
    , prismType(0)
    , rotary(false)
    , shake(false)
    , selfRotary(false)
    , indexed(false)
    , bounce(false)
    , target(nullptr)
    , channel(nullptr)
{
}

CFXLPreset::CFXLPreset(const CFXLPreset *source)
    : CFXLPreset()
{
    if (!source)
        return;
    type = source->type;
    name = source->name;
    icon = source->icon;
    index = source->index;
    dmxStart = source->dmxStart;
    dmxEnd = source->dmxEnd;
    dmxDefault = source->dmxDefault;
    isDefault = source->isDefault;
    showDimmer = source->showDimmer;
    color = source->color;
    color2 = source->color2;
    color3 = source->color3;
    color4 = source->color4;
    targetIndex = source->targetIndex;
    paramMin = source->paramMin;
    paramMax = source->paramMax;
    levelMin = source->levelMin;
    levelMax = source->levelMax;
    effectType = source->effectType;
    random = source->random;
    priority = source->priority;
    prismType = source->prismType;
    rotary = source->rotary;
    shake = source->shake;
    selfRotary = source->selfRotary;
    indexed = source->indexed;
    bounce = source->bounce;
    target = source->target;
    channel = source->channel;
    id = source->id;
}

CFXLPreset::~CFXLPreset() = default;

void CFXLPreset::readExtra(QXmlStreamReader &)
{
}

void CFXLPreset::writeExtra(QXmlStreamWriter &)
{
}

bool CFXLPreset::isGeneratedType(int presetType)
{
    return presetType >= 63 && presetType <= 83 && presetType != 68 && presetType != 75 && presetType != 76
           && presetType != 77;
}

void CFXLPreset::readEffectSet(QXmlStreamReader &xml)
{
    paramMin = CFXLXml::integer(xml, A_PARAMMIN);
    paramMax = CFXLXml::integer(xml, A_PARAMMAX);
    levelMin = CFXLXml::byte(xml, A_LEVELMIN);
    levelMax = CFXLXml::byte(xml, A_LEVELMAX);
    effectType = CFXLXml::flag(xml, A_EFFECTTYPE);
    random = CFXLXml::flag(xml, A_RANDOM);
    priority = CFXLXml::flag(xml, A_PRIORITY);
}

void CFXLPreset::writeEffectSet(QXmlStreamWriter &xml)
{
    writeIntAttribute(xml, A_PARAMMIN, paramMin);
    writeIntAttribute(xml, A_PARAMMAX, paramMax);
    writeIntAttribute(xml, A_LEVELMIN, levelMin);
    writeIntAttribute(xml, A_LEVELMAX, levelMax);
    writeFlag(xml, A_EFFECTTYPE, effectType);
    writeFlag(xml, A_RANDOM, random);
    writeFlag(xml, A_PRIORITY, priority);
}

bool CFXLPreset::read(QXmlStreamReader &xml)
{
    type = CFXLXml::integer(xml, PRESET_A_TYPE);
    if (isGeneratedType(type))
        return false;
    name = CFXLXml::text(xml, PRESET_A_NAME);
    icon = CFXLXml::text(xml, PRESET_A_ICON);
    dmxStart = CFXLXml::byte(xml, A_DMXSTART);
    dmxEnd = CFXLXml::byte(xml, A_DMXEND);
    dmxDefault = CFXLXml::byte(xml, A_DMXDEFAULT);
    showDimmer = CFXLXml::flag(xml, A_SHOWDIMMER);
    id = CFXLXml::text(xml, A_ID);
    isDefault = CFXLXml::flag(xml, A_DEFAULT);

    switch (attributesOfType(type)) {
    case TypeAttributes::None:
        break;
    case TypeAttributes::Color4:
        color4 = CFXLXml::bgr(xml, A_COLOR4);
        Q_FALLTHROUGH();
    case TypeAttributes::Color3:
        color3 = CFXLXml::bgr(xml, A_COLOR3);
        Q_FALLTHROUGH();
    case TypeAttributes::Color2:
        color2 = CFXLXml::bgr(xml, A_COLOR2);
        Q_FALLTHROUGH();
    case TypeAttributes::Color1:
        color = CFXLXml::bgr(xml, PRESET_A_COLOR);
        break;
    case TypeAttributes::DimmerLevel:
        color = CFXLXml::bgr(xml, PRESET_A_COLOR);
        paramMin = CFXLXml::integer(xml, A_PARAMMIN);
        paramMax = CFXLXml::integer(xml, A_PARAMMAX);
        break;
    case TypeAttributes::ParamRange:
        paramMin = CFXLXml::integer(xml, A_PARAMMIN);
        paramMax = CFXLXml::integer(xml, A_PARAMMAX);
        break;
    case TypeAttributes::FixedTinted:
    case TypeAttributes::FilterFix:
        color = CFXLXml::bgr(xml, PRESET_A_COLOR);
        paramMin = CFXLXml::integer(xml, A_PARAMMIN);
        break;
    case TypeAttributes::Fixed:
        paramMin = CFXLXml::integer(xml, A_PARAMMIN);
        break;
    case TypeAttributes::Effect:
        readEffectSet(xml);
        break;
    case TypeAttributes::Gobo:
        color = CFXLXml::bgr(xml, PRESET_A_COLOR);
        rotary = CFXLXml::flag(xml, A_ROTARY);
        shake = CFXLXml::flag(xml, A_SHAKE);
        bounce = CFXLXml::flag(xml, A_BOUNCE);
        indexed = CFXLXml::flag(xml, A_INDEX);
        if (rotary || shake || indexed || bounce)
            selfRotary = CFXLXml::flag(xml, A_SELFROTARY);
        if (selfRotary)
            readEffectSet(xml);
        break;
    case TypeAttributes::Prism:
        prismType = CFXLXml::integer(xml, A_PRISMTYPE);
        rotary = CFXLXml::flag(xml, A_ROTARY);
        indexed = CFXLXml::flag(xml, A_INDEX);
        if (rotary || indexed)
            selfRotary = CFXLXml::flag(xml, A_SELFROTARY);
        if (selfRotary)
            readEffectSet(xml);
        break;
    case TypeAttributes::Lamp:
        // The flag as written by this system; files of the older form carry
        // it as a colour integer of 0 instead.
        if (CFXLXml::has(xml, A_EFFECTTYPE))
            effectType = CFXLXml::flag(xml, A_EFFECTTYPE);
        else
            effectType = CFXLXml::integer(xml, PRESET_A_COLOR) == 0;
        if (effectType)
            paramMin = CFXLXml::integer(xml, A_PARAMMIN);
        break;
    case TypeAttributes::TargetEffect:
        targetIndex = CFXLXml::integer(xml, A_TARGET);
        readEffectSet(xml);
        break;
    case TypeAttributes::Animation:
        color = CFXLXml::bgr(xml, PRESET_A_COLOR);
        rotary = CFXLXml::flag(xml, A_ROTARY);
        readEffectSet(xml);
        break;
    }
    readExtra(xml);
    return true;
}

int CFXLPreset::targetIndexToWrite() const
{
    if (target)
        return target->index;
    // A target that was never resolved (its mode was not current since it
    // was read) still names its channel by the stored index.
    if (targetIndex < 0)
        return -1;
    if (channel && channel->mode)
        return targetIndex < channel->mode->getNumberOfChannels() ? targetIndex : -1;
    return targetIndex;
}

bool CFXLPreset::write(QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("FXLPRESET"));
    writeIntAttribute(xml, PRESET_A_TYPE, type);
    xml.writeAttribute(PRESET_A_NAME, name);
    xml.writeAttribute(PRESET_A_ICON, icon);
    writeIntAttribute(xml, A_DMXSTART, dmxStart);
    writeIntAttribute(xml, A_DMXEND, dmxEnd);
    writeIntAttribute(xml, A_DMXDEFAULT, dmxDefault);
    writeFlag(xml, A_SHOWDIMMER, showDimmer);
    xml.writeAttribute(A_ID, id);
    writeFlag(xml, A_DEFAULT, isDefault);

    switch (attributesOfType(type)) {
    case TypeAttributes::None:
        break;
    case TypeAttributes::Color1:
        writeColor(xml, PRESET_A_COLOR, color);
        break;
    case TypeAttributes::Color2:
        writeColor(xml, PRESET_A_COLOR, color);
        writeColor(xml, A_COLOR2, color2);
        break;
    case TypeAttributes::Color3:
        writeColor(xml, PRESET_A_COLOR, color);
        writeColor(xml, A_COLOR2, color2);
        writeColor(xml, A_COLOR3, color3);
        break;
    case TypeAttributes::Color4:
        writeColor(xml, PRESET_A_COLOR, color);
        writeColor(xml, A_COLOR2, color2);
        writeColor(xml, A_COLOR3, color3);
        writeColor(xml, A_COLOR4, color4);
        break;
    case TypeAttributes::DimmerLevel:
        writeColor(xml, PRESET_A_COLOR, color);
        writeIntAttribute(xml, A_PARAMMIN, paramMin);
        writeIntAttribute(xml, A_PARAMMAX, paramMax);
        break;
    case TypeAttributes::ParamRange:
        writeIntAttribute(xml, A_PARAMMIN, paramMin);
        writeIntAttribute(xml, A_PARAMMAX, paramMax);
        break;
    case TypeAttributes::FixedTinted:
        writeColor(xml, PRESET_A_COLOR, color);
        writeIntAttribute(xml, A_PARAMMIN, paramMin);
        break;
    case TypeAttributes::Fixed:
        writeIntAttribute(xml, A_PARAMMIN, paramMin);
        break;
    case TypeAttributes::FilterFix:
        writeIntAttribute(xml, A_PARAMMIN, paramMin);
        writeColor(xml, PRESET_A_COLOR, color);
        break;
    case TypeAttributes::Effect:
        writeEffectSet(xml);
        break;
    case TypeAttributes::Gobo:
        writeColor(xml, PRESET_A_COLOR, color);
        writeFlag(xml, A_ROTARY, rotary);
        writeFlag(xml, A_SHAKE, shake);
        writeFlag(xml, A_BOUNCE, bounce);
        writeFlag(xml, A_INDEX, indexed);
        if (rotary || shake || indexed || bounce)
            writeFlag(xml, A_SELFROTARY, selfRotary);
        if (selfRotary)
            writeEffectSet(xml);
        break;
    case TypeAttributes::Prism:
        writeIntAttribute(xml, A_PRISMTYPE, prismType);
        writeFlag(xml, A_ROTARY, rotary);
        writeFlag(xml, A_INDEX, indexed);
        if (rotary || indexed)
            writeFlag(xml, A_SELFROTARY, selfRotary);
        if (selfRotary)
            writeEffectSet(xml);
        break;
    case TypeAttributes::Lamp:
        writeFlag(xml, A_EFFECTTYPE, effectType);
        if (effectType)
            writeIntAttribute(xml, A_PARAMMIN, paramMin);
        break;
    case TypeAttributes::TargetEffect:
        writeIntAttribute(xml, A_TARGET, targetIndexToWrite());
        writeEffectSet(xml);
        break;
    case TypeAttributes::Animation:
        // The set the reader takes, so that animation presets survive a save.
        writeColor(xml, PRESET_A_COLOR, color);
        writeFlag(xml, A_ROTARY, rotary);
        writeEffectSet(xml);
        break;
    }
    writeExtra(xml);
    xml.writeEndElement();
    return !xml.hasError();
}

bool CFXLPreset::isVariable() const
{
    if (showDimmer)
        return dmxEnd > dmxStart;
    switch (type) {
    case 3: case 4: case 6: case 8: case 9: case 10: case 11: case 12: case 14: case 15: case 21: case 22:
    case 24: case 26: case 28: case 29: case 32: case 33: case 34: case 36: case 37: case 39: case 45:
    case 46: case 61:
        return true;
    default:
        return false;
    }
}

bool CFXLPreset::isColorMixPreset() const
{
    return (type >= 65 && type <= 67) || (type >= 69 && type <= 71) || (type >= 78 && type <= 82);
}

bool CFXLPreset::isPanTiltPreset() const
{
    return type == 63 || type == 64;
}

bool CFXLPreset::isDimmerPreset() const
{
    return type == 4;
}

CFXLPreset *CFXLPreset::createColorPreset(const QString &name, const QColor &color, const QColor &color2)
{
    CFXLPreset *preset = QtFXL::builder()->createPreset();
    preset->type = 1;
    preset->name = name;
    preset->icon.clear();
    preset->index = 0;
    preset->dmxStart = 0;
    preset->dmxEnd = 255;
    preset->dmxDefault = 255;
    preset->isDefault = true;
    preset->showDimmer = true;
    preset->targetIndex = -1;
    preset->paramMin = 0;
    preset->paramMax = 100;
    preset->levelMin = 0;
    preset->levelMax = 255;
    preset->effectType = false;
    preset->random = false;
    preset->priority = false;
    preset->prismType = 0;
    preset->rotary = false;
    preset->shake = false;
    preset->selfRotary = false;
    preset->indexed = false;
    preset->bounce = false;
    preset->color = color;
    preset->color2 = color2;
    preset->channel = nullptr;
    preset->target = nullptr;
    preset->id.clear();
    return preset;
}

CFXLPreset *CFXLPreset::createPanPreset()
{
    CFXLPreset *preset = createColorPreset(QStringLiteral("Pan"), Qt::white, Qt::white);
    preset->type = 63;
    preset->icon = QDir::toNativeSeparators(QStringLiteral("Merovande/icon/Presets/PanTilt/pan"));
    return preset;
}

CFXLPreset *CFXLPreset::createTiltPreset()
{
    CFXLPreset *preset = createColorPreset(QStringLiteral("Tilt"), Qt::white, Qt::white);
    preset->type = 64;
    preset->icon = QDir::toNativeSeparators(QStringLiteral("Merovande/icon/Presets/PanTilt/tilt"));
    return preset;
}

// --- pictures -------------------------------------------------------------

namespace {

QImage whiteImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QString colorKey(const QColor &c)
{
    return QString::number(c.rgba(), 16);
}

} // namespace

QString CFXLPreset::swatchKey() const
{
    // Keyed on what the swatch shows, so that two presets of the same name
    // and position but different colours never share a picture.
    QString key = QStringLiteral("#swatch/%1/").arg(type) + colorKey(color);
    if (type == 2 || type == 43 || type == 44)
        key += QLatin1Char('/') + colorKey(color2);
    if (type == 43 || type == 44)
        key += QLatin1Char('/') + colorKey(color3);
    if (type == 44)
        key += QLatin1Char('/') + colorKey(color4);
    return key;
}

QImage CFXLPreset::paintSwatch() const
{
    const int n = CFXLPictureCache::SwatchSize;
    QImage image(n, n, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    QPainter painter(&image);
    switch (type) {
    case 2:
        painter.fillRect(n / 2, 0, n - n / 2, n, color2);
        break;
    case 43: {
        // Each pixel takes the colour of the first polygon that holds it.
        const QPolygon first({QPoint(0, 0), QPoint(n / 2, 0), QPoint(n / 2, n / 3), QPoint(0, n)});
        const QPolygon second({QPoint(n / 2, n / 3), QPoint(n / 2, 0), QPoint(n, 0), QPoint(n, n)});
        const QPolygon third({QPoint(0, n), QPoint(n / 2, n / 3), QPoint(n, n)});
        const QRgb c1 = color.rgba();
        const QRgb c2 = color2.rgba();
        const QRgb c3 = color3.rgba();
        painter.end();
        for (int y = 0; y < n; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < n; ++x) {
                const QPoint p(x, y);
                if (first.containsPoint(p, Qt::OddEvenFill))
                    line[x] = c1;
                else if (second.containsPoint(p, Qt::OddEvenFill))
                    line[x] = c2;
                else if (third.containsPoint(p, Qt::OddEvenFill))
                    line[x] = c3;
            }
        }
        return image;
    }
    case 44:
        painter.fillRect(n / 2, 0, n - n / 2, n / 2, color2);
        painter.fillRect(0, n / 2, n / 2, n - n / 2, color3);
        painter.fillRect(n / 2, n / 2, n - n / 2, n - n / 2, color4);
        break;
    default:
        break;
    }
    return image;
}

const QImage &CFXLPreset::getIcon(int size)
{
    if (type == 1 || type == 2 || type == 43 || type == 44)
        return CFXLPictureCache::icon(swatchKey(), [this]() { return paintSwatch(); });

    const QString lower = icon.toLower();
    const QString iconPath = icon;
    return CFXLPictureCache::icon(lower, [lower, iconPath, size]() {
        const int side = qMax(1, size);
        const int cut = qMax(lower.lastIndexOf(QLatin1Char('/')), lower.lastIndexOf(QLatin1Char('\\')));
        const QString base = lower.mid(cut + 1);
        CFXLPictureCache::initResources();
        const QString resource = QStringLiteral(":/FXLIcons/FXLIcons/") + base + QStringLiteral(".svg");
        if (!base.isEmpty() && QFile::exists(resource)) {
            const auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
            const qreal ratio = gui ? gui->devicePixelRatio() : 1.0;
            const int pixels = int(ratio * side);
            QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QSvgRenderer renderer(resource);
            QPainter painter(&image);
            renderer.render(&painter, QRectF(0, 0, side, side));
            return image;
        }
        const QString file = QtFXLPath::findIconFile(iconPath, {QStringLiteral(".png"), QStringLiteral(".ico")});
        if (!file.isEmpty() && QtFXLPath::isRegularFile(file, CFXLPictureCache::MaxIconFileSize)) {
            QImage image;
            if (image.load(file))
                return image;
        }
        return whiteImage(side);
    });
}

const QImage &CFXLPreset::getVscagIcon()
{
    const QString key = (icon + QStringLiteral(".vscag")).toLower();
    const QString iconPath = icon;
    return CFXLPictureCache::slotIcon(key, [iconPath]() {
        const int side = CFXLPictureCache::iconSize();
        const QString file = QtFXLPath::findIconFile(iconPath, {QStringLiteral(".vscag")});
        QFile in(file);
        if (file.isEmpty() || !QtFXLPath::isRegularFile(file, CFXLPictureCache::MaxIconFileSize)
            || !in.open(QIODevice::ReadOnly)) {
            qDebug().noquote() << "CFXLPreset::getVscagIcon() "
                                      + QtFXL::getLibraryBasePath() + QLatin1Char('/')
                                      + QtFXLPath::toPlatformSeparators(iconPath) + QStringLiteral(".vscag")
                               << " failed !";
            return whiteImage(side);
        }
        QByteArray bytes = in.read(CFXLPictureCache::MaxIconFileSize);
        const quint8 offset = CFXLPictureCache::vscagOffset();
        for (char &b : bytes)
            b = char(quint8(quint8(b) - offset));
        QImage image = QImage::fromData(bytes);
        if (!image.isNull())
            image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (image.isNull())
            return whiteImage(side);
        return image;
    });
}
