#pragma once

#include "QDialogBorderless.h"

class QButtonGroup;
class QLabel;
class QLayout;
class QVBoxLayout;

// Message dialog whose answer is one of several exclusive choices, each
// optionally followed by controls of its own; Ok only.
class QDialogMultiChoices : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogMultiChoices(const QString &title, const QString &text, QWidget *parent = nullptr);

    void addChoice(const QString &text, QLayout *extra, bool checked);
    QButtonGroup *buttonGroup() const { return m_group; }
    QLabel *textLabel() const { return m_textLabel; }

signals:
    void indexChoiceChanged(int index);

private:
    QVBoxLayout *m_mainLayout = nullptr;
    QVBoxLayout *m_choicesLayout = nullptr;
    QLabel *m_textLabel = nullptr;
    QString m_text;
    QButtonGroup *m_group = nullptr;
};
