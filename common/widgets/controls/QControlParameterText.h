#pragma once

#include "QControlParameter.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Text row: the parameter's text, written at every edit, and a button that
// chooses the font family.
class QControlParameterText : public QControlParameter
{
    Q_OBJECT
public:
    explicit QControlParameterText(QWidget *parent = nullptr);
    ~QControlParameterText() override;

    void setLabel(const QString &text);
    // Shows a text; only user edits are written to the parameter.
    void setText(const QString &text);

    QLabel *label() const { return m_label; }
    QLineEdit *lineEdit() const { return m_edit; }
    QPushButton *fontButton() const { return m_fontButton; }

public slots:
    void OnTextEdited(const QString &text);
    void OnOpenFontDialog();

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_fontButton = nullptr;
};
