#pragma once

#include <QTabBar>

// The plan editor's tab bar. Its tab names are never shortened: when the
// column is narrower than the tabs at their usual size, the room around
// each name shrinks (down to a small margin); when even that does not fit,
// the tabs keep their usual size and the bar scrolls.
class QFixtureViewTabBar : public QTabBar
{
public:
    explicit QFixtureViewTabBar(QWidget *parent = nullptr);

    // True while the tabs are drawn narrower than usual.
    bool isNarrowed() const;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    int nameWidth(int index) const;
};
