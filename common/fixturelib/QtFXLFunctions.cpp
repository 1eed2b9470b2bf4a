#include "QtFXLFunctions.h"

#include <QBrush>
#include <QPainter>

#include <algorithm>
#include <cmath>

void writeIntAttribute(QXmlStreamWriter &xml, const QString &name, int value)
{
    xml.writeAttribute(name, QString::number(value, 10));
}

void writeUIntAttribute(QXmlStreamWriter &xml, const QString &name, unsigned int value)
{
    xml.writeAttribute(name, QString::number(value, 10));
}

void writeLongAttribute(QXmlStreamWriter &xml, const QString &name, qint32 value)
{
    xml.writeAttribute(name, QString::number(value, 10));
}

void writeLongLongAttribute(QXmlStreamWriter &xml, const QString &name, qint64 value)
{
    xml.writeAttribute(name, QString::number(value, 10));
}

void writeFloatAttribute(QXmlStreamWriter &xml, const QString &name, float value)
{
    xml.writeAttribute(name, QString::number(double(value), 'g', 6));
}

void writeDoubleAttribute(QXmlStreamWriter &xml, const QString &name, double value)
{
    xml.writeAttribute(name, QString::number(value, 'g', 6));
}

double mapValue(double x, double inMin, double inMax, double outMin, double outMax)
{
    // An empty input range says nothing about where x lies: the middle of the
    // output, as the integer mapping gives (never an infinity or NaN).
    if (inMin == inMax)
        return (outMin + outMax) / 2.0;
    return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float interpolateRange(float t, float a, float b)
{
    if (a > b)
        return (a - b) * t + b;
    return (b - a) * t + a;
}

float interpolateFloat(float t, int a, int b)
{
    if (a == b)
        return 0.0f;
    return float(a) + float(b - a) * t;
}

int mapIntValue(int v, int inMin, int inMax, int outA, int outB)
{
    if (outA == outB)
        return outA;
    if (inMin == inMax)
        return (outA + outB) / 2;
    if (outB < outA)
        return outA - (v - inMin) * (outA - outB) / (inMax - inMin);
    return outA + (v - inMin) * (outB - outA) / (inMax - inMin);
}

float mapValueFraction(int v, int inMin, int inMax, int outA, int outB)
{
    if (outA == outB)
        return 0.0f;
    if (inMin == inMax)
        return 0.5f;
    return float(mapIntValue(v, inMin, inMax, outA, outB)) / 255.0f;
}

float mapValueRatio(int v, int inMin, int inMax, int outA, int outB)
{
    if (outA == outB)
        return 0.0f;
    if (inMin == inMax)
        return 0.5f;
    const int mapped = mapIntValue(v, inMin, inMax, outA, outB);
    const int width = outB < outA ? outA - outB : outB - outA;
    return float(mapped) / float(width);
}

namespace {

// Period in ticks of a speed in tenths of a flash per second; at least 2.
int periodFromSpeed(double speed, double ticksPerSecond)
{
    const int period = int(std::floor(ticksPerSecond * 10.0 / speed + 0.5));
    return period < 3 ? 2 : period;
}

} // namespace

int strobePeriodTicks(float t, int speedA, int speedB, int ticksPerSecond)
{
    const float speed = interpolateRange(t, float(speedA), float(speedB));
    if (!(speed > 0.0f))
        return 0;
    return periodFromSpeed(speed, ticksPerSecond);
}

int strobePeriodFromValue(int v, int inMin, int inMax, int speedA, int speedB, float ticksPerSecond)
{
    const int speed = mapIntValue(v, inMin, inMax, speedA, speedB);
    if (speed <= 0)
        return -1;
    return periodFromSpeed(speed, ticksPerSecond);
}

QColor colorFromBgr(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int colorToBgr(const QColor &color)
{
    return color.red() + color.green() * 256 + color.blue() * 65536;
}

namespace {

int combineComponent(int a, int b)
{
    return std::max(a + b - 255, 0);
}

} // namespace

QColor combineColors(const QColor &a, const QColor &b)
{
    return QColor(combineComponent(a.red(), b.red()), combineComponent(a.green(), b.green()),
                  combineComponent(a.blue(), b.blue()), combineComponent(a.alpha(), b.alpha()));
}

QRgb combineRgb(QRgb a, QRgb b)
{
    return qRgba(combineComponent(qRed(a), qRed(b)), combineComponent(qGreen(a), qGreen(b)),
                 combineComponent(qBlue(a), qBlue(b)), combineComponent(qAlpha(a), qAlpha(b)));
}

void applyIrisMask(QImage &image, double ratio)
{
    if (ratio >= 1.0 || image.isNull())
        return;
    // The brush keeps its own copy of the unchanged pixels.
    const QBrush texture(image.copy());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), Qt::black);
    painter.setBrush(texture);
    const QPointF centre(image.width() / 2, image.height() / 2);
    painter.drawEllipse(centre, image.width() * ratio * 0.5, image.height() * ratio * 0.5);
}

void rotateImageAroundCenter(QImage &image, double degrees)
{
    if (degrees <= 0.0 || image.isNull())
        return;
    QImage rotated(image.size(), image.format());
    rotated.fill(Qt::transparent);
    {
        QPainter painter(&rotated);
        const int halfW = image.width() / 2;
        const int halfH = image.height() / 2;
        painter.translate(halfW, halfH);
        painter.rotate(degrees);
        painter.translate(-halfW, -halfH);
        painter.drawImage(0, 0, image);
    }
    image = rotated;
}

void rotateImageAroundOrigin(QImage &image, double degrees)
{
    if (image.isNull())
        return;
    QImage rotated(image.size(), image.format());
    rotated.fill(Qt::transparent);
    {
        QPainter painter(&rotated);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.rotate(degrees);
        painter.drawImage(0, 0, image);
    }
    image = rotated;
}
