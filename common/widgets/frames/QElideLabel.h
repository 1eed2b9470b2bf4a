#pragma once

#include <QLabel>

// Label that shortens its text with an ellipsis when it does not fit, and
// then offers the full text as its tool tip.
class QElideLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(Qt::TextElideMode elideMode READ elideMode WRITE setElideMode)
public:
    explicit QElideLabel(const QString &text, QWidget *parent = nullptr);
    explicit QElideLabel(QWidget *parent = nullptr);

    Qt::TextElideMode elideMode() const { return m_elideMode; }
    void setElideMode(Qt::TextElideMode mode) { m_elideMode = mode; }
    // The text as it is painted at the current width.
    QString elidedText() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};
