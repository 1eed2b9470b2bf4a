/*
 * Supplies the fields, rows and result values that the add-fixture dialogs share. The constructor
 * creates the controls and an uninstalled layout; a subclass then adds its rows and calls
 * installContent once. Acceptance runs from the subclass, which sets profile and shape, to the
 * base, which copies the remaining fields and closes the dialog. Swap mode reuses the same dialog
 * with the name, index and patch options switched off.
 */
#include "QDialogAddLight.h"

#include "CDaliFixture.h"
#include "CFixture.h"
#include "CTrovaPro2Project.h"
#include "CShow.h"
#include "QButtonCheckBox.h"
#include "QKvlApplication.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

QDialogAddLight::QDialogAddLight(QWidget *parent)
    : QDialogBorderless(parent ? parent : QKvlApplication::mainWindow(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                        QDialogButtonBox::Ok)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    QDialogBorderless::setContentsMargins(0, 0, 0, 0);
    m_numberLabel = tr("Number");
    m_nameLabel = tr("Name");
    m_indexLabel = tr("Index");
    m_number = new QKvlIntEdit(this);
    m_name = new QLineEdit(this);
    m_index = new QKvlIntEdit(this);
    m_index->setRange(1, 100000);
    m_number->setRange(1, 40000);
    m_number->setValue(1);
    // The range is set before this, so the proposed number is not cut to a default maximum. Kind
    // -1 stands for the fixtures that are not DALI gears.
    m_index->setValue(nextFixtureIndex(-1));
    m_shapeNames << tr("Round") << tr("Square") << tr("Rectangle");
    // The glyph order has to follow the names above, because fillShapes pairs the two lists by
    // position. A missing style still adds an empty icon, which keeps them aligned.
    for (int glyph : {55, 57, 56}) {
        QKvlStyle *style = QKvlStyle::instance();
        m_shapeIcons.append(style ? QIcon(QPixmap::fromImage(style->iconImage(glyph, QColor()))) : QIcon());
    }
    m_openPatch = new QButtonCheckBox(this, tr("Open patch window"));
    m_openPatch->setChecked(true);

    m_mainLayout = new QVBoxLayout;
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    auto *content = new QWidget(this);
    m_contentLayout = new QVBoxLayout(content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    m_mainLayout->addWidget(content, 1);
}

void QDialogAddLight::installContent()
{
    // The dialog's size is fixed to its rows when they are installed.
    if (!m_mainLayout)
        return;
    setContentLayout(m_mainLayout);
    // The layout now belongs to the dialog; clearing the pointer makes a second call do nothing.
    // m_contentLayout stays usable.
    m_mainLayout = nullptr;
}

int QDialogAddLight::nextFixtureIndex(int kind)
{
    CShow *show = CShow::currentShow();
    quint32 highest = 0;
    if (kind == 1) {
        // DALI gears are kept apart from the patch's fixtures.
        if (auto *project = dynamic_cast<CTrovaPro2Project *>(show)) {
            for (CDaliFixture *gear : project->getDaliFixtures())
                highest = qMax(highest, gear->getIndex());
        }
    } else if (show) {
        for (CFixture *fixture : *show->getFixtures()) {
            if (fixture->getKind() != 1)
                highest = qMax(highest, fixture->getIndex());
        }
    }
    // Capping at 99999 keeps the result within the index field's maximum of 100000: a highest
    // index of 41 gives 42, and 100000 gives 100000 again.
    return int(qMin<quint32>(highest, 99999)) + 1;
}

QWidget *QDialogAddLight::addSettingRow(const QString &label, QWidget *control)
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("StandardSettingItem_Big"));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    const int eight = int(QKvlStyle::scaledValue(8));
    layout->setContentsMargins(eight, 1, eight, 1);
    layout->setSpacing(0);
    auto *text = new QLabel(label, row);
    text->setContentsMargins(0, 0, 0, 0);
    text->setFixedWidth(int(QKvlStyle::scaledValue(85)));
    layout->addWidget(text);
    // A combo box's default delegate ignores much of a style sheet's item styling;
    // QStyledItemDelegate applies it. The combo owns the delegate.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setItemDelegate(new QStyledItemDelegate(combo));
    layout->addWidget(control);
    m_contentLayout->addWidget(row);
    return row;
}

QWidget *QDialogAddLight::addSettingWidget(QWidget *control)
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("StandardSettingItem_Big"));
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    const int eight = int(QKvlStyle::scaledValue(8));
    layout->setContentsMargins(eight, 0, eight, 0);
    layout->setSpacing(0);
    if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setItemDelegate(new QStyledItemDelegate(combo));
    layout->addWidget(control);
    m_contentLayout->addWidget(row);
    return row;
}

void QDialogAddLight::addPatchRow()
{
    m_patchRow = addSettingWidget(m_openPatch);
    // Overrides the object name addSettingWidget has just set, so style rules can tell this row
    // from the setting rows.
    m_patchRow->setObjectName(QStringLiteral("DockToolBar"));
}

void QDialogAddLight::fillShapes(QComboBox *combo)
{
    const int twelve = int(QKvlStyle::scaledValue(12));
    combo->setIconSize(QSize(twelve, twelve));
    // Rows are added in list order, so the combo's position is the shape value the dialogs return:
    // 0 round, 1 square, 2 rectangle.
    for (int i = 0; i < m_shapeNames.size(); ++i)
        combo->addItem(m_shapeIcons.value(i), m_shapeNames.at(i));
}

void QDialogAddLight::updateControls()
{
    // The row is null in a dialog that has not called addPatchRow.
    if (m_patchRow)
        m_patchRow->setVisible(creationMode);
    m_name->setEnabled(creationMode);
    m_index->setEnabled(creationMode);
}

void QDialogAddLight::setSwapMode(bool swap)
{
    creationMode = !swap;
    // The call is virtual, so a subclass also refreshes its own controls here. creationMode must
    // be set first because updateControls reads it.
    updateControls();
}

bool QDialogAddLight::isPatchWindowRequested() const
{
    return creationMode && m_openPatch->isChecked();
}

// Returns true when acceptance must stop. Subclasses assign profile before calling it, and the
// dialog stays open for another choice.
bool QDialogAddLight::refuseWithoutProfile()
{
    if (profile)
        return false;
    QMessageBox::warning(this, windowTitle(),
                         tr("The fixture profile of this type cannot be loaded. Choose another type."));
    return true;
}

// Subclasses call this last, once profile and shape are set, since it closes the dialog. The
// second count is read only where a subclass has created that field; otherwise quantity2 stays as
// it was.
void QDialogAddLight::accept()
{
    if (m_number2)
        quantity2 = m_number2->value();
    quantity = m_number->value();
    fixtureName = m_name->text();
    startIndex = m_index->value();
    QDialog::accept();
}

void QDialogAddLight::reject()
{
    QDialogBorderless::reject();
}

void QDialogAddLight::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paintEvent has to draw this primitive itself for a style
    // sheet background to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QDialogBorderless::paintEvent(event);
}

