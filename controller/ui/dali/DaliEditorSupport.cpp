#include "DaliEditorSupport.h"

#include "CBlockRackWithDALI.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CTimeLineBlockArchi.h"
#include "KvlUndoStack.h"
#include "QKvlApplication.h"
#include "QKvlStyle.h"
#include "QKvlUndoCommand.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2Style.h"

#include <QApplication>
#include <QComboBox>
#include <QStyledItemDelegate>

QTrovaPro2MainWindow *DaliEditorSupport::mainWindow()
{
    return qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow());
}

QWidget *DaliEditorSupport::propertiesView()
{
    QTrovaPro2MainWindow *window = mainWindow();
    return window ? window->propertiesView() : nullptr;
}

QWidget *DaliEditorSupport::daliWidget()
{
    QTrovaPro2MainWindow *window = mainWindow();
    return window ? window->daliWidget() : nullptr;
}

void DaliEditorSupport::pushRefreshingEditors(QKvlUndoCommand *command, bool properties, bool daliEditor)
{
    if (!command)
        return;
    if (properties) {
        if (QWidget *view = propertiesView())
            connectUpdateView(command, view);
    }
    if (daliEditor) {
        if (QWidget *editor = daliWidget())
            connectUpdateView(command, editor);
    }
    pushUndoCommand(command);
}

QFont DaliEditorSupport::regularFont()
{
    if (auto *style = qobject_cast<QTrovaPro2Style *>(QKvlStyle::instance()))
        return style->regularFont();
    return QApplication::font();
}

QFont DaliEditorSupport::semiBoldFont()
{
    if (auto *style = qobject_cast<QTrovaPro2Style *>(QKvlStyle::instance()))
        return style->semiBoldFont();
    QFont font = QApplication::font();
    font.setWeight(QFont::DemiBold);
    return font;
}

int DaliEditorSupport::scaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

QColor DaliEditorSupport::styleColor(int index)
{
    QKvlStyle *style = QKvlStyle::instance();
    if (style && index >= 0 && index < style->colorCount())
        return style->color(index);
    return QColor(128, 128, 128);
}

QIcon DaliEditorSupport::icon(int glyph)
{
    // A glyph without a picture gives no icon: the tool bar shows the
    // action's text instead of a blank button.
    QKvlStyle *style = QKvlStyle::instance();
    if (!style || style->glyphResource(glyph).isEmpty())
        return QIcon();
    return style->icon(glyph, false);
}

QString DaliEditorSupport::simplified(const QString &text)
{
    return text.simplified();
}

void DaliEditorSupport::useStyledDelegate(QComboBox *combo)
{
    if (combo)
        combo->setItemDelegate(new QStyledItemDelegate(combo));
}

CBlockRackWithDALI *DaliEditorSupport::liveDaliRack(const CTimeLineBlockArchi *block)
{
    auto *show = dynamic_cast<CShowArchi *>(CShow::currentShow());
    if (!block || !show)
        return nullptr;
    for (CScene *scene : show->getScenesOfArea(nullptr)) {
        auto *archi = dynamic_cast<CSceneArchi *>(scene);
        if (archi && archi->daliBlocks().contains(const_cast<CTimeLineBlockArchi *>(block)))
            return dynamic_cast<CBlockRackWithDALI *>(block->rack());
    }
    return nullptr;
}
