#pragma once

#include <QWidget>

class QMenuBar;
class QVBoxLayout;
class QMainWindowBorderlessTitleBar;
class Win32WindowHelper;

// Frame that carries an application's main window as a frameless native
// window with its own title strip; F11 shows it full screen and Escape leaves
// full screen; closing it ends the application unless the main widget
// refuses to close.
class QMainWindowBorderless : public QWidget
{
    Q_OBJECT
public:
    explicit QMainWindowBorderless(const QString &name = QString(), int titleBarHeight = 0,
                                   QWidget *parent = nullptr);
    ~QMainWindowBorderless() override;

    void setMainWidget(QWidget *widget);
    QWidget *mainWidget() const { return m_mainWidget; }
    QMenuBar *menuBar() const;
    void setAppIconVisible(bool visible);
    void setAlwaysOnTop(bool onTop);

    int titleBarHeight() const { return m_titleBarHeight; }
    QMainWindowBorderlessTitleBar *titleBar() const { return m_titleBar; }
    Win32WindowHelper *frameHelper() const { return m_frame; }

    // A window's title as shown: its "[*]" placeholder becomes "*" while the
    // window is modified and goes otherwise ("[*][*]" is a literal "[*]").
    static QString shownTitle(const QWidget *widget);

public slots:
    void onMaximizeButtonClicked();
    void onMinimizeButtonClicked();
    void onCloseButtonClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void showMainWidgetTitle();

    Win32WindowHelper *m_frame = nullptr;
    int m_titleBarHeight = 40;
    QVBoxLayout *m_layout = nullptr;
    QMainWindowBorderlessTitleBar *m_titleBar = nullptr;
    QWidget *m_mainWidget = nullptr;
};
