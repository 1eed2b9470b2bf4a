#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

class CBlockRackWithDALI;
class CTimeLineBlockArchi;
class QComboBox;
class QKvlUndoCommand;
class QObject;
class QTrovaPro2MainWindow;
class QWidget;

// What the DALI editors share: the main window and its two DALI views (the
// properties dock and the DALI scene editor) that every DALI edit refreshes,
// the application style's fonts, colours, icons and scaled sizes.
class DaliEditorSupport
{
public:
    // The application's main window, or null (tests without one).
    static QTrovaPro2MainWindow *mainWindow();
    static QWidget *propertiesView();
    static QWidget *daliWidget();
    // Connects the command to the properties dock and the DALI scene
    // editor (those that exist), then pushes it.
    static void pushRefreshingEditors(QKvlUndoCommand *command, bool properties = true, bool daliEditor = true);
    static QFont regularFont();
    static QFont semiBoldFont();
    static int scaled(float value);
    // The style's colour table entry (a fixed grey without a style).
    static QColor styleColor(int index);
    static QIcon icon(int glyph);
    // Names typed by the user: trimmed, inner runs of white space one blank.
    static QString simplified(const QString &text);
    // The block's DALI rack when the block is still a DALI block of a scene
    // of the current show; null otherwise. Under the caller's QTimerLocker.
    static CBlockRackWithDALI *liveDaliRack(const CTimeLineBlockArchi *block);
    // Combo boxes follow the style sheet in their popup rows.
    static void useStyledDelegate(QComboBox *combo);
};
