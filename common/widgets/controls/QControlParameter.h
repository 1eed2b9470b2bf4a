#pragma once

#include <QWidget>

class IEffectParameter;

// Base of the rows that edit one effect parameter: a name label of the
// kit-wide label width and one editor. The parameter is not owned and must
// outlive the control; the row deletes itself when closed.
class QControlParameter : public QWidget
{
    Q_OBJECT
public:
    explicit QControlParameter(QWidget *parent = nullptr);
    ~QControlParameter() override;

    virtual void setParameter(IEffectParameter *parameter);
    IEffectParameter *parameter() const { return m_parameter; }

    // Width of every name label, set by the effect dialog before it builds
    // its rows (90 at start-up).
    static int labelWidth;

signals:
    void valueChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

    IEffectParameter *m_parameter = nullptr;
};
