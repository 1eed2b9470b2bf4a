#pragma once

#include "QDialogBorderless.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

// Asks for one line of text (at most 254 characters); Return accepts.
class QDialogGetText : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogGetText(QWidget *parent, const QString &prompt, const QString &text);

    QString text() const;
    void setText(const QString &text, bool selectAll);
    QLineEdit *lineEdit() const { return m_edit; }
    QLabel *promptLabel() const { return m_label; }

    // One line asked in a modal prompt; the simplified text when accepted,
    // else empty (also when the dialog is deleted while it is shown).
    static QString getText(QWidget *parent, const QString &title, const QString &prompt, const QString &text);
    // The same with password-style entry.
    static QString getHiddenText(QWidget *parent, const QString &title, const QString &prompt, const QString &text);

public slots:
    void accept() override;
    void reject() override;

private:
    static QString ask(QWidget *parent, const QString &title, const QString &prompt, const QString &text,
                       bool hidden);

    QVBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    QString m_prompt;
};
