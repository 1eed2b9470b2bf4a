#pragma once

#include <QByteArray>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

// A printable text form of byte blocks and geometry values, 5 characters for
// every 4 bytes: the Z85 encoding with "_", "," and ";" in place of "&", "<"
// and ">", so that the text needs no escaping in XML. Z85 text decodes too;
// any other character outside the alphabet makes the text invalid.

// The text of a block, optionally led by a group holding the block's
// length; a null array for an empty block without length.
QByteArray encodeBase85(const QByteArray &bytes, bool withLength);
// The block of a text; false (and an empty block) for a text that is empty,
// not a multiple of 5 long, holds a character outside the alphabet, or
// whose length group disagrees with its size.
bool decodeBase85(const QByteArray &text, bool withLength, QByteArray *out);
// Appends the 5 digits of one 32-bit value.
void encodeBase85Word(quint32 value, QByteArray &text);
// One group at the cursor; false when fewer than 5 characters remain or a
// character is outside the alphabet.
bool decodeBase85Word(quint32 *value, const char *&cursor, int &remaining);

QByteArray pointToBase85(const QPoint &value);
QByteArray pointFToBase85(const QPointF &value);
QByteArray sizeToBase85(const QSize &value);
QByteArray sizeFToBase85(const QSizeF &value);
QByteArray rectToBase85(const QRect &value);
QByteArray rectFToBase85(const QRectF &value);
// Set the value and return true when the text holds exactly the value's
// bytes; else set the default and return false. A null value: false.
bool pointFromBase85(QPoint *value, const QByteArray &text, const QPoint &fallback = QPoint());
bool pointFFromBase85(QPointF *value, const QByteArray &text, const QPointF &fallback = QPointF());
bool sizeFromBase85(QSize *value, const QByteArray &text, const QSize &fallback = QSize());
bool sizeFFromBase85(QSizeF *value, const QByteArray &text, const QSizeF &fallback = QSizeF());
bool rectFromBase85(QRect *value, const QByteArray &text, const QRect &fallback = QRect());
bool rectFFromBase85(QRectF *value, const QByteArray &text, const QRectF &fallback = QRectF());
