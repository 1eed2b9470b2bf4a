/*
 * Lets the user set the scale and offset of a texture, starting from the material of the first
 * selected object. The constructor copies the material's values into plain members and builds the
 * controls around them; the material itself is not written to. An edit in a box runs one of four
 * slots, which stores the value, copies it to the other axis if the pair is linked, and calls
 * updateControls() to show the result. The members are thus what counts, and the boxes follow
 * them.
 */
#include "AdvancedTexturePropertieDialog.h"

#include "CFloatSpinBox.h"
#include "CVscaObject.h"
#include "CVscaObject3D.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"
#include "SMaterial.h"
#include "VscaWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QString textureDialogTr(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text), 0, -1, false);
}

// "models/truss/pipe.dae" gives "pipe.dae". A path without a slash comes back whole, and an empty
// one stays empty.
QString lastPathPart(const QString &path)
{
    return path.section(QLatin1Char('/'), -1);
}

// Both axes of a pair get the same range and step, so a value copied over by a link fits the other
// box too.
CFloatSpinBox *makeMappingBox(QWidget *parent)
{
    auto *box = new CFloatSpinBox(parent, 0.0f, -100.0f, 100.0f);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral("x"));
    return box;
}
} // namespace

AdvancedTexturePropertieDialog::AdvancedTexturePropertieDialog(const QList<CVscaObject *> &selection,
                                                               QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok)
{
    setTitle(textureDialogTr("Texture mapping"));

    // value(0) gives nullptr for an empty selection. Then, or when the first object is not a 3D
    // one, the names stay empty and the mapping values stay at 0.
    CVscaObject *first = selection.value(0);
    if (first && first->getType() == CVscaObject::Object3D) {
        auto *object = static_cast<CVscaObject3D *>(first);
        if (!object->materials.isEmpty()) {
            m_modelName = lastPathPart(object->modelFile);
            // The slot may hold no material: the model's name is still shown, with no texture and
            // zero values.
            if (const SMaterial *material = object->materials.at(0).data()) {
                m_textureFile = material->textureFile;
                m_textureName = lastPathPart(material->textureFile);
                m_offsetU = material->textureOffsetU;
                m_offsetV = material->textureOffsetV;
                m_scaleU = material->textureScaleU;
                m_scaleV = material->textureScaleV;
            }
        }
    }

    // Without a style instance the gap is a plain 10, unscaled.
    const int gap = QKvlStyle::instance() ? int(QKvlStyle::instance()->scaled(10.0f, true)) : 10;
    auto *main = new QVBoxLayout();
    main->setSpacing(gap);
    main->setContentsMargins(gap, gap, gap, gap);

    auto *nameRow = new QHBoxLayout();
    nameRow->setContentsMargins(9, 0, 0, 0);
    nameRow->addSpacerItem(new QSpacerItem(16, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_nameHeader = new QLabel(this);
    m_nameHeader->setObjectName(QStringLiteral("gpbLabelHeader"));
    m_modelValue = new QLabel(this);
    m_nameHeader->setBuddy(m_modelValue);
    if (!m_modelName.isEmpty())
        m_modelValue->setText(m_modelName);
    nameRow->addWidget(m_nameHeader);
    nameRow->addWidget(m_modelValue, 1);
    main->addLayout(nameRow);

    auto *textureRow = new QHBoxLayout();
    textureRow->setContentsMargins(9, 0, 0, 0);
    m_textureHeader = new QLabel(this);
    m_textureHeader->setObjectName(QStringLiteral("gpbLabelHeader"));
    m_textureValue = new QLabel(this);
    m_textureHeader->setBuddy(m_textureValue);
    if (!m_textureName.isEmpty())
        m_textureValue->setText(m_textureName);
    textureRow->addWidget(m_textureHeader);
    textureRow->addWidget(m_textureValue, 1);
    main->addLayout(textureRow);

    auto *rule = new QWidget(this);
    rule->setObjectName(QStringLiteral("horSep"));
    rule->setFixedHeight(2);
    main->addWidget(rule);
    main->addSpacing(5);

    // Takes the member pointers by reference, so a single builder fills the members of both
    // groups. The link button spans the two rows, centred beside the boxes.
    auto makeGroup = [this](QGroupBox *&group, QLabel *&xLabel, QLabel *&yLabel, CFloatSpinBox *&xBox,
                            CFloatSpinBox *&yBox, QPushButton *&link, bool linked) {
        group = new QGroupBox(this);
        auto *grid = new QGridLayout(group);
        xLabel = new QLabel(group);
        yLabel = new QLabel(group);
        xBox = makeMappingBox(group);
        yBox = makeMappingBox(group);
        link = createIconButton(0xE941, 16, QSize(16, 16), group, true);
        link->setToolTip(textureDialogTr("Link X and Y"));
        link->setStatusTip(link->toolTip());
        link->setChecked(linked);
        grid->addWidget(xLabel, 0, 0);
        grid->addWidget(xBox, 0, 1);
        grid->addWidget(yLabel, 1, 0);
        grid->addWidget(yBox, 1, 1);
        grid->addWidget(link, 0, 2, 2, 1, Qt::AlignVCenter);
    };
    // The scales start linked, even if the material's two values differ: with X at 1 and Y at 3,
    // setting X to 2 makes both 2. The offsets start independent.
    makeGroup(m_scaleGroup, m_scaleXLabel, m_scaleYLabel, m_scaleX, m_scaleY, m_scaleLink, true);
    makeGroup(m_offsetGroup, m_offsetXLabel, m_offsetYLabel, m_offsetX, m_offsetY, m_offsetLink, false);

    m_picture = new QLabel(this);
    m_picture->setFixedSize(150, 150);
    // The picture is stretched to the fixed square, so a texture that is not square looks
    // distorted here.
    m_picture->setScaledContents(true);
    if (!m_textureFile.isEmpty()) {
        QPixmap pixmap;
        // A texture that cannot be loaded leaves the picture empty; its name is shown all the
        // same.
        if (pixmap.load(m_textureFile))
            m_picture->setPixmap(pixmap);
    }

    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->addWidget(m_scaleGroup, 0, 0, Qt::AlignLeft);
    grid->addWidget(m_offsetGroup, 1, 0, Qt::AlignLeft);
    grid->addWidget(m_picture, 0, 1, 2, 1, Qt::AlignLeft);
    main->addLayout(grid);
    main->addStretch();

    // Names the signal that carries a double, needed where Qt also offers valueChanged with a
    // text.
    const auto changed = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
    connect(m_scaleX, changed, this, &AdvancedTexturePropertieDialog::onUXScaleChanged);
    connect(m_scaleY, changed, this, &AdvancedTexturePropertieDialog::onVYScaleChanged);
    connect(m_offsetX, changed, this, &AdvancedTexturePropertieDialog::onUXOffsetChanged);
    connect(m_offsetY, changed, this, &AdvancedTexturePropertieDialog::onVYOffsetChanged);
    updateControls();
    retranslate();
    setContentLayout(main);
}

// The labels and group boxes are created without captions, so the constructor calls this once as
// well. The model and texture names are data and are left alone.
void AdvancedTexturePropertieDialog::retranslate()
{
    m_nameHeader->setText(textureDialogTr("Name :"));
    m_textureHeader->setText(textureDialogTr("Texture :"));
    m_scaleGroup->setTitle(textureDialogTr("Scale"));
    m_offsetGroup->setTitle(textureDialogTr("Offset"));
    m_scaleXLabel->setText(textureDialogTr("X :"));
    m_scaleYLabel->setText(textureDialogTr("Y :"));
    m_offsetXLabel->setText(textureDialogTr("X :"));
    m_offsetYLabel->setText(textureDialogTr("Y :"));
}

// Rewrites all four boxes, because a linked edit changes a value whose box the user did not touch.
void AdvancedTexturePropertieDialog::updateControls()
{
    m_scaleX->setValue(m_scaleU, false);
    m_scaleY->setValue(m_scaleV, false);
    m_offsetX->setValue(m_offsetU, false);
    m_offsetY->setValue(m_offsetV, false);
}

// With the link on, entering 2 for X sets both scales to 2 and the Y box follows; with it off, Y
// keeps its value.
void AdvancedTexturePropertieDialog::onUXScaleChanged(double value)
{
    if (m_scaleLink->isChecked())
        m_scaleV = float(value);
    m_scaleU = float(value);
    updateControls();
}

// The same in the other direction, so either box can lead while the pair is linked.
void AdvancedTexturePropertieDialog::onVYScaleChanged(double value)
{
    if (m_scaleLink->isChecked())
        m_scaleU = float(value);
    m_scaleV = float(value);
    updateControls();
}

// Follows the offset link, which is separate from the one for the scales.
void AdvancedTexturePropertieDialog::onUXOffsetChanged(double value)
{
    if (m_offsetLink->isChecked())
        m_offsetV = float(value);
    m_offsetU = float(value);
    updateControls();
}

void AdvancedTexturePropertieDialog::onVYOffsetChanged(double value)
{
    if (m_offsetLink->isChecked())
        m_offsetU = float(value);
    m_offsetV = float(value);
    updateControls();
}
