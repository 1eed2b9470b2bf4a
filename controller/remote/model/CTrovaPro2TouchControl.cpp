/*
 * Gives a touch control its size and the settings that belong to its target. The constructor picks
 * a target from the type, and a later target change arrives through setTarget() or setParams();
 * all three end in applyTargetDefaults(), which overwrites fields of the shared m_params record.
 * The order matters: the target has to be in the record before the defaults are applied, and edits
 * made before that may be lost.
 */
#include "CTrovaPro2TouchControl.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The callers store the translated text in the record, so it stays in the language that was active
// when the target was set.
QString trovaTouchTr(const char *text)
{
    return QCoreApplication::translate("CTrovaPro2TouchControl", text);
}

bool trovaTouchIsNavigationTarget(int target)
{
    return target == 9 || target == 10 || target == 11;
}

} // namespace

CTrovaPro2TouchControl::CTrovaPro2TouchControl(int type, CTouchPage *page) : CTouchControl(type, page)
{
    switch (type) {
    case Button: m_params.target = 0; break;
    case Fader: m_params.target = 12; break;
    case NavigationButton: m_params.target = 8; break;
    default: m_params.target = -1; break;
    }
    m_params.gridSize = defaultGridSize(type);
    applyTargetDefaults();
}

// The defaults are not applied here, so a copy keeps names, modes and icons that were edited in
// the source.
CTrovaPro2TouchControl::CTrovaPro2TouchControl(const CTrovaPro2TouchControl &source, bool newIdentity)
    : CTouchControl(source, newIdentity)
{
}

QSize CTrovaPro2TouchControl::defaultGridSize(int type)
{
    const QSize base = CTouchControl::defaultGridSize(type);
    return QSize(int(std::lround(base.width() * 2.0)), int(std::lround(base.height() * 2.0)));
}

void CTrovaPro2TouchControl::setIcon(const QString &path, bool preset)
{
    // Setting the same path again changes nothing, so the image UID survives it.
    if (path == m_params.iconPath)
        return;
    CTouchControl::setIcon(path, preset);
    if (trovaTouchIsNavigationTarget(m_params.target))
        m_params.imageUid.clear();
}

void CTrovaPro2TouchControl::setTarget(int target)
{
    m_params.target = target;
    applyTargetDefaults();
}

// A changed target lets its defaults win over the record: a record with target 1 and button mode
// 0, given to a control with target 0, ends with mode 2 and the default name of "Stop". With an
// unchanged target the record is taken exactly as given.
void CTrovaPro2TouchControl::setParams(const params &record)
{
    const int before = m_params.target;
    m_params = record;
    if (record.target != before)
        applyTargetDefaults();
}

// A case sets only the fields it names and the rest keep their values: targets 12 to 19 change
// just the default name, and an unlisted target such as -1 changes nothing.
void CTrovaPro2TouchControl::applyTargetDefaults()
{
    params &p = m_params;
    auto icon = [&p](const QString &path) {
        p.iconPath = path;
        p.imageUid.clear();
    };
    switch (p.target) {
    case 0:
        p.buttonMode = 3;
        p.zoneIndex = 0;
        p.sceneIndex = 0;
        break;
    case 1:
        p.buttonMode = 2;
        p.defaultName = trovaTouchTr("Stop");
        p.zoneIndex = p.sceneIndex = -1;
        break;
    case 2:
        p.buttonMode = 2;
        p.defaultName = trovaTouchTr("Reset");
        p.zoneIndex = p.sceneIndex = -1;
        break;
    case 3:
        p.buttonMode = 3;
        p.defaultName = trovaTouchTr("Pause");
        p.zoneIndex = p.sceneIndex = -1;
        break;
    case 4:
        p.buttonMode = 0;
        p.defaultName = trovaTouchTr("Next");
        p.zoneIndex = p.sceneIndex = -1;
        break;
    case 5:
        p.buttonMode = 0;
        p.defaultName = trovaTouchTr("Previous");
        p.zoneIndex = p.sceneIndex = -1;
        break;
    case 6:
        p.buttonMode = 3;
        p.defaultName = trovaTouchTr("Standby");
        break;
    case 7:
        p.buttonMode = 3;
        p.zoneIndex = p.sceneIndex = -1;
        break;
    case 8:
        p.buttonMode = 3;
        icon(QString());
        break;
    case 9:
        p.buttonMode = 0;
        p.defaultName.clear();
        icon(QStringLiteral(":/Icons/12_arrowNext"));
        break;
    case 10:
        p.buttonMode = 0;
        p.defaultName.clear();
        icon(QStringLiteral(":/Icons/12_arrowPrevious"));
        break;
    case 11:
        p.buttonMode = 3;
        p.defaultName.clear();
        icon(QStringLiteral(":/Icons/littleMenu"));
        break;
    case 12: p.defaultName = trovaTouchTr("Dimmer"); break;
    case 13: p.defaultName = trovaTouchTr("Speed"); break;
    case 14: p.defaultName = trovaTouchTr("Hue"); break;
    case 15: p.defaultName = trovaTouchTr("Sat"); break;
    case 16: p.defaultName = trovaTouchTr("Temp"); break;
    case 17: p.defaultName = trovaTouchTr("Red"); break;
    case 18: p.defaultName = trovaTouchTr("Green"); break;
    case 19: p.defaultName = trovaTouchTr("Blue"); break;
    default: break;
    }
}
