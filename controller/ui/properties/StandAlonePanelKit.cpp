#include "StandAlonePanelKit.h"

#include "KvlUndoStack.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QKvlUndoCommand.h"
#include "QtKvlWord.h"

QString StandAlonePanelKit::tr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text));
}

QString StandAlonePanelKit::manualHint()
{
    return tr("For more information, please refer to the user manual, available from the Help menu")
           + QStringLiteral(".");
}

QImageButton *StandAlonePanelKit::checkButton(QWidget *parent)
{
    auto *button = new QImageButton(33, 34, parent, true);
    button->setCheckable(true);
    button->setFixedSize(int(QKvlStyle::scaledValue(20)), int(QKvlStyle::scaledValue(20)));
    const int icon = int(QKvlStyle::scaledValue(12));
    button->setIconSize(QSize(icon, icon));
    return button;
}

void StandAlonePanelKit::push(QKvlUndoCommand *command, const QList<QObject *> &views, bool blockSignals)
{
    if (!command)
        return;
    for (QObject *view : views)
        connectUpdateView(command, view);
    const bool wasBlocked = blockSignals ? command->blockSignals(true) : false;
    pushUndoCommand(command);
    if (blockSignals)
        command->blockSignals(wasBlocked);
}
