/*
 * Builds the palette panel and answers its clicks. The install method stacks an effect window over
 * a protocols window, fills both from the effect catalogue and static tables, and hands the panel
 * to the main window. Fixture tiles and the RDM button lead to addLights and openRdm, while effect
 * double clicks and the patch button go straight to the plan editor. That editor may be null: the
 * tiles are still built, but effect double clicks and the patch button then stay unconnected.
 */
#include "TrovaPro2Palettes.h"

#include "EffectCatalogue.h"
#include "FixtureAdder.h"
#include "QDialogAddLight.h"
#include "QDialogPatch.h"
#include "QFixtureView.h"
#include "QKvlStyle.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetEffect.h"
#include "QWidgetEffectList.h"
#include "QWidgetEffectWindow.h"
#include "QWidgetFixtureType.h"
#include "QWidgetFixtureTypeList.h"
#include "QWidgetProtocolsWindow.h"
#include "QtKvlRDMDialog.h"
#include "QtKvlWord.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The tables below hold untranslated text, which is translated here as the tiles are made. It is
// read as Latin-1, so a UTF-8 literal with accents would come out garbled.
QString palettesWord(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

// Without a style the pixmap is null, and the tile is still made, with no picture.
QPixmap palettesTypeIcon(int glyph)
{
    QKvlStyle *style = QKvlStyle::instance();
    if (!style)
        return QPixmap();
    return QPixmap::fromImage(style->iconImage(glyph, QWidgetFoldableListItem::styleColor(8)));
}

} // namespace

void TrovaPro2Palettes::addLights(QTrovaPro2MainWindow *window, QFixtureView *editor, int type)
{
    std::unique_ptr<QDialogAddLight> dialog(FixtureAdder::createDialog(type, window));
    if (!dialog || dialog->exec() != QDialog::Accepted)
        return;
    const FixtureAdder::Result added = FixtureAdder::addFixtures(type, *dialog, editor);
    // The add dialog is destroyed before the patch dialog can open. The result is a separate
    // value, so its fixtures and patch tab can still be read.
    dialog.reset();
    if (added.fixtures.isEmpty())
        return;
    if (editor) {
        editor->updateView();
        if (added.openPatch)
            editor->openPatchDialog(added.patchTab);
    }
}

void TrovaPro2Palettes::openRdm(QTrovaPro2MainWindow *window)
{
    // One RDM window at a time: a request made while an instance exists is dropped.
    if (QtKvlRDMDialog::instance())
        return;
    // The window is the parent, yet the smart pointer deletes the dialog as soon as exec returns
    // instead of leaving it until the window goes.
    std::unique_ptr<QtKvlRDMDialog> dialog(new QtKvlRDMDialog(window));
    dialog->exec();
}

