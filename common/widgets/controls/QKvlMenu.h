#pragma once

#include <QMenu>

// Menu whose row in a parent menu keeps the icon column of the action rows.
class QKvlMenu : public QMenu
{
public:
    QKvlMenu(const QString &title, QWidget *parent = nullptr);
    explicit QKvlMenu(QWidget *parent = nullptr);
};
