/*
 * Presents one QEffectParameter as an IEffectParameter, so that a control can read and change it
 * through the interface alone. Reads are const, and writes take a notify flag beside the new
 * value.
 */
#pragma once

#include "IEffectParameter.h"

#include <QObject>

class QEffectParameter;

// Binds one effect parameter to the widget kit's parameter controls. Made
// a child of the control it serves, so that it lives exactly as long.
class QEffectParameterAdapter : public QObject, public IEffectParameter
{
public:
    // The parent is the Qt owner: deleting it deletes the adapter too.
    QEffectParameterAdapter(QEffectParameter *parameter, QObject *parent);
    ~QEffectParameterAdapter() override;

    QEffectParameter *parameter() const { return m_parameter; }

    int type() const override;
    QString name() const override;
    int intValue() const override;
    float floatValue() const override;
    bool boolValue() const override;
    QString stringValue() const override;
    QString fontFamily() const override;
    QList<QKvlColor> colorsValue() const override;
    QList<QPointF> pointsValue() const override;
    int minimum() const override;
    int maximum() const override;
    QStringList choiceTexts() const override;
    QList<QPixmap> choicePictures() const override;
    int choiceIndex() const override;
    int directionValue() const override;
    QString mediaFilter() const override;

    void setIntValue(int value, bool notify) override;
    void setFloatValue(float value, bool notify) override;
    // Takes an int although boolValue returns a bool. The override has to match the interface, so
    // both signatures change together.
    void setBoolValue(int value, bool notify) override;
    void setStringValue(const QString &text, bool notify) override;
    void setFontValue(const QString &family, bool notify) override;
    void setColorsValue(const QList<QKvlColor> &colors, bool notify) override;
    void setPointsValue(const QList<QPointF> &points, bool notify) override;
    void setPointCount(int n, bool notify) override;
    void setChoiceIndex(int index, bool notify) override;
    void setDirectionValue(int id, bool notify) override;

private:
    // A plain pointer, which Qt does not clear when the parameter goes, so the parameter must stay
    // alive while the adapter is used.
    QEffectParameter *m_parameter;
};
