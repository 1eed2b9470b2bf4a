#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The colour part of a DALI device-type-8 setting. Each kind knows its mode,
// renders itself as an on-screen colour where that makes sense, describes
// itself in one line, compares, copies and clones itself.
class DaliColor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DaliColor is an abstract class")
    Q_PROPERTY(DaliColorModes colorMode READ getColorMode NOTIFY colorChanged)
    Q_PROPERTY(QColor render READ getRender NOTIFY colorChanged)
    Q_PROPERTY(QString textualValue READ getTextualValue NOTIFY colorChanged)
    Q_PROPERTY(bool renderAvailable READ isRenderAvailable NOTIFY colorChanged)

public:
    enum DaliColorModes {
        CM_UNKNOWN = 0,
        CM_MASK = 1,
        CM_NO_COLOR = 2,
        CM_CCT = 3,
        CM_RGBWAF = 4,
        CM_XY = 5,
        CM_PRIMARY_N = 6,
    };
    Q_ENUM(DaliColorModes)

    explicit DaliColor(QObject *parent = nullptr);
    ~DaliColor() override;

    Q_INVOKABLE virtual DaliColorModes getColorMode() const = 0;
    Q_INVOKABLE QColor getRender() const { return m_render; }
    Q_INVOKABLE QString getTextualValue() const { return m_textualValue; }
    Q_INVOKABLE virtual bool isRenderAvailable() const;

    virtual void updateRender();
    virtual void updateTextualValue() = 0;
    virtual bool isEqual(const DaliColor *other) const = 0;
    // A new object of the same kind with the same values, without parent;
    // the caller owns it.
    virtual DaliColor *clone() const = 0;
    virtual void copyValues(const DaliColor *other) = 0;

    // Copies the values of a colour of the same kind; does nothing otherwise.
    void copyFrom(const DaliColor *other);

    bool operator==(const DaliColor &other) const;
    bool operator!=(const DaliColor &other) const { return !(*this == other); }

signals:
    void colorChanged();

protected:
    void setRender(const QColor &render);
    void setTextualValue(const QString &textualValue);

private:
    QColor m_render;
    QString m_textualValue;
};
