#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include "OemSoftCode.h"

// Branding of a program: product title, icon, splash picture and the brand
// code handed to online services. All values come from one brand table, so a
// rebrand changes one place only.
class COem
{
public:
    COem();
    ~COem();

    // Selects the brand by its code ("BELMORA"...) and the calling software.
    // Returns false, and keeps the previous brand, for an unknown code or a
    // software code the brand does not ship.
    bool InitSoftwareType(const QString &brandCode, int softCode);

    bool isValid() const { return m_valid; }
    int GetSoftwareType() const { return m_softCode; }
    QString GetStringCodeOem() const { return m_brandCode; }
    QString GetTitle() const;
    QIcon GetIcon() const;
    QImage GetSplashImage() const;

    // Brand codes this build knows, in table order.
    static QStringList knownBrandCodes();

private:
    bool m_valid = false;
    int m_softCode = OemSoftUnknown;
    int m_brandIndex = -1;
    QString m_brandCode;
};
