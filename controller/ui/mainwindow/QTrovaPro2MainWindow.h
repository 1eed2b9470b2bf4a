#pragma once

#include <QMainWindow>

class QAction;

// The controller's main window. Its window-modified mark is the project's
// unsaved-changes mark: every undo command's redo and undo sets it.
class QTrovaPro2MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit QTrovaPro2MainWindow(QWidget *parent = nullptr);
    // Clears the undo stack, then releases the current show.
    ~QTrovaPro2MainWindow() override;

    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }

    static constexpr int kUndoLimit = 35;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
};
