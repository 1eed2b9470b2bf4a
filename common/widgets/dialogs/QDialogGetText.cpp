/*
 * Asks for one line of text, either through a dialog the caller runs or through the static
 * helpers. Both helpers go through ask, which creates the dialog, runs it modally, reads the text
 * and schedules the deletion.
 */
#include "QDialogGetText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "QKvlStyle.h"

QDialogGetText::QDialogGetText(QWidget *parent, const QString &prompt, const QString &text)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    , m_prompt(prompt)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    const int m5 = int(QKvlStyle::scaledValue(5));
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(m5, m5, m5, m5);
    m_layout->setSpacing(m5);
    m_label = new QLabel(prompt, this);
    m_edit = new QLineEdit(this);
    // Set before the initial text goes in, so a longer default is cut to this length as well.
    m_edit->setMaxLength(254);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(m_edit, &QLineEdit::returnPressed, this, &QDialogGetText::accept);
    m_layout->addWidget(m_label);
    m_layout->addWidget(m_edit);
    setContentLayout(m_layout);
    setText(text, true);
}

// Returns the text exactly as typed, whereas ask simplifies it.
QString QDialogGetText::text() const
{
    return m_edit->text();
}

void QDialogGetText::setText(const QString &text, bool selectAll)
{
    m_edit->setText(text);
    if (selectAll) {
        // Focus and selection together let the first key typed replace the suggested text.
        m_edit->setFocus();
        m_edit->selectAll();
    }
}

void QDialogGetText::accept()
{
    QDialog::accept();
}

void QDialogGetText::reject()
{
    QDialog::reject();
}

QString QDialogGetText::ask(QWidget *parent, const QString &title, const QString &prompt, const QString &text,
                           bool hidden)
{
    // exec runs an event loop in which the parent can be destroyed and take the dialog along; the
    // QPointer then turns null, which a plain pointer would not show.
    QPointer<QDialogGetText> dialog = new QDialogGetText(parent, prompt, text);
    if (hidden)
        dialog->m_edit->setEchoMode(QLineEdit::Password);
    dialog->setTitle(title);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return QString();
    // Simplifying trims the ends and collapses inner white space, so "  a   b " becomes "a b". An
    // accepted empty line looks the same to the caller as Cancel.
    const QString result = accepted ? dialog->text().simplified() : QString();
    dialog->deleteLater();
    return result;
}

QString QDialogGetText::getText(QWidget *parent, const QString &title, const QString &prompt, const QString &text)
{
    return ask(parent, title, prompt, text, false);
}

QString QDialogGetText::getHiddenText(QWidget *parent, const QString &title, const QString &prompt,
                                      const QString &text)
{
    return ask(parent, title, prompt, text, true);
}
