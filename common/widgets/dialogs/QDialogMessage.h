#pragma once

#include "QDialogBorderless.h"

class QButtonCheckBox;
class QLabel;
class QVBoxLayout;

// Message or question with a title, a word-wrapped text, any standard
// buttons and an optional "Do not show again" check box. Accept and yes roles
// end with 1, reject and no roles with 0. Made by create() it deletes itself
// when it closes; made by a constructor (on the stack) it never does.
class QDialogMessage : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogMessage(const QString &title, const QString &text, QDialogButtonBox::StandardButtons buttons,
                   QWidget *parent = nullptr);
    QDialogMessage(const QString &title, const QString &text, QDialogButtonBox::StandardButton button1,
                   QDialogButtonBox::StandardButton button2, QDialogButtonBox::StandardButton button3,
                   QWidget *parent = nullptr);
    ~QDialogMessage() override;
    // On the heap, deleted when it closes.
    static QDialogMessage *create(const QString &title, const QString &text,
                                  QDialogButtonBox::StandardButtons buttons, QWidget *parent = nullptr);

    static void information(const QString &title, const QString &text);
    static bool question(const QString &title, const QString &text);
    // Result of questionWithCancel for Cancel, Escape or any other close.
    static constexpr int Cancelled = 2;
    // 1 (QDialog::Accepted) for Yes, 0 (QDialog::Rejected) for No, Cancelled
    // for Cancel or Escape.
    static int questionWithCancel(const QString &title, const QString &text);

    void addDoNotShowAgain(bool checked);
    // False, and no effect, before addDoNotShowAgain.
    bool isDoNotShowAgainChecked() const;
    void setDoNotShowAgainChecked(bool checked);
    void setButtonText(QDialogButtonBox::StandardButton which, const QString &text);

    QLabel *textLabel() const { return m_textLabel; }
    QButtonCheckBox *doNotShowAgainBox() const { return m_doNotShowAgain; }
    QString text() const { return m_text; }

    // The main window as the parent of message-like dialogs, or null.
    static QWidget *defaultParent();

private:
    QVBoxLayout *m_mainLayout = nullptr;
    QLabel *m_textLabel = nullptr;
    QButtonCheckBox *m_doNotShowAgain = nullptr;
    QString m_text;
};
