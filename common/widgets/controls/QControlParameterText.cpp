/*
 * Passes the user's edits in a one-line field, and a font family picked in a modal dialog, to the
 * parameter held by the base class. Typing is written at once through OnTextEdited, the font only
 * after the dialog is accepted. Without a parameter both paths do nothing.
 */
#include "QControlParameterText.h"

#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "IEffectParameter.h"
#include "QKvlStyle.h"

QControlParameterText::QControlParameterText(QWidget *parent) : QControlParameter(parent)
{
    const int margin = int(QKvlStyle::scaledValue(8));
    const int side = int(QKvlStyle::scaledValue(20));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(margin, 0, margin, 0);
    m_label = new QLabel(this);
    m_label->setFixedWidth(labelWidth);
    m_edit = new QLineEdit(this);
    m_fontButton = new QPushButton(QStringLiteral("F"), this);
    m_fontButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_fontButton->setFixedSize(side, side);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(m_fontButton);
    // textEdited fires for user input only, unlike textChanged, so setText can fill the field
    // without writing to the parameter.
    connect(m_edit, &QLineEdit::textEdited, this, &QControlParameterText::OnTextEdited);
    connect(m_fontButton, &QPushButton::clicked, this, &QControlParameterText::OnOpenFontDialog);
}

QControlParameterText::~QControlParameterText() = default;

void QControlParameterText::setLabel(const QString &text)
{
    m_label->setText(text);
    m_label->setToolTip(text);
}

void QControlParameterText::setText(const QString &text)
{
    m_edit->setText(text);
}

void QControlParameterText::OnTextEdited(const QString &text)
{
    if (m_parameter)
        m_parameter->setStringValue(text, true);
}

void QControlParameterText::OnOpenFontDialog()
{
    if (!m_parameter)
        return;
    QFontDialog dialog(QFont(m_parameter->fontFamily()));
    // exec() runs its own event loop, in which this row may be deleted. The pointer is then null,
    // and the test after exec() returns before any member is touched.
    const QPointer<QControlParameterText> alive(this);
    if (dialog.exec() != QDialog::Accepted || !alive)
        return;
    // Only the family is kept: size, weight and style belong to the effect.
    if (m_parameter)
        m_parameter->setFontValue(dialog.selectedFont().family(), true);
}
