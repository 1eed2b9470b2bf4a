/*
 * Presents the buses of a library interface as a list and passes their change signals on.
 * Attaching an interface fills the list, and clearing it detaches the buses and waits for their
 * jobs. Name, counts and list are read through the interface pointer, so with none attached they
 * come back empty, zero or null.
 */
#pragma once

#include "Frlk_DaliAction.h"
#include "GW_DaliUniverseListModel.h"

#include <QObject>
#include <QString>

class Frlk_DaliInterface;
class GW_ApplicationManager;

// The DALI side of one device: one GW_DaliUniverse per bus the library
// reports, relaying their target and group changes.
class GW_DaliInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY interfaceChanged)
    Q_PROPERTY(QString name READ name NOTIFY interfaceChanged)
    Q_PROPERTY(int supportedGearTypes READ supportedGearTypes NOTIFY interfaceChanged)
    Q_PROPERTY(int busCount READ busCount NOTIFY busCountChanged)
    Q_PROPERTY(int physicalBusCount READ physicalBusCount NOTIFY interfaceChanged)
    Q_PROPERTY(const GW_DaliUniverseListModel *daliUniverseModel READ daliUniverseModelConst NOTIFY interfaceChanged)

public:
    GW_DaliInterface(GW_ApplicationManager *manager, Frlk_DaliInterface *frlkInterface, QObject *parent = nullptr);
    ~GW_DaliInterface() override;

    bool isAvailable() const { return m_interface != nullptr; }
    QString name() const;
    int supportedGearTypes() const { return m_interface ? 42 : 0; }
    int busCount() const { return m_interface ? m_universes.rowCount() : 0; }
    int physicalBusCount() const;
    GW_DaliUniverseListModel *daliUniverseModel() { return m_interface ? &m_universes : nullptr; }
    const GW_DaliUniverseListModel *daliUniverseModelConst() const { return m_interface ? &m_universes : nullptr; }
    Frlk_DaliInterface *getFrlkInterface() const { return m_interface; }

    Q_INVOKABLE bool sendDaliAction(const Frlk_DaliAction &action);
    Q_INVOKABLE bool isGearTypeSupported(int fixtureType);

    // The same pointer again does nothing. Otherwise the buses of the old interface are cleared
    // before the new ones are added.
    void setFrlkInterface(Frlk_DaliInterface *frlkInterface);
    // Blocks until the jobs of the buses have ended, and leaves no interface attached without
    // emitting interfaceChanged.
    void clearUniverses();

signals:
    void interfaceChanged();
    void targetListChangedOnUniverse();
    void groupConfigChangedOnUniverse();
    // Arrives through the event loop, after the row count has changed.
    void busCountChanged();

private:
    GW_ApplicationManager *m_manager;
    Frlk_DaliInterface *m_interface = nullptr;
    GW_DaliUniverseListModel m_universes;
};
