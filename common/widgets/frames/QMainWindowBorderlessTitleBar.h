#pragma once

#include <QPixmap>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QMenuBar;
class QToolButton;
class QElideLabel;
class QMainWindowBorderless;
class QWidgetAppIcon;

// Title strip of the borderless main window: application icon, menu bar,
// application and project names, and the window buttons.
class QMainWindowBorderlessTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit QMainWindowBorderlessTitleBar(QWidget *parent);

    void setProjectName(const QString &name);
    void setAppIcon(const QPixmap &pixmap);
    void refreshButtonIcons();

    QToolButton *minimizeButton() const { return m_minimizeButton; }
    QToolButton *maximizeButton() const { return m_maximizeButton; }
    QToolButton *closeButton() const { return m_closeButton; }
    QPixmap restorePixmap() const { return m_restorePixmap; }
    QPixmap maximizePixmap() const { return m_maximizePixmap; }
    QWidgetAppIcon *appIcon() const { return m_appIcon; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QLabel *applicationNameLabel() const { return m_applicationName; }
    QElideLabel *projectNameLabel() const { return m_projectName; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_minimizeButton = nullptr;
    QToolButton *m_maximizeButton = nullptr;
    QToolButton *m_closeButton = nullptr;
    QPixmap m_restorePixmap;
    QPixmap m_maximizePixmap;
    QHBoxLayout *m_leftLayout = nullptr;
    QHBoxLayout *m_rightLayout = nullptr;
    QWidgetAppIcon *m_appIcon = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QLabel *m_applicationName = nullptr;
    QElideLabel *m_projectName = nullptr;
    QMainWindowBorderless *m_owner = nullptr;
};
