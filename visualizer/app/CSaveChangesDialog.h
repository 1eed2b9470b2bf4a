#pragma once

#include <QDialog>
#include <QMessageBox>

class QPushButton;

// The frameless question the project flows ask before unsaved changes would
// be dropped: Yes (save), No (drop them) or Cancel (the default; also
// Escape and any other way of closing).
class CSaveChangesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CSaveChangesDialog(QWidget *parent);

    // Builds the dialog over the parent, runs it and returns
    // QMessageBox::Yes, No or Cancel.
    static QMessageBox::StandardButton ask(QWidget *parent);

    QMessageBox::StandardButton answer() const { return m_answer; }
    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QMessageBox::StandardButton m_answer = QMessageBox::Cancel;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
    QPushButton *m_cancel = nullptr;
};
