/*
 * Maintains a type list in which positions 0 to 3 are generic profiles, the show's custom profiles
 * follow from 4, and the last entry opens a profile builder. Paths, profiles and channel counts
 * are all looked up by that position. Choosing a type stores it and rebuilds the list, so a
 * profile just built is present before its row is selected.
 */
#include "QDialogAddLightWithType.h"

#include "BuiltInProfiles.h"
#include "CFXLFixture.h"
#include "CShow.h"
#include "QKvlComboBox.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtKvlProfileBuilderDialog.h"

#include <QMessageBox>

#include <memory>

namespace {
// Both arrays run in parallel, and the literal 4 used as the bound and custom offset below has to
// match their length.
const char *const addLightWithTypeFiles[] = {"RGB.fxl2", "RGBW.fxl2", "NW.fxl2", "WWCW.fxl2"};
const char *const addLightWithTypeNames[] = {"RGB", "RGBW", "W", "WWCW"};
} // namespace

QDialogAddLightWithType::QDialogAddLightWithType(QWidget *parent)
    : QDialogAddLight(parent)
{
    m_typeCombo = new QKvlComboBox(this);
    buildTypeList();
}

void QDialogAddLightWithType::buildTypeList()
{
    m_types.clear();
    for (const char *name : addLightWithTypeNames)
        m_types << QString::fromLatin1(name);
    if (CShow *show = CShow::currentShow()) {
        for (CFXLFixture *custom : show->getCustomProfiles()) {
            const QString key = custom->getFileKey();
            // Keeps the part after the last backslash. Without one, lastIndexOf gives -1 and
            // mid(0) keeps the whole key.
            m_types << key.mid(key.lastIndexOf(QLatin1Char('\\')) + 1).toUpper();
        }
    }
    m_types << tr("Custom");
}

QString QDialogAddLightWithType::getFixturePath(int iIndex) const
{
    if (iIndex >= 0 && iIndex < 4)
        return BuiltInProfiles::path(addLightWithTypeFiles[iIndex]);
    CShow *show = CShow::currentShow();
    const int custom = iIndex - 4;
    // An empty path is also how OnTypeChanged recognises the Custom entry, whose position lies
    // just past the custom profiles.
    if (!show || custom < 0 || custom >= show->getCustomProfiles().size())
        return QString();
    // Custom profiles are named with "/" on every system.
    QString path = show->getCustomProfiles().at(custom)->fileName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.contains(QLatin1String(".fxl2")))
        path += QLatin1String(".fxl2");
    return path;
}

CFXLFixture *QDialogAddLightWithType::getFixtureProfile(int iIndex) const
{
    CShow *show = CShow::currentShow();
    if (!show)
        return nullptr;
    if (iIndex >= 0 && iIndex < 4)
        return show->getFXLFixture(getFixturePath(iIndex), 0);
    const int custom = iIndex - 4;
    if (custom >= 0 && custom < show->getCustomProfiles().size())
        return show->getCustomProfiles().at(custom);
    return nullptr;
}

int QDialogAddLightWithType::channelsOfType(int index) const
{
    int channels = 0;
    if (index >= 0 && index < 4) {
        // This temporary copy is loaded only to be counted and is freed on leaving the block; the
        // show is not involved.
        std::unique_ptr<CFXLFixture> light(QtFXL::builder()->createFixture(getFixturePath(index), true));
        if (light && light->loadedFromFile)
            channels = light->getNumberOfChannels();
    } else if (index < m_types.size()) {
        if (CFXLFixture *profile = getFixtureProfile(index))
            channels = profile->getNumberOfChannels();
    }
    // A positive result matters to callers that divide by it, such as the strip dialog.
    return channels > 0 ? channels : 3;
}

void QDialogAddLightWithType::setCurrentType(int index)
{
    m_currentType = index;
    updateControls();
}

void QDialogAddLightWithType::updateControls()
{
    buildTypeList();
    QDialogAddLight::updateControls();
    // clear() would otherwise report index -1, whose path is empty, and OnTypeChanged would open
    // the profile builder during a mere refresh.
    const bool blocked = m_typeCombo->blockSignals(true);
    m_typeCombo->clear();
    m_typeCombo->addItems(m_types);
    m_typeCombo->setCurrentIndex(m_currentType >= 0 && m_currentType < m_types.size() ? m_currentType : 0);
    m_typeCombo->blockSignals(blocked);
}

void QDialogAddLightWithType::OnTypeChanged(int index)
{
    if (getFixturePath(index).isEmpty()) {
        // The Custom entry: the user builds the profile.
        QtKvlProfileBuilderDialog builder(this);
        builder.setModal(true);
        builder.show();
        builder.raise();
        // Cancelling the builder falls back to the first type.
        index = 0;
        if (builder.exec() == QDialog::Accepted)
            index = adoptBuiltProfile(builder.takeProfile());
    }
    setCurrentType(index);
}

int QDialogAddLightWithType::adoptBuiltProfile(CFXLFixture *built)
{
    CShow *show = CShow::currentShow();
    if (!built || !show) {
        // This method takes ownership of the built profile, so it frees it whenever the show does
        // not keep it. Deleting null is harmless.
        delete built;
        return 0;
    }
    // The show keeps it (and writes it into the library's custom folder);
    // a profile without name is not kept.
    CFXLFixture *kept = show->addCustomProfile(built);
    if (!kept) {
        delete built;
        return 0;
    }
    if (!kept->fileName.startsWith(QLatin1String("_custom"))) {
        QMessageBox::warning(this, tr("Create profile"),
                             tr("The profile could not be written into the fixture library; "
                                "it is kept with this project only."));
    }
    const int position = show->getCustomProfiles().indexOf(kept);
    // The result is a type position: the third custom profile has list position 2 and gives 6.
    return position < 0 ? 0 : 4 + position;
}
