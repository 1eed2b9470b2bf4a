#pragma once

#include <QWidget>

// Stands in a view cell of the main window until the OpenGL view is built
// into the program (Vsca2_MainWindow::setViewFactory): a dark area naming
// the view, which keeps the view's modes as the properties "viewMode" (0 live,
// 1 build) and "transformMode" (0 translate, 1 rotate, 2 scale).
class CViewPlaceholder : public QWidget
{
public:
    CViewPlaceholder(int index, QWidget *parent);
    int index() const { return m_index; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
};
