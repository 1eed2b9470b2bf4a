/*
 * Builds and reads the rows of the fixture lists. A label is made by paddedLabel(), usually with
 * the width from indexDigits() so that the numbers line up, and nameFromLabel() takes the number
 * off again after a rename. Each row's object travels as an untyped pointer, so the reader must
 * cast it back to the type that was stored.
 */
#include "FixtureListRows.h"

#include "CArea.h"
#include "CFixture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardItem>

QPixmap makeColorDot(const QColor &color, int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap is made in device pixels and told its ratio, so the drawing below can use plain
    // units: size 10 at ratio 2 gives 20 x 20 pixels.
    QPixmap dot(int(size * ratio), int(size * ratio));
    dot.setDevicePixelRatio(ratio);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, size, size));
    painter.setPen(QPen(color.darker(125), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-unit inset keeps the one-unit outline inside the pixmap.
    painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    return dot;
}

int digitCount(quint32 n)
{
    int digits = 1;
    // 120 goes to 12 and then 1, which makes three digits.
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

int indexDigits(const QList<CFixture *> &fixtures, const QSet<int> &kinds)
{
    if (fixtures.isEmpty())
        return 0;
    quint32 highest = fixtures.first() ? fixtures.first()->getIndex() : 0;
    for (CFixture *fixture : fixtures) {
        if (fixture && kinds.contains(fixture->getKind()))
            highest = qMax(highest, fixture->getIndex());
    }
    return digitCount(highest);
}

namespace FixtureListRows {

void *objectOf(const QStandardItem *item)
{
    return item ? item->data(Qt::UserRole).value<void *>() : nullptr;
}

void setObject(QStandardItem *item, void *object)
{
    item->setData(QVariant::fromValue(object), Qt::UserRole);
}

QString paddedLabel(quint32 index, const QString &name, int width)
{
    const QString number = QString::number(index);
    // Index 7 at width 3 gives "#007."; an index longer than the width is written in full.
    return QStringLiteral("#") + QString(qMax(0, width - number.size()), QLatin1Char('0')) + number
           + QLatin1Char('.') + name;
}

QString nameFromLabel(const QString &text)
{
    static const QRegularExpression prefix(QStringLiteral("^#\\d+\\."));
    QString name = text;
    // Only the prefix at the very start matches, so "#007.#1.Spot" becomes "#1.Spot".
    return name.remove(prefix);
}

QColor zoneColor(const CFixture *fixture)
{
    return fixture && fixture->getArea() ? fixture->getArea()->getColor() : QColor(Qt::white);
}

} // namespace FixtureListRows
