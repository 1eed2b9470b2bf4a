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

    // Password-style entry; the simplified text when accepted, else empty.
    static QString getHiddenText(QWidget *parent, const QString &title, const QString &prompt, const QString &text);

public slots:
    void accept() override;
    void reject() override;

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    QString m_prompt;
};
