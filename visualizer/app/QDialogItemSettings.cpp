/*
 * Edits a fade and a hold time side by side. The results live in two members that start with the
 * given times and take the editors' values only on accept, so after a cancel the getters still
 * return what was passed in.
 */
#include "QDialogItemSettings.h"

#include "QTimeEditor.h"
#include "QtKvlWord.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
QString itemSettingsTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}
} // namespace

QDialogItemSettings::QDialogItemSettings(const KVLTime &fade, const KVLTime &hold)
    : QDialogBorderless(nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    , m_fadeTime(fade)
    , m_holdTime(hold)
{
    setTitle(itemSettingsTr("Settings"));
    auto *row = new QHBoxLayout();
    // The editor is a reference to the member pointer, so each call fills in m_fade or m_hold.
    auto make = [this, row](const char *title, const KVLTime &time, QTimeEditor *&editor) {
        auto *box = new QGroupBox(itemSettingsTr(title), this);
        auto *inner = new QVBoxLayout(box);
        editor = new QTimeEditor(box, KVLTime(0), KVLTime(65535));
        editor->setTime(time);
        inner->addWidget(editor);
        row->addWidget(box);
    };
    make("Fade time", fade, m_fade);
    row->addStretch();
    make("Hold Time", hold, m_hold);
    setTabOrder(m_fade, m_hold);
    resize(320, 150);
    setContentLayout(row);
    m_fade->setFocus();
}

void QDialogItemSettings::accept()
{
    // Read before the base class closes the dialog, so the caller finds the new times when exec
    // returns.
    m_fadeTime = m_fade->time();
    m_holdTime = m_hold->time();
    QDialogBorderless::accept();
}