QWidget *TrovaPro2Palettes::install(QTrovaPro2MainWindow *window, QFixtureView *editor)
{
    if (!window || !window->hasDocksAndViews())
        return nullptr;
    auto *panel = new QWidget(window);
    panel->setObjectName(QStringLiteral("PalettesPanel"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *effects = new QWidgetEffectWindow(panel);
    // A double click on a tile adds its block for the plan's selection, as a
    // drop on the selected beams does; a tile of a block that plays on
    // timelines only is not put on the plan.
    auto addOnDoubleClick = [editor](QWidgetEffect *tile) {
        // The test is made once, when the tile is registered, so callers must give the tile its
        // effect first.
        if (!editor || tile->isBeamDropDisabled())
            return;
        // With the editor as context, the connection ends when either the tile or the editor is
        // destroyed, so the captured pointers are not used after that.
        QObject::connect(tile, &QWidgetEffect::doubleClicked, editor, [editor, tile] {
            editor->OnAddEffect(nullptr, tile->effect().kindId, tile->effect().category);
        });
    };
    // The DALI actions: dropped on a DALI scene's block list, a timeline or
    // the plan's DALI gear, each makes a DALI block of its kind (the
    // palette's code -10 for the DALI block, the kind as its type).
    struct DaliTile
    {
        int kind;
        const char *name;
    };
    // Static storage lets the lambda below read this table without capturing it.
    static const DaliTile daliTiles[] = {{-1, "Commands"}, {0, "On"},    {1, "Off"},  {2, "Start scene"},
                                         {3, "Dimmer"},    {4, "Color"}, {5, "Fade"}, {6, "Startup Config"}};
    auto addDaliList = [effects, addOnDoubleClick] {
        auto *dali = new QWidgetEffectList(effects);
        dali->setTitle(palettesWord("Dali"));
        dali->setKindDali();
        for (const DaliTile &entry : daliTiles) {
            CEffectDescriptor descriptor;
            descriptor.name = palettesWord(entry.name);
            descriptor.kindId = -10;
            descriptor.category = entry.kind;
            auto *tile = new QWidgetEffect(dali);
            // The name carries the kind, sign included: "Commands" is DaliTile-1 and "On" is
            // DaliTile0.
            tile->setObjectName(QStringLiteral("DaliTile%1").arg(entry.kind));
            tile->setEffect(9, descriptor);
            dali->addEffect(tile);
            addOnDoubleClick(tile);
        }
        effects->addList(dali);
    };
    // The blocks of the program's own kinds, after the basic block: each
    // carries -(rack kind + 1). The audio block goes on timelines only (tile
    // kind 6: the plan refuses it).
    struct BlockTile
    {
        int rackKind;
        int tileKind;
        const char *name;
        const char *description;
    };
    // A new row needs a rack kind whose code is still free: 9 would give -(9 + 1) = -10, the code
    // the DALI tiles carry.
    static const BlockTile blockTiles[] = {
        {7, 1, "Paint", "Build a Paint block: steps of colours brushed on the beams."},
        {10, 1, "DMX Recorder", "Build a DMX Recorder block: DMX frames recorded from an input."},
        {8, 1, "Relay", "Build a Relay block: the selected relays switched on while it plays."},
        {6, 6, "Audio", "Build an Audio block: an audio file played with the scene."},
    };
    // Each category of the palette has its group; the catalogue's other
    // categories get no tile.
    struct EffectGroup
    {
        int category;
        const char *title;
    };
    // Category 1 must stay in this table: the program's own blocks and the whole DALI list are
    // added only when the loop reaches it.
    static const EffectGroup groups[] = {{1, "Basic"}, {2, "Pixel"}, {3, "Mapping"}, {4, "Position"}};
    for (const EffectGroup &group : groups) {
        // A category without any kind in the catalogue still gets its titled list, just empty.
        const CEffectCatalogue kinds = effectsOfCategory(effectCatalogue(), group.category);
        auto *list = new QWidgetEffectList(effects);
        list->setTitle(palettesWord(group.title));
        for (const CEffectDescriptor &kind : kinds) {
            auto *tile = new QWidgetEffect(list);
            tile->setObjectName(QStringLiteral("EffectTile%1").arg(kind.kindId));
            tile->setEffect(group.category, kind);
            list->addEffect(tile);
            addOnDoubleClick(tile);
        }
        if (group.category == 1) {
            for (const BlockTile &entry : blockTiles) {
                CEffectDescriptor descriptor;
                descriptor.name = palettesWord(entry.name);
                descriptor.description = palettesWord(entry.description);
                // Paint has rack kind 7 and so gets -(7 + 1) = -8; Audio has 6 and gets -7. The
                // added 1 keeps rack kind 0 from becoming 0, which would not be negative.
                descriptor.kindId = -(entry.rackKind + 1);
                descriptor.category = 1;
                auto *tile = new QWidgetEffect(list);
                tile->setObjectName(QStringLiteral("BlockTile%1").arg(entry.rackKind));
                // The tile kind can differ from the descriptor's category: Audio is shown with
                // kind 6 but keeps category 1.
                tile->setEffect(entry.tileKind, descriptor);
                list->addEffect(tile);
                addOnDoubleClick(tile);
            }
        }
        effects->addList(list);
        // The DALI actions follow the basic blocks.
        if (group.category == 1)
            addDaliList();
    }
    // The stretch factors 2 here and 1 for the protocols share the height about two to one, as far
    // as the widgets' size limits allow.
    layout->addWidget(effects, 2);

    auto *protocols = new QWidgetProtocolsWindow(panel);
    struct TypeTile
    {
        int protocol;
        int type;
        const char *name;
        int glyph;
    };
    // Rows of one protocol must stay together, because a change of protocol starts a new list.
    // These nine rows give four lists; a protocol 0 row placed after the DALI one would open a
    // second list for protocol 0.
    static const TypeTile tiles[] = {
        {0, 0, "Single channel", 55}, {0, 1, "RGB", 55},           {0, 8, "Library", 107},
        {0, 2, "Led Strip", 56},      {0, 3, "Matrix", 57},        {1, 5, "DALI Gear", 55},
        {2, 6, "Strip pixel", 56},    {2, 7, "Matrix pixel", 57},  {3, 4, "Relay", 56},
    };
    QWidgetFixtureTypeList *list = nullptr;
    // No row has protocol -1, so the first row always creates a list and the pointer is set before
    // a tile uses it.
    int listProtocol = -1;
    for (const TypeTile &entry : tiles) {
        if (entry.protocol != listProtocol) {
            list = new QWidgetFixtureTypeList(protocols, entry.protocol);
            protocols->addList(list);
            listProtocol = entry.protocol;
        }
        auto *tile = new QWidgetFixtureType(list);
        tile->setObjectName(QStringLiteral("FixtureType%1").arg(entry.type));
        tile->setItem(palettesTypeIcon(entry.glyph), palettesWord(entry.name), entry.type, true);
        list->addItem(tile);
        const int type = entry.type;
        QObject::connect(tile, &QAbstractButton::clicked, window,
                         [window, editor, type] { addLights(window, editor, type); });
    }
    protocols->addPatchButton();
    // The editor is the receiver here, so the button is connected only when there is one. The RDM
    // button needs just the window.
    if (editor)
        QObject::connect(protocols->patchButton(), &QPushButton::clicked, editor,
                         [editor] { editor->openPatchDialog(QDialogPatch::DmxTab); });
    QObject::connect(protocols->rdmButton(), &QPushButton::clicked, window, [window] { openRdm(window); });
    layout->addWidget(protocols, 1);

    window->setView(QTrovaPro2MainWindow::PaletteView, panel);
    return panel;
}
