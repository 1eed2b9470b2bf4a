#pragma once

#include "QEffectParameterValues.h"

#include <QList>
#include <QTime>
#include <QWidget>

class CEffect;
class CTimeLineBlockArchi;
class QControlParameter;
class QEffectParameter;
class QFrame;
class QKvlTimeEdit;
class QVBoxLayout;

// The "Effect settings" panel: the duration of an effect block and one
// control per parameter of its effect. Every edit of a parameter is one
// undo step (EditEffectParamsCommand); a duration edit changes the block
// through EditBlockCommand.
class QDialogControlEffect : public QWidget
{
    Q_OBJECT

public:
    explicit QDialogControlEffect(QWidget *parent = nullptr);
    ~QDialogControlEffect() override;

    // A null block, or one whose rack carries no effect, changes nothing.
    void setBlock(CTimeLineBlockArchi *block);
    CTimeLineBlockArchi *block() const { return m_block; }
    CEffect *effect() const { return m_effect; }

    // The control of a parameter, or null.
    QControlParameter *controlOf(const QEffectParameter *parameter) const;
    QList<QControlParameter *> controls() const { return m_controls; }
    QKvlTimeEdit *durationEdit() const { return m_timeEdit; }
    // The values the next edit is undone to.
    QList<QEffectParameterValues> snapshot() const { return m_oldValues; }

    // The parameter's values with what its slider or palette control shows;
    // false when the parameter has no such control here.
    bool readControlValue(QEffectParameter *parameter, QEffectParameterValues &values) const;

public slots:
    void OnUpdateView();
    void onValueEdited();
    void applyChanges();
    void onDurationEdited(QTime time);

signals:
    void valueChanged(QEffectParameter *parameter);

protected:
    // Whether a loop-aligned block takes the new length too (asks the user).
    virtual bool confirmBlockLength();

private:
    void rebuild();
    void clear();
    void addControl(QControlParameter *control, QEffectParameter *parameter, bool centred = false);
    QControlParameter *createControl(QEffectParameter *parameter);
    void showDuration();
    void edited(QControlParameter *control);

    CTimeLineBlockArchi *m_block = nullptr;
    CEffect *m_effect = nullptr;
    QVBoxLayout *m_column = nullptr;
    QKvlTimeEdit *m_timeEdit = nullptr;
    QList<QControlParameter *> m_controls;
    QList<QEffectParameter *> m_controlParameters;
    QList<QFrame *> m_separators;
    QList<QEffectParameter *> m_parameters;
    QList<QEffectParameterValues> m_oldValues;
    QList<QEffectParameterValues> m_newValues;
};
