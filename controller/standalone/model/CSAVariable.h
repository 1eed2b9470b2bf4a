#pragma once

#include "QKvlUuidManager.h"

#include <QString>
#include <QVector>

class QXmlStreamReader;
class QXmlStreamWriter;

// One argument of a variable's function template: a literal text, or the
// UUID of another variable whose value stands in.
struct CSAVariableParameter
{
    QString text;
    bool isVariable = false;
};

struct CSAVariableSettings
{
    QString name;
    QString value;
    bool storage = false;
    bool cache = false;
    QVector<CSAVariableParameter> parameters;
};

// A named expression the stand-alone controllers evaluate while they play:
// type 0 the user's own expression, types 1-9 built-in sources whose value
// the variable makes from a fixed function template and its parameters.
// Owned by the stand-alone manager's list; read and changed under
// QTimerLocker.
class CSAVariable : public QKvlUuidManager
{
public:
    enum Type {
        Expression = 0,
        Hour = 1,
        Minute = 2,
        DayOfMonth = 3,
        DayOfYear = 4,
        DayOfWeek = 5,
        Circadian = 6,
        DmxIn = 7,
        Port = 8,
        ActiveScene = 9
    };

    CSAVariable(const QString &name, int type);
    // A duplicate with a fresh UUID.
    explicit CSAVariable(const CSAVariable &other);
    CSAVariable &operator=(const CSAVariable &) = delete;

    int type() const { return m_type; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &value() const { return m_value; }
    // Type 0 only; the other types make their value themselves.
    void setValue(const QString &value);
    bool isStorage() const { return m_storage; }
    void setStorage(bool on) { m_storage = on; }
    bool isCached() const { return m_cache; }
    void setCached(bool on) { m_cache = on; }
    const QVector<CSAVariableParameter> &parameters() const { return m_parameters; }

    void getSettings(CSAVariableSettings &settings) const;
    void applySettings(const CSAVariableSettings &settings);
    bool rebuildValue();
    void resizeParameters();
    QString parameterText(int index) const;
    static int parameterCountOfType(int type);

    // One "KVLVARIABLE" element.
    bool load(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer);

private:
    int m_type;
    QString m_name;
    QString m_value;
    bool m_storage = false;
    bool m_cache = false;
    QVector<CSAVariableParameter> m_parameters;
};
