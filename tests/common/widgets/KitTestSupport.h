/*
 * Gives widget tests a fixed look and a host they can steer: colours come from a generated table,
 * settings go to a temporary file, and colour dialogs come from a factory the test supplies. Tests
 * call kitTestStyle() for the style and fill the public fields of KitTestHost.
 */
#pragma once

// Shared set-up of the widget kit tests: a concrete style with a small
// colour table and a host whose settings live in a temporary file.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "QDialogColorEditBase.h"
#include "QKvlStyle.h"
#include "QKvlWidgetHost.h"
#include "WidgetKit.h"

class KitTestStyle : public QKvlStyle
{
public:
    KitTestStyle()
    {
        setBaseStyle(QKvlStyle::createWindowsStyle());
        initColors();
    }
    void initColors() override
    {
        QVector<QColor> &table = colorTable();
        table.resize(93);
        // Gives each index its own colour, so that a wrong index shows; 40 becomes (40, 215, 24).
        // The fixed colours have to follow the loop, or it would overwrite them.
        for (int i = 0; i < table.size(); ++i)
            table[i] = QColor(i, 255 - i, (i * 7) % 256);
        table[0] = QColor(QStringLiteral("#FFFFFF"));
        table[1] = QColor(QStringLiteral("#CCCCCC"));
        table[16] = QColor(QStringLiteral("#CCCCCC"));
        table[17] = QColor(QStringLiteral("#0980FD"));
        table[18] = QColor(QStringLiteral("#666666"));
    }
};

class KitTestHost : public QKvlWidgetHost
{
public:
    std::unique_ptr<QSettings> settings() const override
    {
        return std::make_unique<QSettings>(dir.filePath(QStringLiteral("_global.ini")), QSettings::IniFormat);
    }
    QWidget *mainWindow() const override { return window; }
    QDialogColorEditBase *createColorDialog(QWidget *parent, QDialogButtonBox::StandardButtons buttons, int mode,
                                            bool palette) const override
    {
        // Without a factory there is no dialog, and callers get null.
        if (!colorDialogFactory)
            return nullptr;
        return colorDialogFactory(parent, buttons, mode, palette);
    }

    QTemporaryDir dir;
    QPointer<QWidget> window;
    std::function<QDialogColorEditBase *(QWidget *, QDialogButtonBox::StandardButtons, int, bool)>
        colorDialogFactory;
};

// Installs the test style (once per process) and the kit's resources.
inline KitTestStyle *kitTestStyle()
{
    static KitTestStyle *style = nullptr;
    // QApplication takes ownership of the style, so it is created once and later calls return the
    // same pointer.
    if (!style) {
        initWidgetKitResources();
        style = new KitTestStyle;
        QApplication::setStyle(style);
    }
    return style;
}
