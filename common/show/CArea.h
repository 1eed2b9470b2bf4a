#pragma once

#include <QColor>
#include <QString>

class CShowArchi;

// An area (zone) of a show: a part of the patch with its own scenes. Here
// only what the patch needs: the owning show and the name. Fixtures and named
// selections point to their area; it does not own them.
class CArea
{
public:
    explicit CArea(CShowArchi *show, const QString &name = QStringLiteral("Global"),
                   const QColor &color = QColor(Qt::cyan));
    virtual ~CArea();

    CShowArchi *getShow() const { return show; }
    const QString &getName() const { return name; }
    void setName(const QString &value) { name = value; }
    const QColor &getColor() const { return color; }

private:
    CShowArchi *show;
    QString name;
    QColor color;
};
