#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;

// The dimming layer over the whole main window that hosts a dialog shown in
// the window instead of as a window of its own (Vsca2_MainWindow::showOverlay).
class QMessageWidget : public QWidget
{
public:
    explicit QMessageWidget(QWidget *parent);

    void setDialog(QDialog *dialog) { m_dialog = dialog; }
    QDialog *dialog() const { return m_dialog; }
    // Covers the parent and centres the hosted dialog.
    void layoutOverlay();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QDialog> m_dialog;
};
