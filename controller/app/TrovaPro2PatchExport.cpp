/*
 * Turns the project's patch into a text table and shows it. The install method adds one export
 * action per table, and each action calls show for the project the window has at that moment.
 * There tableText makes the text; an empty one leads to a message, any other to a dialog that is
 * opened without waiting for it to close.
 */
#include "TrovaPro2PatchExport.h"

#include "CDaliFixture.h"
#include "CShowArchi.h"
#include "CTrovaPro2Project.h"
#include "QDialogMessage.h"
#include "QDialogText.h"
#include "QKvlStyle.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlStandAloneExports.h"
#include "QtKvlWord.h"

#include <QAction>
#include <QFontMetrics>

namespace {

QString exportWord(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

QString tableText(CShowArchi *show, TrovaPro2PatchExport::Table table)
{
    switch (table) {
    case TrovaPro2PatchExport::DmxByAddress:
        return QtKvlStandAloneExports::patchTableText(show, true, false);
    case TrovaPro2PatchExport::DmxByZone:
        return QtKvlStandAloneExports::patchTableText(show, false, true);
    // DALI gear has no flag pair like the DMX tables: it leaves the switch and is listed from the
    // project below.
    case TrovaPro2PatchExport::Dali:
        break;
    }
    // A null show or one of another class gives null here, and the gear list then stays empty.
    auto *project = dynamic_cast<CTrovaPro2Project *>(show);
    QList<CFixture *> gear;
    if (project) {
        // A list of CDaliFixture pointers does not convert to a list of CFixture pointers, so they
        // are copied one by one.
        for (CDaliFixture *fixture : project->getDaliFixtures())
            gear << fixture;
    }
    return QtKvlStandAloneExports::patchText(gear);
}

} // namespace

QDialogText *TrovaPro2PatchExport::show(QTrovaPro2MainWindow *window, Table table)
{
    if (!window)
        return nullptr;
    const QString title = exportWord("Patch");
    const QString text = tableText(window->project(), table);
    if (text.isEmpty()) {
        const QString none = (table == Dali ? exportWord("No addressed DALI gear to list")
                                            : exportWord("No patched fixture to list"))
                             + QLatin1Char('.');
        // A handler set on the window takes the message in place of the message box.
        if (const QTrovaPro2MainWindow::MessageHandler tell = window->messageHandler())
            tell(title, none);
        else
            QDialogMessage::information(title, none);
        return nullptr;
    }
    QDialogText *dialog = QDialogText::create(window, title, text, true);
    // A fixed-width font keeps the table's columns.
    QFont fixed(QStringLiteral("Courier"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(QKvlStyle::scaledValue(10, false));
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
    dialog->setResizable(true);
    // The first line stands for the width of the whole table. If it measures 640 pixels, the
    // minimum width is 640 plus the scaled margin of 70.
    dialog->setMinimumWidth(int(QKvlStyle::scaledValue(70)) + QFontMetrics(fixed).horizontalAdvance(firstLine));
    dialog->setMinimumHeight(int(QKvlStyle::scaledValue(400)));
    dialog->setDefaultFileName(title.toUpper());
    // Lets the window close the dialog, which may still be open long after this method has
    // returned.
    QObject::connect(window, &QTrovaPro2MainWindow::forceCloseDialog, dialog, &QDialog::reject);
    // Unlike exec, open returns at once, so the caller receives a dialog that is still on screen.
    dialog->open();
    return dialog;
}

void TrovaPro2PatchExport::install(QTrovaPro2MainWindow *window)
{
    if (!window)
        return;
    const struct
    {
        const char *text;
        const char *name;
        Table table;
    } entries[] = {{"DMX patch by address", "actionExportPatchByAddress", DmxByAddress},
                   {"DMX patch by zone", "actionExportPatchByZone", DmxByZone},
                   {"DALI patch", "actionExportDaliPatch", Dali}};
    for (const auto &entry : entries) {
        auto *action = new QAction(exportWord(entry.text) + QStringLiteral("..."), window);
        action->setObjectName(QString::fromLatin1(entry.name));
        // The lambda keeps its own copy of the value, since the local table is gone by the time
        // the action is triggered.
        const Table table = entry.table;
        QObject::connect(action, &QAction::triggered, window, [window, table] { show(window, table); });
        window->addExportAction(action);
    }
}
