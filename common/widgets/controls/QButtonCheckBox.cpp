/*
 * Builds a check box from a checkable push button and a label, and draws its own background. The
 * checked state lives only in the inner button: the accessors read and write it there, and its
 * toggled signal is forwarded as the widget's own. A click on the glyph is handled by the button
 * itself, while a click on the label or the bare area arrives in mouseReleaseEvent(), so either
 * route flips the state once.
 */
#include "QButtonCheckBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include "QKvlStyle.h"
#include "WidgetKit.h"

QButtonCheckBox::QButtonCheckBox(QWidget *parent, const QString &text)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QButtonCheckBox"));
    setAttribute(Qt::WA_TranslucentBackground);
    const int s20 = int(QKvlStyle::scaledValue(20));
    const int s12 = int(QKvlStyle::scaledValue(12));
    m_checkButton = new QPushButton(this);
    m_checkButton->setFlat(true);
    m_checkButton->setCheckable(true);
    // The box starts checked. This runs before the connect below, so construction emits no toggled
    // signal.
    m_checkButton->setChecked(true);
    if (QKvlStyle::instance())
        m_checkButton->setIcon(QKvlStyle::instance()->toggleIcon(33, 34, true));
    m_checkButton->setFixedSize(s20, s20);
    m_checkButton->setIconSize(QSize(s12, s12));
    m_label = new QLabel(text, this);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(int(QKvlStyle::scaledValue(5)));
    m_layout->addWidget(m_checkButton);
    m_layout->addWidget(m_label);
    connect(m_checkButton, &QPushButton::toggled, this, &QButtonCheckBox::toggled);
}

bool QButtonCheckBox::isChecked() const
{
    return m_checkButton->isChecked();
}

void QButtonCheckBox::setChecked(bool checked)
{
    m_checkButton->setChecked(checked);
}

void QButtonCheckBox::setText(const QString &text)
{
    m_label->setText(text);
}

QString QButtonCheckBox::text() const
{
    return m_label->text();
}

void QButtonCheckBox::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}

void QButtonCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A release outside the widget leaves the state alone, so the user can cancel by dragging
    // away.
    if (rect().contains(event->pos()))
        setChecked(!isChecked());
}

void QButtonCheckBox::paintEvent(QPaintEvent *)
{
    paintStyledBackground(this);
}
