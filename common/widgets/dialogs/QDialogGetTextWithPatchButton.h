#pragma once

#include "QDialogBorderless.h"

class QButtonCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// Asks for one line of text with an "Open patch window" option below; only
// the Ok button accepts (Return does not).
class QDialogGetTextWithPatchButton : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogGetTextWithPatchButton(QWidget *parent, const QString &prompt, const QString &text);

    QString text() const;
    void setText(const QString &text, bool selectAll);
    bool isOpenPatchChecked() const;
    QLineEdit *lineEdit() const { return m_edit; }
    QButtonCheckBox *openPatchBox() const { return m_openPatch; }

public slots:
    void accept() override;
    void reject() override;

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    QString m_prompt;
    QButtonCheckBox *m_openPatch = nullptr;
};
