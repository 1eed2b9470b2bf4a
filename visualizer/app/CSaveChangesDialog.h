#pragma once

#include <QDialog>
#include <QMessageBox>

class QPushButton;

// The frameless question the project flows ask before unsaved changes would
// be dropped: Yes (save), No (drop them) or Cancel (the default; also
// Escape and any other way of closing). When the program is about to end
// (the controller closed) Cancel is gone: only Yes or No end the question,
// Yes being the default.
class CSaveChangesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CSaveChangesDialog(QWidget *parent);
    ~CSaveChangesDialog() override;

    // Builds the dialog over the parent, runs it and returns
    // QMessageBox::Yes, No or Cancel (never Cancel when not cancellable,
    // unless the event loop was ended under it).
    static QMessageBox::StandardButton ask(QWidget *parent, bool cancellable = true);
    // The question on screen, or none.
    static CSaveChangesDialog *shown();

    void setCancellable(bool on);
    void reject() override;

    QMessageBox::StandardButton answer() const { return m_answer; }
    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QMessageBox::StandardButton m_answer = QMessageBox::Cancel;
    bool m_cancellable = true;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
    QPushButton *m_cancel = nullptr;
};
