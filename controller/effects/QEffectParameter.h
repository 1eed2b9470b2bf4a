#pragma once

#include "QEffectParameterValues.h"

class CEffect;
class QXmlStreamReader;
class QXmlStreamWriter;

// One typed setting of an effect. The effect owns its parameters; a parameter
// registers itself with its effect when constructed and never notifies it
// from the constructor. Notifying setters wait for the effect's running
// computation, assign while holding the effect's lock for reading and call the
// effect's parameterChanged, which restarts the computation.
class QEffectParameter
{
public:
    enum Type {
        TypeInteger = 0,
        TypeReal = 1,
        TypeBoolean = 2,
        TypeText = 3,
        TypeColors = 4,
        TypePoints = 5,
        TypeChoice = 6,
        TypePictureChoice = 7,
        TypeMediaFile = 8,
        TypeFont = 9,
        TypeDirection = 10
    };

    // Starting value of a direction parameter (a plain int would make a
    // boolean parameter).
    struct Direction
    {
        int value;
    };

    // Integer: value clamped to [minimum, maximum], default kept as given.
    QEffectParameter(int value, int minimum, int maximum, const QString &name, CEffect *effect, int id);
    // Integer, second form: name, minimum, maximum, value.
    QEffectParameter(const QString &name, int minimum, int maximum, int value, CEffect *effect, int id);
    // Real number.
    QEffectParameter(float value, float minimum, float maximum, const QString &name, CEffect *effect, int id);
    // Boolean.
    QEffectParameter(bool value, const QString &name, CEffect *effect, int id);
    // Text with a font.
    QEffectParameter(const QString &text, const QString &name, CEffect *effect, int id);
    // Colour list with its minimum and maximum count.
    QEffectParameter(const QList<QKvlColor> &colors, int minCount, int maxCount, const QString &name,
                     CEffect *effect, int id);
    // Point list with its minimum and maximum count.
    QEffectParameter(const QList<QPointF> &points, int minCount, int maxCount, const QString &name,
                     CEffect *effect, int id);
    // Choice among texts (at most 255 options).
    QEffectParameter(const QStringList &options, const QString &name, CEffect *effect, int id);
    // Choice among pictures (at most 255 options).
    QEffectParameter(const QList<QPixmap> &options, const QString &name, CEffect *effect, int id);
    // Direction.
    QEffectParameter(Direction value, const QString &name, CEffect *effect, int id);

    // A text literal or a plain number would silently pick the boolean form.
    QEffectParameter(const char *, const QString &, CEffect *, int) = delete;
    QEffectParameter(int, const QString &, CEffect *, int) = delete;
    QEffectParameter(double, const QString &, CEffect *, int) = delete;

    QEffectParameter(const QEffectParameter &) = delete;
    QEffectParameter &operator=(const QEffectParameter &) = delete;
    ~QEffectParameter();

    CEffect *effect() const { return m_effect; }
    int type() const { return m_type; }
    int id() const { return m_id; }
    const QString &name() const { return m_name; }
    bool isVisible() const { return m_shown; }

    int intValue() const { return m_values.intValue; }
    int intDefault() const { return m_values.intDefault; }
    int intMinimum() const { return m_values.intMinimum; }
    int intMaximum() const { return m_values.intMaximum; }
    float floatValue() const { return m_values.floatValue; }
    float floatDefault() const { return m_values.floatDefault; }
    float floatMinimum() const { return m_values.floatMinimum; }
    float floatMaximum() const { return m_values.floatMaximum; }
    bool boolValue() const { return m_values.boolValue; }
    const QString &stringValue() const { return m_values.textValue; }
    const QString &fontValue() const { return m_values.fontValue; }
    int direction() const { return m_values.directionValue; }
    const QList<QKvlColor> &colorsValue() const { return m_values.colorList; }
    int colorMinCount() const { return m_values.colorMinCount; }
    int colorMaxCount() const { return m_values.colorMaxCount; }
    const QList<QPointF> &pointsValue() const { return m_values.pointList; }
    int pointCount() const { return m_values.pointList.size(); }
    int pointMinCount() const { return m_values.pointMinCount; }
    int pointMaxCount() const { return m_values.pointMaxCount; }
    const QStringList &textOptions() const { return m_values.textOptions; }
    const QList<QPixmap> &pictureOptions() const { return m_values.pictureOptions; }
    // The chosen option of a choice (types 6 and 7), 0 for other types. The
    // stored index is not limited by the number of options: bound it where it
    // is used (see boundedIndex).
    int index() const;
    // The chosen option brought into [0, options - 1]; 0 without options.
    int boundedIndex() const;
    const QEffectParameterValues &values() const { return m_values; }

    // Plain setters: assign only, for kinds building or adjusting themselves.
    void setType(int type) { m_type = type; }
    void setName(const QString &name) { m_name = name; }
    void setVisible(bool shown) { m_shown = shown; }
    void setColorMinCount(int count) { m_values.colorMinCount = count; }
    void setColorMaxCount(int count) { m_values.colorMaxCount = count; }
    void setPointMinCount(int count) { m_values.pointMinCount = count; }
    // Raises or lowers the integer maximum (never below the minimum) and
    // lowers the value to it when needed; no notification.
    void setIntMaximum(int maximum);

    // Notifying setters: with an effect and notify set they wait for the
    // effect's computation, assign under its lock and notify it.
    void setIntValue(int value, bool notify = true);
    void setFloatValue(float value, bool notify = true);
    void setBoolValue(bool value, bool notify = true);
    void setStringValue(const QString &text, bool notify = true);
    void setFontValue(const QString &font, bool notify = true);
    void setColorsValue(const QList<QKvlColor> &colors, bool notify = true);
    void setPointsValue(const QList<QPointF> &points, bool notify = true);
    void setIndex(int index, bool notify = true);
    void setDirection(int direction);
    void setValues(const QEffectParameterValues &values);

    // Copies the other's value when type and name match; false otherwise.
    bool copyValueFrom(const QEffectParameter *other);
    // Rebuilds the point list from the effect's own movement: the current first
    // point, then n - 1 points sampled evenly over the effect's steps.
    void resamplePoints(int n, bool notify = true);

    void addFileFilter(const QString &name, const QString &patterns);
    // "Name(patterns);;Other(patterns)" for a file dialog.
    QString fileFilterText() const;
    bool isDirectionAllowed(int direction) const;

    // The PARAM element. A PARAM whose "TYPE" differs from this parameter's
    // type is not read (the parameter keeps its type and value) and load
    // returns false.
    bool load(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer) const;

private:
    struct TypeTag
    {
        int type;
    };
    QEffectParameter(TypeTag type, const QString &name, CEffect *effect, int id);
    void registerWithEffect();
    // Runs assign as one notified change (or plainly without effect/notify).
    template <typename Assign>
    void change(bool notify, Assign assign);
    template <typename T>
    static void takeList(QList<T> &target, const QList<T> &list, int minCount, int maxCount);

    CEffect *m_effect;
    int m_type;
    QString m_name;
    bool m_shown = true;
    QEffectParameterValues m_values;
    int m_id;
};
