#pragma once

#include "QDialogAddLight.h"

class QKvlComboBox;

// An add dialog with a type list: the four generic profiles, the show's
// custom profiles, then "Custom".
class QDialogAddLightWithType : public QDialogAddLight
{
    Q_OBJECT
public:
    explicit QDialogAddLightWithType(QWidget *parent = nullptr);

    void updateControls() override;
    void setCurrentType(int index);
    int currentType() const { return m_currentType; }
    void buildTypeList();
    const QStringList &typeEntries() const { return m_types; }
    QKvlComboBox *typeCombo() const { return m_typeCombo; }

    Q_INVOKABLE QString getFixturePath(int iIndex) const;
    Q_INVOKABLE CFXLFixture *getFixtureProfile(int iIndex) const;
    // Channels of a type's profile (a light load for the generic ones); 3
    // when they cannot be learned.
    int channelsOfType(int index) const;

    // Gives a quick-built profile to the show; the type index it got, 0
    // when the show keeps none.
    int adoptBuiltProfile(CFXLFixture *built);

public slots:
    virtual void OnTypeChanged(int index);

protected:
    int m_currentType = 0;
    QKvlComboBox *m_typeCombo = nullptr;
    QStringList m_types;
};
