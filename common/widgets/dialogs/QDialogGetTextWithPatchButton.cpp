/*
 * Combines a text prompt with a check box about opening the patch window. The dialog only records
 * both answers and opens nothing itself: the caller runs it, checks the result, then reads text()
 * and isOpenPatchChecked() while the dialog still exists.
 */
#include "QDialogGetTextWithPatchButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "QButtonCheckBox.h"
#include "QKvlStyle.h"
#include "WidgetKit.h"

QDialogGetTextWithPatchButton::QDialogGetTextWithPatchButton(QWidget *parent, const QString &prompt,
                                                             const QString &text)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    , m_prompt(prompt)
{
    auto s = [](float v) { return int(QKvlStyle::scaledValue(v)); };
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    m_layout = new QVBoxLayout;
    // The outer layout has no margins so that the separator line reaches both edges; the inner
    // layout gives the label and edit their own spacing.
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(s(5));
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(s(5), s(5), s(5), s(5));
    m_label = new QLabel(prompt, this);
    m_edit = new QLineEdit(this);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    inner->addWidget(m_label);
    inner->addWidget(m_edit);
    m_layout->addLayout(inner);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("HLine"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    m_layout->addWidget(line, 0);
    auto *row = new QWidget(this);
    row->setFixedHeight(s(20));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(s(8), 0, s(8), 0);
    rowLayout->setSpacing(0);
    m_openPatch = new QButtonCheckBox(row, kvlTr("Open patch window"));
    // Opening the patch window is the default, and the user has to opt out.
    m_openPatch->setChecked(true);
    rowLayout->addWidget(m_openPatch);
    m_layout->addWidget(row);
    setContentLayout(m_layout);
    // Comes last because it needs the edit; it selects the suggestion so that typing replaces it.
    setText(text, true);
}

QString QDialogGetTextWithPatchButton::text() const
{
    // The text is returned unaltered, with any leading or trailing blanks, so callers trim it if
    // they need to.
    return m_edit->text();
}

void QDialogGetTextWithPatchButton::setText(const QString &text, bool selectAll)
{
    m_edit->setText(text);
    if (selectAll) {
        m_edit->setFocus();
        m_edit->selectAll();
    }
}

bool QDialogGetTextWithPatchButton::isOpenPatchChecked() const
{
    // Gives the state of the box whichever way the dialog ended, so it means something only after
    // OK.
    return m_openPatch->isChecked();
}

void QDialogGetTextWithPatchButton::accept()
{
    QDialog::accept();
}

void QDialogGetTextWithPatchButton::reject()
{
    QDialog::reject();
}
