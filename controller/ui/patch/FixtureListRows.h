#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QString>

class CFixture;
class QStandardItem;

// What the fixture lists share: the row's object under Qt::UserRole, the
// colour dot, the "#007.Name" labels and the rename rule.

// A round dot of the colour with a darker outline, size x size
// device-independent pixels.
QPixmap makeColorDot(const QColor &color, int size);
// Decimal digits of n (1 for 0 to 9).
int digitCount(quint32 n);
// Digits of the largest index among the fixtures of those kinds (the first
// fixture always counts); 0 for an empty list.
int indexDigits(const QList<CFixture *> &fixtures, const QSet<int> &kinds);

namespace FixtureListRows {

// The object a row's column-0 item keeps (Qt::UserRole, a void*).
void *objectOf(const QStandardItem *item);
void setObject(QStandardItem *item, void *object);
// "#" + index padded to width digits + "." + name.
QString paddedLabel(quint32 index, const QString &name, int width);
// A renamed row's text: a leading "#digits." is dropped, nothing else.
QString nameFromLabel(const QString &text);
// The zone colour of a fixture, white without a zone.
QColor zoneColor(const CFixture *fixture);

} // namespace FixtureListRows
