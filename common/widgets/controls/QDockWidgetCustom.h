#pragma once

#include <QDockWidget>

#include "ITranslatable.h"

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;
class QDialogBorderless;

// Dock panel of the main window: cannot be moved, floated or closed by the
// user; its own title bar (translated title, optional suffix, and for
// detachable docks a "Detach window" button); optional scroll area; the
// content can move into a separate borderless window and back.
class QDockWidgetCustom : public QDockWidget, public ITranslatable
{
    Q_OBJECT
public:
    QDockWidgetCustom(const QString &title, bool detachable, QWidget *parent = nullptr, bool scrollable = false,
                      Qt::WindowFlags flags = Qt::WindowFlags());
    ~QDockWidgetCustom() override;

    void setWidget(QWidget *widget);
    void setTitleSuffix(const QString &suffix);
    void setWindowInformation();
    void retranslate() override;

    QDialogBorderless *detachedWindow() const { return m_detachedWindow; }
    QWidget *content() const { return m_content; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    QAction *detachAction() const { return m_detachAction; }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onAttachPressed();
    void onDetachPressed();

private slots:
    void onDockLocationChanged(Qt::DockWidgetArea area);
    void onTopLevelChanged(bool topLevel);
    void onClosePressed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QDialogBorderless *m_detachedWindow = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_titleLabel = nullptr;
    QString m_title;
    QString m_titleSuffix;
    QScrollArea *m_scrollArea = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_detachAction = nullptr;
};
