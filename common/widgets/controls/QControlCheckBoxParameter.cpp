/*
 * Builds a row with a fixed-width label and a checkable image button, and routes the user's clicks
 * to one of two outputs. With a parameter set, the click is written into it; without one, it
 * leaves as the stateChanged signal. Setting the state from code takes a separate, silent path.
 */
#include "QControlCheckBoxParameter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "IEffectParameter.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QTimerLocker.h"

QControlCheckBoxParameter::QControlCheckBoxParameter(QWidget *parent) : QControlParameter(parent)
{
    const int margin = int(QKvlStyle::scaledValue(8));
    const int side = int(QKvlStyle::scaledValue(12));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(margin, 0, margin, 0);
    m_label = new QLabel(this);
    m_label->setFixedWidth(labelWidth);
    m_button = new QImageButton(33, 34, this, true);
    m_button->setFixedSize(side, side);
    m_button->setIconSize(QSize(side, side));
    m_button->setCheckable(true);
    layout->addWidget(m_label);
    layout->addWidget(m_button);
    layout->addStretch();
    // Uses clicked and not toggled, because setChecked() never emits clicked; a state set from
    // code therefore cannot come back as a user edit.
    connect(m_button, &QAbstractButton::clicked, this, &QControlCheckBoxParameter::onStateChanged);
}

QControlCheckBoxParameter::~QControlCheckBoxParameter() = default;

void QControlCheckBoxParameter::setLabel(const QString &text)
{
    m_label->setText(text);
    m_label->setToolTip(text);
}

void QControlCheckBoxParameter::setChecked(bool checked)
{
    {
        const QSignalBlocker blocker(m_button);
        m_button->setChecked(checked);
    }
    // Runs after the blocker's scope has ended, since whatever listens to toggled missed the
    // change and the glyph must be refreshed by hand.
    m_button->updateIcon(false);
}

bool QControlCheckBoxParameter::isChecked() const
{
    return m_button->isChecked();
}

void QControlCheckBoxParameter::onStateChanged(bool state)
{
    if (!m_parameter) {
        emit stateChanged(state);
        return;
    }
    const QTimerLocker locker(QStringLiteral("QControlCheckBoxParameter::onValueChanged"));
    // A parameter of another kind is left untouched, and stateChanged is not emitted for it
    // either.
    if (m_parameter->type() == IEffectParameter::KindBoolean)
        m_parameter->setBoolValue(state ? 1 : 0, true);
}
