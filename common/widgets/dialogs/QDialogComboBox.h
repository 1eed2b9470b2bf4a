/*
 * Declares a one-choice dialog whose result is read back through currentText() once it has been
 * accepted.
 */
#pragma once

#include <QStringList>

#include "QDialogBorderless.h"

class QKvlComboBox;
class QLabel;
class QVBoxLayout;

// Small modal dialog asking for one choice among texts (OK and Cancel).
class QDialogComboBox : public QDialogBorderless
{
    Q_OBJECT
public:
    QDialogComboBox(QWidget *parent, const QStringList &items, const QString &labelText);

    QString currentText() const;
    // The widgets handed out here belong to the dialog and die with it, so callers must not delete
    // them.
    QKvlComboBox *comboBox() const { return m_comboBox; }
    QLabel *label() const { return m_label; }

public slots:
    void accept() override;
    void reject() override;

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
    QKvlComboBox *m_comboBox = nullptr;
};
