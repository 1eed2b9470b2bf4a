#pragma once

#include <QAction>

// Menu action with an icon from the application style, so that every menu
// row lines up; a checkable action shows the check glyph only while checked.
class QKvlAction : public QAction
{
public:
    QKvlAction(const QIcon &icon, const QString &text, QObject *parent = nullptr, bool checkable = false);
    QKvlAction(const QString &text, QObject *parent = nullptr, bool checkable = false);
};
