#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QXmlStreamWriter>

// Free functions shared by every class that writes XML, by the editors and by
// the beam renderer. They hold no state.

// Numeric XML attribute writers. Integers are written in decimal; floating
// point values in the general format with 6 significant digits.
void writeIntAttribute(QXmlStreamWriter &xml, const QString &name, int value);
void writeUIntAttribute(QXmlStreamWriter &xml, const QString &name, unsigned int value);
void writeLongAttribute(QXmlStreamWriter &xml, const QString &name, qint32 value);
void writeLongLongAttribute(QXmlStreamWriter &xml, const QString &name, qint64 value);
void writeFloatAttribute(QXmlStreamWriter &xml, const QString &name, float value);
void writeDoubleAttribute(QXmlStreamWriter &xml, const QString &name, double value);

// Linear map of x from [inMin, inMax] onto [outMin, outMax].
double mapValue(double x, double inMin, double inMax, double outMin, double outMax);
// Runs from the lower of a and b up to the higher one, whatever their order.
float interpolateRange(float t, float a, float b);
// a + (b - a) * t; 0 when a equals b.
float interpolateFloat(float t, int a, int b);
// Integer linear map of v from [inMin, inMax] onto [outA, outB].
int mapIntValue(int v, int inMin, int inMax, int outA, int outB);
// mapIntValue() divided by 255.
float mapValueFraction(int v, int inMin, int inMax, int outA, int outB);
// mapIntValue() divided by the width of the output range.
float mapValueRatio(int v, int inMin, int inMax, int outA, int outB);
// Flash period in engine ticks for a speed in tenths of a flash per second,
// interpolated between two speeds; 0 when the speed is not above 0, at least 2.
int strobePeriodTicks(float t, int speedA, int speedB, int ticksPerSecond);
// The same with the speed mapped from a DMX value; -1 when the speed is not above 0.
int strobePeriodFromValue(int v, int inMin, int inMax, int speedA, int speedB, float ticksPerSecond);

// Colour integers of the profile files: red + 256 * green + 65536 * blue.
QColor colorFromBgr(int value);
int colorToBgr(const QColor &color);
// Per component max(a + b - 255, 0), alpha included.
QColor combineColors(const QColor &a, const QColor &b);
QRgb combineRgb(QRgb a, QRgb b);

// Keeps the image inside a centred ellipse of ratio times its size; black outside.
void applyIrisMask(QImage &image, double ratio);
// Rotates about the centre without smoothing; angles of 0 or less change nothing.
void rotateImageAroundCenter(QImage &image, double degrees);
// Rotates about the top-left corner with smoothing.
void rotateImageAroundOrigin(QImage &image, double degrees);
