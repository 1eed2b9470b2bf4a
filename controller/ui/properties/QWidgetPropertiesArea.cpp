/*
 * Shows the name and color of one area and turns each edit into an EditAreaCommand, which carries
 * both values so that the unedited one is passed on unchanged. The constructor builds the editors,
 * connects them and fills them; after an edit, pushAndRefresh fills them again from the model.
 * Every read of the area comes after the isShown test, because an undo may have removed it while
 * the panel is open.
 */
#include "QWidgetPropertiesArea.h"

#include "CArea.h"
#include "CShowArchi.h"
#include "EditAreaCommand.h"
#include "PropertiesShowLookup.h"
#include "QButtonColor.h"
#include "QKvlColor.h"
#include "QKvlStyle.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QLineEdit>

QWidgetPropertiesArea::QWidgetPropertiesArea(CArea *area, QWidgetPropertiesView *dock)
    : QWidgetProperties(dock)
    , m_dock(dock)
    , m_area(area)
{
    // Without an area no editors are built and isEmpty() reports true.
    if (!area) {
        qDebug() << "QWidgetPropertiesArea initialized with NULL Area !";
        return;
    }
    m_name = new QLineEdit(this);
    m_name->setMaxLength(254);
    // The first area's name is fixed, and this is kept in three places: the field is read-only,
    // its signal is not connected, and onNameEdited returns early.
    m_name->setReadOnly(isFirstArea());
    addItem(QtKvlWord::tr(QStringLiteral("Name")), m_name);
    m_color = new QButtonColor(this);
    m_color->setDialogMode(1);
    const int side = int(QKvlStyle::scaledValue(16));
    m_color->setFixedSize(side, side);
    m_color->setObjectName(QStringLiteral("PaintColorButton"));
    addItem(QtKvlWord::tr(QStringLiteral("Color")), m_color);
    connectEditors();
    updateProperties();
}

bool QWidgetPropertiesArea::isShown() const
{
    return PropertiesShowLookup::containsArea(m_area);
}

bool QWidgetPropertiesArea::isFirstArea() const
{
    CShowArchi *show = PropertiesShowLookup::show();
    // Compares pointers only, so it may be called even when the area has left the show.
    return show && m_area && show->getArea(0) == m_area;
}

bool QWidgetPropertiesArea::isEmpty() const
{
    return !m_area || !isShown();
}

void QWidgetPropertiesArea::connectEditors()
{
    if (m_name && !isFirstArea())
        connect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesArea::onNameEdited);
    if (m_color)
        connect(m_color, qOverload<QKvlColor>(&QButtonColor::colorChanged), this,
                &QWidgetPropertiesArea::onColorEdited);
}

void QWidgetPropertiesArea::disconnectEditors()
{
    if (m_name)
        disconnect(m_name, &QLineEdit::editingFinished, this, &QWidgetPropertiesArea::onNameEdited);
    if (m_color)
        disconnect(m_color, qOverload<QKvlColor>(&QButtonColor::colorChanged), this,
                   &QWidgetPropertiesArea::onColorEdited);
}

void QWidgetPropertiesArea::updateProperties()
{
    if (!m_area || !isShown())
        return;
    // With the editors disconnected, a signal raised by filling them cannot come back as a user's
    // edit. Disconnecting first also keeps each slot connected once: the constructor has already
    // connected them, and a second connect would make one edit arrive twice.
    disconnectEditors();
    m_name->setText(m_area->getName());
    m_color->setColor(QKvlColor(m_area->getColor()), true);
    connectEditors();
}

void QWidgetPropertiesArea::onNameEdited()
{
    if (!m_area || !isShown() || isFirstArea())
        return;
    // An empty name keeps the old one.
    const QString name = simplifiedName(m_name->text());
    // The field also finishes when it loses the focus after Return: the
    // name it holds then is the zone's already, and no undo step is made.
    if (name.isEmpty() || name == m_area->getName()) {
        // Puts the stored name back, so an emptied field or one with extra blanks does not stay on
        // screen. With the name "North wall", typing "North   wall " simplifies to the same text
        // and ends here.
        updateProperties();
        return;
    }
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    auto *command = new EditAreaCommand(m_area, name, m_area->getColor(), nullptr, window);
    pushAndRefresh(command, {m_dock});
}

void QWidgetPropertiesArea::onColorEdited(QKvlColor color)
{
    // An invalid color or the one the area already has makes no undo step.
    if (!m_area || !isShown() || !color.isValid() || color == QKvlColor(m_area->getColor()))
        return;
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    auto *command = new EditAreaCommand(m_area, m_area->getName(), color.mixToQColor(), nullptr, window);
    pushAndRefresh(command, {m_dock});
}
